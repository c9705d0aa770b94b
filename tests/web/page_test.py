"""The game's page in headless Chromium, served on 127.0.0.1: the cars read back from the canvas,
the keys, the menus by mouse and keyboard, the About box, the rules, the end, two device pixel
ratios and the accessibility tree. Keys go in as the browser's own input (the DevTools protocol's
Input.dispatchKeyEvent), so they take every path a real key takes."""

import argparse
import contextlib
import json
import sys
import time
import traceback

import page_session

CAR_STEP = 50  # twips
START_LEFT = 240  # twips, both cars
TWIPS_PER_PIXEL = 15

# Window rows of each car's lane at scale 1; a car's body is its only coloured pixels there.
LANES = {"blue": (128, 170), "red": (24, 66)}

# The start and finish lines' columns at scale 1.
LINES = (96, 536)

# A car's picture holds its opaque pixels in columns 2 to 72 of its 78.
OPAQUE_FIRST, OPAQUE_LAST = 2, 72

# Steps of one car and what the players see (the front is the picture's right edge).
WORKED_STEPS = [1, 24, 132, 133, 156, 167, 168, 190, 191]

KEYS = {
    "a": ("a", "KeyA", 65), "k": ("k", "KeyK", 75), "Enter": ("Enter", "Enter", 13), "Escape": ("Escape", "Escape", 27),
    "F10": ("F10", "F10", 121), "ArrowDown": ("ArrowDown", "ArrowDown", 40), "ArrowUp": ("ArrowUp", "ArrowUp", 38),
    "ArrowLeft": ("ArrowLeft", "ArrowLeft", 37), "ArrowRight": ("ArrowRight", "ArrowRight", 39),
    "Tab": ("Tab", "Tab", 9), "Alt": ("Alt", "AltLeft", 18), " ": (" ", "Space", 32),
    "F5": ("F5", "F5", 116), "r": ("r", "KeyR", 82), "=": ("=", "Equal", 187),
}

cases = []


def device_pixels(logical, scale):
    """Logical pixels at a device pixel ratio as the game rounds them: the nearest, halves up."""
    return int(logical * scale + 0.5)


def case(function):
    cases.append(function)
    return function


def check(condition, message):
    if not condition:
        raise AssertionError(message)


