// The game's code meets the page's start (index.html): the .wasm compiled from the fetch the page
// began, and the game started once the first pictures are decoded and the page's body is there.
Module['gravlanPictures'] = gravlanStart.pictures;
Module['gravlanTwinsFor'] = gravlanStart.twinsFor;
Module['printErr'] = gravlanStart.report;
Module['instantiateWasm'] = function (imports, instantiated) {
  var compiled = function (result) { instantiated(result.instance, result.module); };
  WebAssembly.instantiateStreaming(gravlanStart.wasm, imports).then(compiled, function () {
    // A server that does not call the file application/wasm: compiled from its bytes instead.
    fetch('gravlan-zari.wasm', {credentials: 'same-origin'})
      .then(function (response) { return response.arrayBuffer(); })
      .then(function (bytes) { return WebAssembly.instantiate(bytes, imports); })
      .then(compiled, function (error) { gravlanStart.report('gravlan-zari: ' + error.message); });
  });
  return {};
};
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
