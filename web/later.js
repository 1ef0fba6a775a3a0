// Runs inside the game's module: what the first frame does not need is fetched after it,
// so the page's download before the game (the .wasm and the preloaded .data) stays small.
// The second and third levels' loops start minutes in, the win clip at the end of a won
// game; should one not arrive, the game goes on without it (that level plays without its
// loop; the clip ends at once and the won panel opens).
(function () {
  var later = [
    ['BkMusic2.ogg', '/assets/Music/BkMusic2.ogg'],
    ['BkMusic3.ogg', '/assets/Music/BkMusic3.ogg'],
    ['Win.ogv', '/assets/Video/Win.ogv'],
  ];
  var firstFrame = Module.onFirstFrame;
  Module.onFirstFrame = function () {
    if (firstFrame) firstFrame();
    later.forEach(function (f) {
      fetch(f[0])
        .then(function (r) {
          if (!r.ok) throw new Error(r.status + ' ' + r.statusText);
          return r.arrayBuffer();
        })
        .then(function (bytes) {
          try { FS.mkdir(f[1].substring(0, f[1].lastIndexOf('/'))); } catch (e) { /* there already */ }
          FS.writeFile(f[1], new Uint8Array(bytes));
          console.log('Last Sip: fetched ' + f[0] + ' (' + bytes.byteLength + ' bytes)');
        })
        .catch(function (e) { console.warn('Last Sip: ' + f[0] + ' could not be fetched (' + e + ')'); });
    });
  };
})();