class Page:
    def __init__(self, browser, url, scale):
        self.driver = browser.driver
        self.url = url
        self.scale = scale

    def load(self):
        self.driver.get(self.url)
        self.wait_for("window.gravlanFirstFrame !== undefined")

    def wait_for(self, condition, what=None):
        # A generous bound only against a hang; the page answers in a frame or two.
        ok = self.driver.execute_async_script(
            "var done = arguments[arguments.length - 1], end = performance.now() + 30000;"
            "(function poll() { var met = false; try { met = !!(" + condition + "); } catch (e) {}"
            " if (met) done(true); else if (performance.now() > end) done(false); else setTimeout(poll, 10); })();")
        check(ok, f"the page never came to: {what or condition}")

    def js(self, script, *arguments):
        return self.driver.execute_script(script, *arguments)

    def settle(self):
        """Two frames: whatever the last input set off has been drawn and described."""
        self.driver.execute_async_script(
            "var done = arguments[0]; requestAnimationFrame(function () { requestAnimationFrame(function () {"
            " done(); }); });")

    def key(self, name, kind, repeat=False, modifiers=0):
        key, code, virtual = KEYS[name]
        event = {"type": kind, "key": key, "code": code, "windowsVirtualKeyCode": virtual,
                 "nativeVirtualKeyCode": virtual, "autoRepeat": repeat, "modifiers": modifiers}
        if kind == "keyDown" and (len(key) == 1 or key == "Enter"):
            event["text"] = "\r" if key == "Enter" else key
        self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", event)

    def tap(self, name, times=1, modifiers=0):
        for _ in range(times):
            self.key(name, "keyDown", modifiers=modifiers)
            self.key(name, "keyUp", modifiers=modifiers)

    def click(self, css):
        self.driver.find_element("css selector", css).click()

    def click_menu(self, caption):
        for element in self.driver.find_elements("css selector", ".view:not([hidden]) [role=menuitem]"):
            if element.text == caption:
                element.click()
                return
        raise AssertionError(f"no menu item {caption!r} to click")

    def focused_text(self):
        return self.js("return document.activeElement ? document.activeElement.textContent : ''")

    def car_columns(self, car):
        """The first and last canvas columns of the car's coloured pixels in its lane, in device
        pixels, or None where none of it shows."""
        top, bottom = (device_pixels(row, self.scale) for row in LANES[car])
        return self.js(
            "var canvas = document.querySelector('.view:not([hidden]) canvas');"
            "var top = arguments[0], height = arguments[1] - arguments[0], blue = arguments[2];"
            "var data = canvas.getContext('2d').getImageData(0, top, canvas.width, height).data;"
            "var first = null, last = null;"
            "for (var y = 0; y < height; y++) for (var x = 0; x < canvas.width; x++) {"
            " var i = (y * canvas.width + x) * 4, r = data[i], g = data[i + 1], b = data[i + 2];"
            " var coloured = blue ? b - r > 40 : r - b > 40;"
            " if (coloured) { if (first === null || x < first) first = x; if (last === null || x > last) last = x; } }"
            "return first === null ? null : [first, last];", top, bottom, car == "blue")

    def expected_columns(self, steps):
        """Where the car's body shows after `steps` releases: cut at the client area's edge, and
        under the start and finish lines, which are drawn over it."""
        width = device_pixels(651, self.scale)
        column = int((START_LEFT + CAR_STEP * steps) * self.scale / TWIPS_PER_PIXEL + 0.5)
        body = set(range(column + device_pixels(OPAQUE_FIRST, self.scale),
                         column + device_pixels(OPAQUE_LAST + 1, self.scale)))
        stroke = device_pixels(3, self.scale)
        for centre in LINES:
            first = device_pixels(centre, self.scale) - stroke // 2
            body -= set(range(first, first + stroke))
        shown = [x for x in body if 0 <= x < width]
        return [min(shown), max(shown)] if shown else None

    def car_value(self, caption):
        return self.js(
            "var element = document.querySelector('.view [aria-label=\"' + arguments[0] + '\"]');"
            "return [element.getAttribute('aria-valuenow'), element.getAttribute('aria-description')];", caption)

    def picture_fingerprints(self):
        """Each picture the page has pixels of, by id: its size and the FNV-1a hash of its
        straight RGBA bytes."""
        return self.js(
            "var found = {}; gravlanStart.pictures.forEach(function (p) { if (!p.bitmap) return;"
            " var c = new OffscreenCanvas(p.width, p.height), x = c.getContext('2d');"
            " x.drawImage(p.bitmap, 0, 0); var d = x.getImageData(0, 0, p.width, p.height).data, h = 2166136261;"
            " for (var i = 0; i < d.length; i++) h = Math.imul(h ^ d[i], 16777619) >>> 0;"
            " found[p.id] = {width: p.width, height: p.height, fingerprint: h}; });"
            "return found;")

    def emulate(self, command, parameters, ratio):
        """Sends a DevTools emulation command until the page's devicePixelRatio is `ratio`: Chromium
        now and then drops an override sent to a page loaded just after the browser started."""
        for _ in range(5):
            self.driver.execute_cdp_cmd(command, parameters)
            if self.driver.execute_async_script(
                    "var done = arguments[arguments.length - 1], end = performance.now() + 3000;"
                    "(function poll() { if (window.devicePixelRatio === " + json.dumps(ratio) + ") done(true);"
                    " else if (performance.now() > end) done(false); else setTimeout(poll, 10); })();"):
                return
        raise AssertionError(f"the page's device pixel ratio never became {ratio}")

    @contextlib.contextmanager
    def zoomed(self, ratio):
        """The page at another device pixel ratio, as a zoom sets it, once the race is drawn at it;
        back to its own ratio afterwards."""
        self.emulate("Emulation.setDeviceMetricsOverride",
                     {"width": 900, "height": 600, "deviceScaleFactor": ratio, "mobile": False}, ratio)
        try:
            self.wait_for(f"document.querySelector('canvas').width === {device_pixels(651, ratio)}",
                          f"the race at {ratio}")
            yield
        finally:
            self.emulate("Emulation.clearDeviceMetricsOverride", {}, self.scale)
        self.wait_for(f"document.querySelector('canvas').width === {device_pixels(651, self.scale)}", "the race back")

    def shown_view(self):
        return self.js("var v = document.querySelector('.view:not([hidden])'); return v ? v.dataset.name : null;")

    def dialog_open(self):
        return self.js("return document.getElementById('message').open")


