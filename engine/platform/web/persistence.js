// The player's data on the web: the store's folder lives in the browser's IndexedDB (IDBFS),
// loaded before the game starts and written back after every save the store commits (the game
// calls quillmoorSync) and as soon as the page is hidden or left, so that a closed tab keeps
// what was saved.
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  if (typeof document === "undefined") return;  // a worker thread: the page's thread owns the files
  var dir = "/home/web_user/.local/share/quillmoor";
  FS.mkdirTree(dir);
  FS.mount(IDBFS, {}, dir);
  addRunDependency("quillmoor-data");
  FS.syncfs(true, function (err) {
    if (err) console.error("quillmoor: stored data could not be read: " + err);
    removeRunDependency("quillmoor-data");
  });
  // One write at a time; a request during a write runs once it ends, and every caller's
  // callback waits for a write that began after its request.
  var busy = false, waiting = null;
  function save(done) {
    if (busy) {
      waiting = waiting || [];
      if (done) waiting.push(done);
      return;
    }
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) console.error("quillmoor: data could not be stored: " + err);
      if (done) done();
      if (waiting) {
        var callbacks = waiting;
        waiting = null;
        save(function () { callbacks.forEach(function (c) { c(); }); });
      }
    });
  }
  Module["quillmoorSync"] = save;
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") save();
  });
  window.addEventListener("pagehide", function () { save(); });
});
