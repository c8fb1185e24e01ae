// The game's data folder (/data) lives in the browser's IndexedDB: read back before the game
// starts, so a reload resumes, and written back after every save and when the player leaves the
// page. Writing is asynchronous: a save right before the tab closes would be lost without the
// latter.
// (Module's own names are quoted: the minifier renames the others.)
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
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
  var waiting = [];  // called once the pass under way ends
  var next = [];     // called once the pass after it ends
  Module['quillmoorSyncs'] = 0;  // writes finished, for the page's tests
  // Writes the folder; `done`, when given, is called once everything written so far is in.
  function write(done) {
    if (writing) {
      again = true;  // one more pass once this one ends, so the last save is in it
      if (done) next.push(done);
      return;
    }
    writing = true;
    if (done) waiting.push(done);
    FS.syncfs(false, function (error) {
      writing = false;
      if (error) console.error('Cannot keep the saved game in the browser storage: ' + error);
      else Module['quillmoorSyncs']++;
      var finished = waiting;
      waiting = next;
      next = [];
      if (again) {
        again = false;
        write();
      }
      finished.forEach(function (call) { call(); });
    });
  }
  // The page calls it too, when the player leaves it (index.html).
  Module['quillmoorSyncData'] = write;
})();