def expect_cars(page, blue_steps, red_steps, when):
    page.settle()
    for car, steps in (("blue", blue_steps), ("red", red_steps)):
        seen, expected = page.car_columns(car), page.expected_columns(steps)
        check(seen == expected, f"{when}: the {car} car's body shows at columns {seen}, not {expected} ({steps} steps)")


@case
def pictures_come_to_the_desktops_pixels(page, expected):
    # Every picture the page holds, decoded from its file or drawn by the game from its
    # correction, read back as the toolkit copies it into the game: the straight bytes of the
    # compiled-in table. The game draws a picture when it first shows it, so a zoom to the other
    # ratio brings the other ratio's pictures.
    page.load()
    found = page.picture_fingerprints()
    with page.zoomed(2 if page.scale == 1 else 1):
        found.update(page.picture_fingerprints())
    for name, want in expected.items():
        if name.startswith("race_window"):
            continue  # the icon goes to the browser's tab only
        check(found.get(name) == want, f"the page's {name} comes to {found.get(name)}, not {want}")


@case
def the_canvas_draws_the_plan(page, expected):
    page.load()
    width, height = page.js("var c = document.querySelector('canvas'); return [c.width, c.height];")
    check([width, height] == [device_pixels(651, page.scale), device_pixels(237, page.scale)],
          f"the client area is {width}x{height} device pixels")
    # The start and finish lines: 3 px strokes centred on x 96 and 536, black from top to bottom.
    stroke = device_pixels(3, page.scale)
    for centre in (96, 536):
        first = device_pixels(centre, page.scale) - stroke // 2
        columns = page.js(
            "var c = document.querySelector('canvas').getContext('2d');"
            "var out = []; for (var x = arguments[0] - 1; x <= arguments[0] + arguments[1]; x++) {"
            " var d = c.getImageData(x, 0, 1, arguments[2]).data, black = true;"
            " for (var i = 0; i < d.length; i += 4) black = black && d[i] + d[i + 1] + d[i + 2] === 0;"
            " out.push(black); } return out;", first, stroke, height)
        check(columns == [False] + [True] * stroke + [False],
              f"the line at {centre} covers columns {columns} from {first - 1}")
    expect_cars(page, 0, 0, "at the start")


@case
def a_and_k_move_their_cars_through_the_worked_positions(page, expected):
    page.load()
    done = 0
    for steps in WORKED_STEPS:
        page.tap("a", steps - done)
        done = steps
        expect_cars(page, steps, 0, f"after {steps} releases of A")
        value, description = page.car_value("Синяя машина")
        check(value == str(steps), f"after {steps} releases of A the blue car's value is {value}")
    page.tap("k", 133)
    expect_cars(page, done, 133, "after 133 releases of K")
    value, description = page.car_value("Красная машина")
    check((value, description) == ("133", "133 шага, за линией финиша"),
          f"the red car past the finish line is told as {value!r}, {description!r}")


@case
def a_held_key_is_one_release_and_fast_taps_all_count(page, expected):
    page.load()
    page.key("a", "keyDown")
    for _ in range(20):
        page.key("a", "keyDown", repeat=True)
    expect_cars(page, 0, 0, "while A is held")
    page.key("a", "keyUp")
    expect_cars(page, 1, 0, "once the held A is released")
    # Thirty taps at machine speed, with no frame between them.
    page.tap("k", 30)
    expect_cars(page, 1, 30, "after 30 fast taps of K")
    # Pressing A, then K down and up, then A up: the red car first, then the blue one.
    page.key("a", "keyDown")
    page.tap("k")
    expect_cars(page, 1, 31, "with A still down")
    page.key("a", "keyUp")
    expect_cars(page, 2, 31, "once A is up")
    # Shift or Ctrl held changes nothing.
    page.tap("a", modifiers=8 | 2)
    expect_cars(page, 3, 31, "after Ctrl+Shift+A")


