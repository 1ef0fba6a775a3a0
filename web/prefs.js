// Runs inside the game's module: the preference store's folder /prefs lives in the
// browser's IndexedDB. It is read back before the game starts, and written out after
// every save (the game calls Module.syncPrefs) and when the page is hidden. A read that
// fails is tried again; if it never succeeds the game starts without the record and
// nothing is written this visit, since a write would replace the stored record with an
// empty one (Module.prefsUnread tells the game, which says so on screen).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/prefs');
  FS.mount(IDBFS, {}, '/prefs');
  addRunDependency('prefs');
  var tries = 3;
  (function read() {
    FS.syncfs(true, function (err) {
      if (err && --tries > 0) { setTimeout(read, 250); return; }
      if (err) {
        Module.prefsUnread = true;
        console.warn('Last Sip: the saved data could not be read (' + err + '); nothing is saved this visit');
      }
      removeRunDependency('prefs');
    });
  })();
});

(function () {
  var running = false, again = false;
  // One write at a time; a save made during one is written by the next.
  Module.syncPrefs = function () {
    if (Module.prefsUnread) return;
    if (running) { again = true; return; }
    running = true;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) console.warn('Last Sip: the data could not be saved: ' + err);
      if (again) { again = false; Module.syncPrefs(); return; }
      if (Module.onPrefsSynced) Module.onPrefsSynced();
    });
  };
  Module.prefsSyncing = function () { return running || again; };
  // The stored record as text, or null: for the page and its tests.
  Module.readPrefs = function () {
    try { return FS.readFile('/prefs/prefs.json', { encoding: 'utf8' }); } catch (e) { return null; }
  };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module.syncPrefs();
  });
})();
