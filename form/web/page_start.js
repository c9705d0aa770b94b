// The game's code meets the page's start (index.html): the pictures it fetched, and the game
// started once the first of them are decoded and the page's body is there.
Module['gravlanPictures'] = gravlanStart.pictures;
Module['gravlanTwinsFor'] = gravlanStart.twinsFor;
Module['printErr'] = gravlanStart.report;
Module['preRun'] = [function () {
  addRunDependency('pictures');
  gravlanStart.decoded.then(function () { removeRunDependency('pictures'); });
  // The game lays its views into the page's body, which a slow network may bring after the
  // .wasm and the pictures.
  if (document.readyState === 'loading') {
    addRunDependency('body');
    document.addEventListener('DOMContentLoaded', function () { removeRunDependency('body'); });
  }
}];