@case
def the_browser_keeps_every_key_the_game_does_not_use(page, expected):
    # Whether the page stopped the browser's own action, as the browser sees it once the page's
    # handlers have run: only F10, the menu bar's key, is taken.
    page.load()
    page.js("window.stopped = []; ['keydown', 'keyup'].forEach(function (type) {"
            " window.addEventListener(type, function (e) { if (e.defaultPrevented) stopped.push(type + ' ' + e.key); }); });")
    page.tap("a")
    page.tap("k")
    page.tap("a", modifiers=2)  # Ctrl+A: select all
    page.tap("r", modifiers=2)  # Ctrl+R: reload, were it not dispatched to the page alone
    page.tap("=", modifiers=2)  # Ctrl+=: zoom in
    page.tap("F5")
    page.tap("Enter")
    expect_cars(page, 2, 1, "after the keys")
    check(page.js("return stopped") == [], f"the page stopped {page.js('return stopped')}")
    page.tap("F10")
    check(page.js("return stopped") == ["keydown F10"], f"F10 was not taken for the menu bar: {page.js('return stopped')}")


def the_about_box_holds_the_keys(page, cars, closer, close):
    """With the About box open no release moves a car; once `close` has closed it, the next one does."""
    check(page.dialog_open(), "О программе opened no box")
    check(page.js("return document.querySelector('#message h2').textContent") == "О программе", "the box's title")
    page.tap("a")
    page.tap("k")
    expect_cars(page, *cars, "while the About box is open")
    close()
    check(not page.dialog_open(), f"{closer} did not close the box")
    page.tap("a")
    expect_cars(page, cars[0] + 1, cars[1], f"at once after {closer} closed the box")


@case
def the_menus_by_mouse(page, expected):
    page.load()
    page.click_menu("Файл")
    items = page.js("return Array.from(document.querySelectorAll('.view:not([hidden]) .dropdown:not([hidden]) .item'))"
                    ".map(function (i) { return i.textContent; })")
    check(items == ["О программе", "Выход"], f"Файл opens {items}")
    # Clicking away closes it and changes nothing.
    page.click("canvas")
    check(not page.js("return !!document.querySelector('.dropdown:not([hidden])')"), "the drop-down stayed open")
    page.tap("a")
    expect_cars(page, 1, 0, "after the drop-down closed")
    page.click_menu("Файл")
    page.click_menu("О программе")
    the_about_box_holds_the_keys(page, (1, 0), "OK", lambda: page.click("#message button"))
    # Справка acts at once: no drop-down.
    page.click_menu("Справка")
    check(page.shown_view() == "Form2", "Справка did not show the rules")


@case
def the_menus_by_keyboard(page, expected):
    page.load()
    page.tap("F10")
    check(page.focused_text() == "Файл", f"F10 put the keyboard on {page.focused_text()!r}")
    page.tap("ArrowRight")
    check(page.focused_text() == "Справка", "Right did not move to Справка")
    page.tap("ArrowRight")
    check(page.focused_text() == "Файл", "Right did not wrap round to Файл")
    page.tap("a")
    expect_cars(page, 0, 0, "while the menu bar has the keyboard")
    page.tap("ArrowDown")
    check(page.focused_text() == "О программе", "Down did not open Файл at its first item")
    page.tap("ArrowDown")
    check(page.focused_text() == "Выход", "Down did not move to Выход")
    page.tap("ArrowUp")
    page.tap("Escape")
    check(page.focused_text() == "Файл" and not page.js("return !!document.querySelector('.dropdown:not([hidden])')"),
          "Escape did not close the drop-down back to its title")
    page.tap("Escape")
    page.tap("a")
    expect_cars(page, 1, 0, "after Escape gave the keyboard back")
    # A tap of Alt, Enter on Файл, Enter on О программе; Escape closes the box.
    page.key("Alt", "keyDown", modifiers=1)
    page.key("Alt", "keyUp")
    check(page.focused_text() == "Файл", "a tap of Alt did not reach the menu bar")
    page.tap("Enter")
    page.tap("Enter")
    the_about_box_holds_the_keys(page, (1, 0), "Escape", lambda: page.tap("Escape"))
    # Left from Файл reaches Справка; Enter there shows the rules.
    page.tap("F10")
    page.tap("ArrowLeft")
    page.tap("Enter")
    check(page.shown_view() == "Form2", "Enter on Справка did not show the rules")


