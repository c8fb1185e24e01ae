// The game's data folder (/data) lives in the browser's IndexedDB: read back before the game
// starts, so a reload resumes, and written back after every save and when the page is hidden.
// Writing is asynchronous: a save right before the tab closes would be lost without the latter.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('quillmoor-data');
  FS.syncfs(true, function (error) {
    if (error) console.error('Cannot read the saved game from the browser storage: ' + error);
    removeRunDependency('quillmoor-data');
  });
});

(function () {
  var writing = false;
  var again = false;
  Module.quillmoorSyncs = 0;  // writes finished, for the page's tests
  function write() {
    if (writing) {
      again = true;  // one more pass once this one ends, so the last save is in it
      return;
    }
    writing = true;
    FS.syncfs(false, function (error) {
      writing = false;
      if (error) console.error('Cannot keep the saved game in the browser storage: ' + error);
      else Module.quillmoorSyncs++;
      if (again) {
        again = false;
        write();
      }
    });
  }
  Module.quillmoorSyncData = write;
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') write();
  });
  window.addEventListener('pagehide', write);
})();
