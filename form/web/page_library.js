// The page's half of the web toolkit: views, the HTML menu bar and its keyboard, the canvas, the
// modal box, the keys and the device pixel ratio. The C++ half decides what goes where; this
// only draws, places and reports. Places and sizes come as device pixels.
mergeInto(LibraryManager.library, {
  $gravlanPage: {
    toolkit: 0,
    views: [],
    active: -1, // the view shown last and still shown
    ended: false,
    ratio: 1,
    layout: null, // the browser's keyboard layout map, where it has one
    altAlone: false, // Alt is down and no other key went down since
    background: '#f0f0f0', // the window's background, as the desktops paint it
    // The window's font, and the one behind a family the player lacks: the desktop's substitute
    // first, then the faces other systems have.
    windowFont: '"PT Sans", "Segoe UI", Tahoma, sans-serif',

    text: function (pointer, length) {
      return length > 0 ? UTF8ToString(pointer, length) : '';
    },
    element: function (tag, className, parent) {
      var made = document.createElement(tag);
      if (className) made.className = className;
      if (parent) parent.appendChild(made);
      return made;
    },
    css: function (devicePixels) {
      return devicePixels / gravlanPage.ratio + 'px';
    },
    place: function (element, x, y, width, height) {
      element.style.left = gravlanPage.css(x);
      element.style.top = gravlanPage.css(y);
      element.style.width = gravlanPage.css(width);
      element.style.height = gravlanPage.css(height);
    },
    colour: function (rgb) {
      return '#' + (0x1000000 + rgb).toString(16).slice(1);
    },
    dialog: function () {
      return document.getElementById('message');
    },
    messageOpen: function () {
      return gravlanPage.dialog().open;
    },

    // The keyboard goes back to the race (or whatever view is active): out of any menu.
    focusView: function () {
      var view = gravlanPage.views[gravlanPage.active];
      if (!view) return;
      gravlanPage.closeDropDown(view);
      if (view.focusControl >= 0 && view.controls[view.focusControl]) view.controls[view.focusControl].focus();
      // A client area that stands for its window (the race) takes the focus for a screen
      // reader; the keys are still the page's, heard before any element.
      else if (view.standsForTheWindow) view.client.focus();
      // A view that nothing in it can focus takes its keys at the page: the focus only leaves
      // the menus, with no layout of the page forced before its first frame.
      else if (document.activeElement && document.activeElement !== document.body) document.activeElement.blur();
    },
    menuHasKeyboard: function (view) {
      return view.menubar.contains(document.activeElement);
    },
    titles: function (view) {
      return Array.prototype.slice.call(view.menubar.querySelectorAll('.title'));
    },
    closeDropDown: function (view) {
      if (!view.open) return;
      view.open.title.setAttribute('aria-expanded', 'false');
      view.open.menu.hidden = true;
      view.open = null;
    },
    openDropDown: function (view, entry, byMouse, focusFirst) {
      gravlanPage.closeDropDown(view);
      view.open = {title: entry.title, menu: entry.menu, byMouse: byMouse};
      entry.title.setAttribute('aria-expanded', 'true');
      entry.menu.hidden = false;
      var first = entry.menu.querySelector('.item');
      (focusFirst && first ? first : entry.title).focus();
    },
    // An item chosen: the menus close and the keyboard leaves them before the game acts, so that
    // a box or a view the command opens gets it.
    choose: function (view, name) {
      gravlanPage.closeDropDown(view);
      gravlanPage.focusView();
      ccall('gravlan_menuItem', null, ['number', 'number', 'string'], [gravlanPage.toolkit, view.number, name]);
    },
    // A title of the bar under the keyboard, as F10 or Alt leaves it: highlighted, nothing open.
    enterMenu: function (view) {
      var titles = gravlanPage.titles(view);
      if (titles.length) titles[0].focus();
    },
    moveAlongBar: function (view, from, step) {
      var titles = gravlanPage.titles(view);
      var next = titles[(titles.indexOf(from) + step + titles.length) % titles.length];
      var entry = view.entries[next.dataset.name];
      if (view.open && entry.menu) gravlanPage.openDropDown(view, entry, false, true);
      else {
        gravlanPage.closeDropDown(view);
        next.focus();
      }
    },
    barKeys: function (view, event) {
      var target = event.target;
      var entry = view.entries[target.dataset.name];
      if (!entry) return false;
      var key = event.key;
      if (target.classList.contains('title')) {
        if (key === 'ArrowLeft' || key === 'ArrowRight') gravlanPage.moveAlongBar(view, target, key === 'ArrowLeft' ? -1 : 1);
        else if (entry.menu && (key === 'ArrowDown' || key === 'Enter' || key === ' ')) gravlanPage.openDropDown(view, entry, false, true);
        else if (!entry.menu && (key === 'Enter' || key === ' ')) gravlanPage.choose(view, entry.name);
        else if (key === 'Escape' || key === 'F10' || key === 'Tab') {
          if (key !== 'Tab') gravlanPage.focusView();
        } else return false;
        return true;
      }
      // An item of an open drop-down.
      var items = Array.prototype.slice.call(target.parentNode.querySelectorAll('.item'));
      var at = items.indexOf(target);
      var title = view.entries[entry.parent].title;
      if (key === 'ArrowDown' || key === 'ArrowUp') items[(at + (key === 'ArrowUp' ? -1 : 1) + items.length) % items.length].focus();
      else if (key === 'Enter' || key === ' ') gravlanPage.choose(view, entry.name);
      else if (key === 'ArrowLeft' || key === 'ArrowRight') gravlanPage.moveAlongBar(view, title, key === 'ArrowLeft' ? -1 : 1);
      else if (key === 'Escape') {
        // From a drop-down opened with the mouse the keyboard goes back to the race at once.
        var byMouse = view.open && view.open.byMouse;
        gravlanPage.closeDropDown(view);
        if (byMouse) gravlanPage.focusView();
        else title.focus();
      } else if (key === 'F10') gravlanPage.focusView();
      else if (key !== 'Tab') return false;
      return true;
    },

    keyDown: function (event) {
      var page = gravlanPage;
      if (page.ended || page.messageOpen()) return;
      page.altAlone = event.key === 'Alt' && !event.repeat ? true : (event.key === 'Alt' && page.altAlone);
      var view = page.views[page.active];
      if (!view) return;
      if (page.menuHasKeyboard(view)) {
        if (page.barKeys(view, event)) {
          event.preventDefault();
          event.stopPropagation();
        }
        return;
      }
      var plain = !event.ctrlKey && !event.altKey && !event.metaKey && !event.shiftKey;
      if (event.key === 'F10' && plain && view.entriesCount) {
        event.preventDefault();
        page.enterMenu(view);
      } else if (event.key === 'Tab' && view.focusControl >= 0) {
        event.preventDefault(); // the one control that takes the focus keeps it
      }
    },
    keyUp: function (event) {
      var page = gravlanPage;
      if (page.ended || page.messageOpen()) return;
      var view = page.views[page.active];
      if (!view) return;
      if (event.key === 'Alt' && page.altAlone && view.entriesCount) {
        // A tap of Alt puts the menu bar under the keyboard, or takes it away again.
        page.altAlone = false;
        event.preventDefault();
        if (page.menuHasKeyboard(view)) page.focusView();
        else page.enterMenu(view);
        return;
      }
      if (page.menuHasKeyboard(view)) return;
      var letter = page.layout && event.code ? page.layout.get(event.code) || '' : '';
      var modifiers = (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0);
      ccall('gravlan_keyUp', null, ['number', 'number', 'string', 'string', 'string', 'number'],
            [page.toolkit, view.number, event.key || '', event.code || '', letter, modifiers]);
      page.readLayout();
    },
    // The layout may change between two releases; the map is read again after each.
    readLayout: function () {
      if (navigator.keyboard && navigator.keyboard.getLayoutMap)
        navigator.keyboard.getLayoutMap().then(function (map) { gravlanPage.layout = map; }, function () {});
    },

    // Zoom or another screen: the twins fetched where the new ratio needs them, then every view
    // planned and drawn again.
    watchRatio: function () {
      var page = gravlanPage;
      if (page.ratioQuery) page.ratioQuery.removeEventListener('change', page.ratioChanged);
      page.ratioQuery = matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)');
      page.ratioQuery.addEventListener('change', page.ratioChanged);
    },
    ratioChanged: function () {
      var ratio = window.devicePixelRatio;
      if (ratio === gravlanPage.planned) {
        gravlanPage.lookAgainForRatio();
        return;
      }
      gravlanPage.lookingUntil = 0;
      gravlanPage.planned = ratio;
      Module['gravlanTwinsFor'](ratio).then(function () {
        if (ratio !== window.devicePixelRatio) { // it changed again meanwhile
          gravlanPage.ratioChanged();
          return;
        }
        ccall('gravlan_scaleChanged', null, ['number', 'number'], [gravlanPage.toolkit, ratio]);
        gravlanPage.centre();
        gravlanPage.watchRatio();
      });
    },
    // A resize or a change of resolution can come a few frames before devicePixelRatio reads
    // the new ratio: it is read again on each frame for a second.
    lookAgainForRatio: function () {
      var page = gravlanPage, looking = page.lookingUntil > 0;
      page.lookingUntil = performance.now() + 1000;
      if (looking) return;
      (function look() {
        if (!page.lookingUntil) return;
        if (window.devicePixelRatio !== page.planned) page.ratioChanged();
        else if (performance.now() < page.lookingUntil) requestAnimationFrame(look);
        else page.lookingUntil = 0;
      })();
    },
    // The window's place in the page: centred, on a whole device pixel, so that the canvas
    // shows its pixels one to one.
    centre: function () {
      var ratio = gravlanPage.ratio;
      gravlanPage.views.forEach(function (view) {
        // The view's size as it was laid out, not read back: a read would lay the page out early.
        var width = view.width, height = view.height + (view.entriesCount ? view.barHeight : 0);
        view.root.style.left = Math.max(0, Math.round((window.innerWidth - width) / 2 * ratio)) / ratio + 'px';
        view.root.style.top = Math.max(0, Math.round((window.innerHeight - height) / 2 * ratio)) / ratio + 'px';
      });
    },
    firstFrame: function () {
      if (gravlanPage.painted) return;
      gravlanPage.painted = true;
      // After the frame that shows the race has gone to the screen.
      requestAnimationFrame(function () {
        setTimeout(function () {
          window.gravlanFirstFrame = performance.now();
          gravlanPage.readLayout(); // the keyboard's layout is first needed by a release
        }, 0);
      });
    },
  },

  gravlan_page_start__deps: ['$gravlanPage'],
  gravlan_page_start: function (toolkit) {
    var page = gravlanPage;
    page.toolkit = toolkit;
    page.ratio = page.planned = window.devicePixelRatio || 1;
    document.addEventListener('keydown', page.keyDown, true);
    document.addEventListener('keyup', page.keyUp, true);
    document.addEventListener('mousedown', function (event) {
      page.views.forEach(function (view) {
        if (view.open && !view.menubar.contains(event.target)) page.closeDropDown(view);
      });
    });
    // A zoom resizes the page too; some changes of the ratio come only that way.
    window.addEventListener('resize', function () {
      page.ratioChanged();
      page.centre();
    });
    window.addEventListener('focus', page.readLayout);
    var dialog = page.dialog();
    dialog.addEventListener('close', function () {
      // Keys count again at once, in the window the box stood over.
      if (!page.ended) page.focusView();
    });
    document.getElementById('restart').addEventListener('click', function () { location.reload(); });
    page.watchRatio();
    return page.ratio;
  },

  gravlan_page_pictureCount: function () {
    return Module['gravlanPictures'].length;
  },
  gravlan_page_pictureId: function (picture, id, capacity) {
    var name = Module['gravlanPictures'][picture].id;
    stringToUTF8(name, id, capacity);
    return lengthBytesUTF8(name);
  },
  gravlan_page_pictureWidth: function (picture) {
    return Module['gravlanPictures'][picture].width;
  },
  gravlan_page_pictureHeight: function (picture) {
    return Module['gravlanPictures'][picture].height;
  },
  gravlan_page_correctionLength: function (picture) {
    var correction = Module['gravlanPictures'][picture].correction;
    return correction ? correction.length : 0;
  },
  gravlan_page_copyCorrection: function (picture, bytes) {
    HEAPU8.set(Module['gravlanPictures'][picture].correction, bytes);
  },
  gravlan_page_drawnPicture: function (picture, rgba) {
    var held = Module['gravlanPictures'][picture];
    var canvas = document.createElement('canvas');
    canvas.width = held.width;
    canvas.height = held.height;
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, held.width * held.height * 4);
    canvas.getContext('2d').putImageData(new ImageData(bytes, held.width, held.height), 0, 0);
    held.bitmap = canvas;
    held.correction = null;
  },
  gravlan_page_copyPicture: function (picture, rgba) {
    var bitmap = Module['gravlanPictures'][picture].bitmap;
    var canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    var context = canvas.getContext('2d', {willReadFrequently: true});
    context.drawImage(bitmap, 0, 0);
    HEAPU8.set(context.getImageData(0, 0, bitmap.width, bitmap.height).data, rgba);
  },

  gravlan_page_makeView__deps: ['$gravlanPage'],
  gravlan_page_makeView: function (number, name, nameLength) {
    var page = gravlanPage;
    var root = page.element('section', 'view', document.getElementById('page'));
    root.hidden = true;
    root.dataset.name = page.text(name, nameLength);
    var menubar = page.element('div', 'menubar', root);
    menubar.setAttribute('role', 'menubar');
    menubar.hidden = true;
    var client = page.element('div', 'client', root);
    client.tabIndex = -1;
    var canvas = page.element('canvas', '', client);
    canvas.setAttribute('aria-hidden', 'true');
    // News said at once, whatever has the focus: a live region that shows nothing.
    var live = page.element('div', 'announcement', root);
    live.setAttribute('aria-live', 'assertive');
    live.setAttribute('aria-atomic', 'true');
    page.views[number] = {number: number, root: root, menubar: menubar, client: client, canvas: canvas, live: live,
                          context: canvas.getContext('2d', {alpha: false}), controls: [], pictures: [],
                          entries: {}, entriesCount: 0, open: null, focusControl: -1, describing: false};
  },

  gravlan_page_describeView__deps: ['$gravlanPage'],
  gravlan_page_describeView: function (number, description, descriptionLength, standsForTheWindow) {
    var page = gravlanPage, view = page.views[number];
    if (descriptionLength) view.root.setAttribute('aria-description', page.text(description, descriptionLength));
    view.standsForTheWindow = !!standsForTheWindow;
    if (view.standsForTheWindow) view.client.setAttribute('role', 'group');
  },
  gravlan_page_setSummary__deps: ['$gravlanPage'],
  gravlan_page_setSummary: function (number, text, textLength) {
    gravlanPage.views[number].client.setAttribute('aria-label', gravlanPage.text(text, textLength));
  },
  gravlan_page_announce__deps: ['$gravlanPage'],
  gravlan_page_announce: function (number, text, textLength) {
    // The same news twice is said twice: a live region speaks only what changed in it.
    var live = gravlanPage.views[number].live, news = gravlanPage.text(text, textLength);
    live.textContent = live.textContent === news ? news + '\u00a0' : news;
  },

  gravlan_page_addMenuItem__deps: ['$gravlanPage'],
  gravlan_page_addMenuItem: function (number, name, nameLength, caption, captionLength, parent, parentLength, opens) {
    var page = gravlanPage, view = page.views[number];
    var entry = {name: page.text(name, nameLength), parent: page.text(parent, parentLength)};
    var item;
    if (!entry.parent) {
      var slot = page.element('div', 'slot', view.menubar);
      item = entry.title = page.element('div', 'title', slot);
      if (opens) {
        item.setAttribute('aria-haspopup', 'menu');
        item.setAttribute('aria-expanded', 'false');
        entry.menu = page.element('div', 'dropdown', slot);
        entry.menu.setAttribute('role', 'menu');
        entry.menu.setAttribute('aria-label', page.text(caption, captionLength));
        entry.menu.hidden = true;
      }
      item.addEventListener('mousedown', function (event) {
        event.preventDefault();
        if (!entry.menu) return;
        if (view.open && view.open.title === item) {
          page.closeDropDown(view);
          page.focusView();
        } else page.openDropDown(view, entry, true, false);
      });
      item.addEventListener('mouseenter', function () {
        if (view.open && view.open.title !== item && entry.menu) page.openDropDown(view, entry, true, false);
      });
      if (!entry.menu) item.addEventListener('click', function () { page.choose(view, entry.name); });
    } else {
      item = page.element('div', 'item', view.entries[entry.parent].menu);
      item.addEventListener('mousedown', function (event) { event.preventDefault(); });
      item.addEventListener('click', function () { page.choose(view, entry.name); });
    }
    item.setAttribute('role', 'menuitem');
    item.tabIndex = -1;
    item.dataset.name = entry.name;
    item.textContent = page.text(caption, captionLength);
    view.entries[entry.name] = entry;
    view.entriesCount++;
    view.menubar.hidden = false;
  },

  gravlan_page_layView__deps: ['$gravlanPage'],
  gravlan_page_layView: function (number, width, height, ratio) {
    var page = gravlanPage, view = page.views[number];
    page.ratio = ratio;
    view.canvas.width = width;
    view.canvas.height = height;
    view.canvas.style.width = page.css(width);
    view.canvas.style.height = page.css(height);
    view.client.style.width = page.css(width);
    view.client.style.height = page.css(height);
    // The bar on whole device pixels too, so that the canvas under it starts on one.
    view.barHeight = Math.round(20 * ratio) / ratio;
    view.menubar.style.height = view.barHeight + 'px';
    view.width = width / ratio;
    view.height = height / ratio;
    // A control that had the keyboard has it again once it is placed anew.
    view.refocus = view.controls.indexOf(document.activeElement);
    view.controls.forEach(function (control) { if (control) control.remove(); });
    view.controls = [];
    view.pictures = [];
  },

  gravlan_page_placeControl__deps: ['$gravlanPage'],
  gravlan_page_placeControl: function (number, control, kind, x, y, width, height, text, textLength, name,
                                       nameLength, fontPixels, family, familyLength, weight, colour,
                                       frameBorderTop) {
    var page = gravlanPage, view = page.views[number];
    var caption = page.text(text, textLength), accessibleName = page.text(name, nameLength);
    var familyName = page.text(family, familyLength);
    var kinds = ['picture', 'label', 'line', 'frame', 'button'];
    var element = page.element(kind === 4 ? 'button' : 'div', 'control ' + kinds[kind], view.client);
    // A frame's element is its border, which the plan puts below the box's top edge.
    var borderTop = kind === 3 ? frameBorderTop : 0;
    page.place(element, x, y + borderTop, width, height - borderTop);
    // Only a text needs its font: a picture's or a line's element only names it.
    if (caption) {
      element.style.font = (weight >= 700 ? 'bold ' : '') + page.css(fontPixels) + ' ' +
        (familyName ? '"' + familyName + '", ' : '') + gravlanPage.windowFont;
    }
    if (colour >= 0) element.style.color = page.colour(colour);
    if (kind === 0 || kind === 2) {
      // Drawn on the canvas; the element only names it.
      element.setAttribute('role', 'img');
      element.setAttribute('aria-label', accessibleName);
    } else if (kind === 3) {
      element.setAttribute('role', 'group');
      element.setAttribute('aria-label', caption || accessibleName);
      if (caption) page.element('span', 'caption', element).textContent = caption;
    } else {
      element.textContent = caption;
      if (kind === 4) {
        element.addEventListener('click', function () {
          ccall('gravlan_click', null, ['number', 'number', 'number'], [page.toolkit, number, control]);
        });
      }
    }
    view.controls[control] = element;
    if (control === view.refocus) element.focus();
  },

  gravlan_page_moveControl__deps: ['$gravlanPage'],
  gravlan_page_moveControl: function (number, control, x, y, width, height) {
    var page = gravlanPage, view = page.views[number];
    page.place(view.controls[control], x, y, width, height);
    if (view.describing) return;
    view.describing = true;
    requestAnimationFrame(function () {
      view.describing = false;
      ccall('gravlan_describe', null, ['number', 'number'], [page.toolkit, number]);
    });
  },

  gravlan_page_setValue__deps: ['$gravlanPage'],
  gravlan_page_setValue: function (number, control, current, minimum, maximum, text, textLength) {
    var page = gravlanPage, element = page.views[number].controls[control];
    element.setAttribute('role', 'meter');
    element.setAttribute('aria-valuemin', String(minimum));
    element.setAttribute('aria-valuemax', String(maximum));
    element.setAttribute('aria-valuenow', String(current));
    element.setAttribute('aria-description', page.text(text, textLength));
  },

  gravlan_page_setPicture__deps: ['$gravlanPage'],
  gravlan_page_setPicture: function (number, control, rgba, width, height) {
    var picture = document.createElement('canvas');
    picture.width = width;
    picture.height = height;
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4).slice();
    picture.getContext('2d').putImageData(new ImageData(bytes, width, height), 0, 0);
    gravlanPage.views[number].pictures[control] = picture;
  },

  gravlan_page_usePicture__deps: ['$gravlanPage'],
  gravlan_page_usePicture: function (number, control, picture) {
    gravlanPage.views[number].pictures[control] = Module['gravlanPictures'][picture].bitmap;
  },

  gravlan_page_beginPaint__deps: ['$gravlanPage'],
  gravlan_page_beginPaint: function (number, x, y, width, height) {
    var context = gravlanPage.views[number].context;
    context.save();
    context.beginPath();
    context.rect(x, y, width, height);
    context.clip();
    context.imageSmoothingEnabled = false;
    context.fillStyle = gravlanPage.background;
    context.fillRect(x, y, width, height);
  },
  gravlan_page_drawPicture__deps: ['$gravlanPage'],
  gravlan_page_drawPicture: function (number, control, x, y) {
    var view = gravlanPage.views[number];
    view.context.drawImage(view.pictures[control], x, y);
  },
  gravlan_page_fillRect__deps: ['$gravlanPage'],
  gravlan_page_fillRect: function (number, x, y, width, height, colour) {
    var context = gravlanPage.views[number].context;
    context.fillStyle = gravlanPage.colour(colour);
    context.fillRect(x, y, width, height);
  },
  gravlan_page_endPaint__deps: ['$gravlanPage'],
  gravlan_page_endPaint: function (number) {
    gravlanPage.views[number].context.restore();
  },

  gravlan_page_showView__deps: ['$gravlanPage'],
  gravlan_page_showView: function (number, title, titleLength, focusControl) {
    var page = gravlanPage, view = page.views[number];
    view.root.hidden = false;
    view.focusControl = focusControl;
    document.title = page.text(title, titleLength);
    page.active = number;
    page.centre();
    if (!page.messageOpen()) page.focusView();
    page.firstFrame();
  },
  gravlan_page_hideView__deps: ['$gravlanPage'],
  gravlan_page_hideView: function (number) {
    var page = gravlanPage, view = page.views[number];
    page.closeDropDown(view);
    view.root.hidden = true;
    if (page.active === number) page.active = -1;
  },

  gravlan_page_showMessage__deps: ['$gravlanPage'],
  gravlan_page_showMessage: function (number, title, titleLength, text, textLength) {
    var page = gravlanPage, dialog = page.dialog();
    if (dialog.open) return;
    page.closeDropDown(page.views[number]);
    dialog.querySelector('h2').textContent = page.text(title, titleLength);
    dialog.querySelector('p').textContent = page.text(text, textLength);
    dialog.showModal();
    dialog.querySelector('button').focus();
  },

  gravlan_page_useIcon__deps: ['$gravlanPage'],
  gravlan_page_useIcon: function (picture, pictureLength) {
    var link = document.querySelector('link[rel=icon]') || gravlanPage.element('link', '', document.head);
    var href = 'pictures/' + gravlanPage.text(picture, pictureLength) + '.webp';
    link.rel = 'icon';
    if (link.getAttribute('href') !== href) link.setAttribute('href', href); // the page names it already

  },

  gravlan_page_endProgram__deps: ['$gravlanPage'],
  gravlan_page_endProgram: function () {
    var page = gravlanPage;
    page.ended = true;
    page.active = -1;
    if (page.messageOpen()) page.dialog().close();
    page.views.forEach(function (view) { view.root.hidden = true; });
    document.title = 'Gravlan ZARI';
    var ended = document.getElementById('ended');
    ended.hidden = false;
    document.getElementById('restart').focus();
  },

  gravlan_page_reportError__deps: ['$gravlanPage'],
  gravlan_page_reportError: function (message, messageLength) {
    var page = gravlanPage, dialog = page.dialog();
    if (dialog.open) return;
    dialog.querySelector('h2').textContent = 'Gravlan ZARI';
    dialog.querySelector('p').textContent = page.text(message, messageLength);
    dialog.showModal();
  },
});