@case
def the_rules_and_back_keep_the_cars(page, expected):
    page.load()
    page.tap("a", 5)
    page.tap("k", 3)
    for round_trip in range(3):
        page.click_menu("Справка")
        check(page.shown_view() == "Form2" and page.js("return document.title") == "Form2", "the rules are not shown")
        check(page.focused_text() == "Возвратиться к игре", f"the rules' focus is on {page.focused_text()!r}")
        texts = page.js("return Array.from(document.querySelectorAll('.view:not([hidden]) .control'))"
                        ".map(function (c) { return c.textContent; })")
        check("Для управления красным авто, жмите на латинскую \"A\". Для управления синим авто жмите латинскую \"K\""
              in texts and "Gravlan  ZARI" in texts, f"the rules show {texts}")
        page.tap("a")
        page.tap("Tab")
        check(page.focused_text() == "Возвратиться к игре", "Tab took the focus off the button")
        if round_trip == 0:
            page.tap("Enter")
        elif round_trip == 1:
            page.tap(" ")
        else:
            page.click(".view:not([hidden]) button")
        check(page.shown_view() == "Form1", "the race did not come back")
        expect_cars(page, 5 + round_trip, 3, f"back from the rules, round {round_trip + 1}")
        page.tap("a")
    check(page.js("return document.querySelectorAll('section.view').length") == 2, "a window was made twice")


@case
def exit_ends_the_game_in_the_page(page, expected):
    page.load()
    page.click_menu("Справка")
    page.click(".view:not([hidden]) button")  # a hidden rules window exists
    page.tap("a", 2)
    page.click_menu("Файл")
    page.click_menu("Выход")
    check(page.shown_view() is None, "a window is still shown after Выход")
    check(page.js("return !document.getElementById('ended').hidden && "
                  "document.getElementById('ended').textContent.indexOf('Игра окончена') >= 0"),
          "the page does not say that the game is over")
    page.tap("a")
    page.tap("F10")
    page.settle()
    check(page.car_value("Синяя машина")[0] == "2", "a key counted after Выход")
    check(page.focused_text() == "Начать заново", "the page does not offer to start again")
    page.tap("Enter")
    page.wait_for("window.gravlanFirstFrame !== undefined && document.querySelector('.view:not([hidden])')",
                  "the game started again")
    expect_cars(page, 0, 0, "after starting again")


@case
def the_accessibility_tree_names_the_road_and_follows_the_cars(page, expected):
    page.load()
    page.tap("a")
    page.tap("k", 24)
    page.settle()
    nodes = page.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]

    def named(name):
        found = [node for node in nodes if node.get("name", {}).get("value") == name and not node.get("ignored")]
        check(found, f"nothing in the accessibility tree is called {name!r}")
        return found[0]

    def prop(node, field):
        return node.get(field, {}).get("value")

    check(prop(named("Дорога"), "role") == "image", "the road is no image")
    for name, value, description in (("Синяя машина", 1, "1 шаг, между линиями старта и финиша"),
                                     ("Красная машина", 24, "24 шага, между линиями старта и финиша")):
        node = named(name)
        check(prop(node, "role") == "meter", f"{name} is a {prop(node, 'role')}")
        check(float(prop(node, "value")) == value, f"{name}'s value is {prop(node, 'value')}")
        check(prop(node, "description") == description, f"{name}'s description is {prop(node, 'description')!r}")
    roles = {prop(node, "role") for node in nodes if not node.get("ignored")}
    check("menubar" in roles, "no menu bar in the accessibility tree")
    for caption in ("Файл", "Справка"):
        check(prop(named(caption), "role") == "menuitem", f"{caption} is no menu item")
    for label in ("СТАРТ", "ФИНИШ"):
        check(any(label == prop(node, "name") for node in nodes), f"the label {label} is not in the tree")


