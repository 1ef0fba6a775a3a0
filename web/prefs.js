// Runs inside the game's module: the preference store's folder /prefs lives in the
// browser's IndexedDB. It is read back before the game starts, and written out after
// every save (the game calls Module.syncPrefs) and when the page is hidden.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/prefs');
  FS.mount(IDBFS, {}, '/prefs');
  addRunDependency('prefs');
  FS.syncfs(true, function (err) {
    if (err) console.warn('Last Sip: the saved data could not be read: ' + err);
    removeRunDependency('prefs');
  });
});

(function () {
  var running = false, again = false;
  // One write at a time; a save made during one is written by the next.
  Module.syncPrefs = function () {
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