@case
def the_race_tells_a_screen_reader_its_news_and_where_the_cars_stand(page, expected):
    # The race view's client area has the focus and reads where both cars stand; the news of a
    # release, and the space bar's answer, come through the view's live region, each time.
    page.load()
    page.settle()
    race = ".view[data-name=Form1]"
    state = ("var view = document.querySelector(arguments[0]), client = view.querySelector('.client'),"
             " live = view.querySelector('[aria-live]');"
             "return {focused: document.activeElement === client, role: client.getAttribute('role'),"
             " summary: client.getAttribute('aria-label'), description: view.getAttribute('aria-description'),"
             " live: live.getAttribute('aria-live'), news: live.textContent};")
    now = page.js(state, race)
    check(now["focused"] and now["role"] == "group", f"the race's client area has no focus to read: {now}")
    check(now["summary"] == "Гонка: красная 0 шагов, синяя 0 шагов", f"it reads {now['summary']!r}")
    check(now["description"] == "Гонка", f"the race window says it is {now['description']!r}")
    check(now["live"] == "assertive" and now["news"] == "", f"the live region: {now}")
    said = []
    for key, news in (("k", "Красная пересекла старт и вышла вперёд"), ("a", "Синяя пересекла старт"),
                      ("a", "Синяя вышла вперёд"), (" ", "Гонка: красная 1 шаг, синяя 2 шага"),
                      (" ", "Гонка: красная 1 шаг, синяя 2 шага")):
        page.tap(key)
        page.settle()
        said.append(page.js(state, race)["news"])
        check(said[-1].strip() == news, f"after {key!r} the live region says {said[-1]!r}, not {news!r}")
    check(said[-1] != said[-2], "the space bar asked twice changed nothing a screen reader would say again")
    check(page.js(state, race)["summary"] == "Гонка: красная 1 шаг, синяя 2 шага", "the summary did not follow")
    page.click_menu("Справка")
    check(page.js("return document.querySelector('.view[data-name=Form2]').getAttribute('aria-description')")
          == "Правила", "the rules window does not say what it is")


@case
def the_race_starts_once_the_pages_body_has_come(page, expected):
    # The .wasm and the pictures may arrive before the page's own body has: the game lays its
    # views into that body, so it starts only once the body is there.
    page.driver.get(page.url + "?body-after=600")
    page.wait_for("window.gravlanFirstFrame !== undefined", "the first frame, with the body 600 ms late")
    expect_cars(page, 0, 0, "at the start, the body late")
    page.tap("a")
    expect_cars(page, 1, 0, "a release, the body late")


@case
def a_zoom_draws_the_race_again_at_the_new_ratio(page, expected):
    page.load()
    page.tap("a", 3)
    page.tap("k")
    target = 1.5 if page.scale == 2 else 2
    with page.zoomed(target):
        was, page.scale = page.scale, target
        try:
            expect_cars(page, 3, 1, f"after the ratio went to {target}")
            page.tap("a")
            expect_cars(page, 4, 1, f"a release at {target}")
        finally:
            page.scale = was
    expect_cars(page, 4, 1, "after the ratio came back")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--expected", required=True)
    parser.add_argument("--scale", type=float, default=1)
    parser.add_argument("--only", default="")
    arguments = parser.parse_args()
    with open(arguments.expected) as file:
        expected = json.load(file)
    passed = failed = 0
    started = time.monotonic()
    with page_session.served(arguments.site) as url, page_session.Browser(scale=arguments.scale) as browser:
        page = Page(browser, url, arguments.scale)
        for test in cases:
            if arguments.only and arguments.only not in test.__name__:
                continue
            page.scale = arguments.scale
            try:
                test(page, expected)
                passed += 1
                print(f"ok   {test.__name__} (ratio {arguments.scale:g})", flush=True)
            except Exception:
                failed += 1
                print(f"FAIL {test.__name__} (ratio {arguments.scale:g})", flush=True)
                traceback.print_exc()
                for entry in browser.driver.get_log("browser"):
                    print("  console:", entry.get("message"))
    print(f"page suite at ratio {arguments.scale:g}: {time.monotonic() - started:.1f} s")
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
