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
  var mount = FS.lookupPath(dir).node.mount;

  // What the writes issued so far hold: path -> the file's time then, and when it was read.
  // Null until the folder is loaded, and after a failed write (the next one compares with
  // IndexedDB itself).
  var issued = null;
  function localTimes() {
    var times = null;
    IDBFS.getLocalSet(mount, function (err, local) {
      if (err) return;
      times = {};
      Object.keys(local.entries).forEach(function (path) {
        times[path] = local.entries[path].timestamp.getTime();
      });
    });
    return times;
  }

  addRunDependency("quillmoor-data");
  FS.syncfs(true, function (err) {
    if (err) console.error("quillmoor: stored data could not be read: " + err);
    else issued = { at: Date.now(), times: localTimes() };
    removeRunDependency("quillmoor-data");
  });

  // Slow path: IDBFS compares with what IndexedDB holds, reading it first.
  function syncAll(done) {
    FS.syncfs(false, function (err) {
      if (err) console.error("quillmoor: data could not be stored: " + err);
      else issued = { at: Date.now(), times: localTimes() };
      if (done) done();
    });
  }

  // The changed files go to IndexedDB in one transaction started at once, in the same moment
  // as the save: a tab closed a few milliseconds later finds the write already handed to the
  // browser, where waiting for a read of IndexedDB first would lose it. Transactions run in
  // the order they were started, so a later save never lands under an earlier one.
  function save(done) {
    var db = IDBFS.dbs[mount.mountpoint];
    var now = localTimes();
    if (!issued || !issued.times || !db || !now) return syncAll(done);
    var before = issued;
    var changed = Object.keys(now).filter(function (path) {
      // A file written again within the millisecond it was last read in has the same time.
      return before.times[path] !== now[path] || now[path] >= before.at;
    });
    var removed = Object.keys(before.times).filter(function (path) { return !(path in now); });
    if (changed.length === 0 && removed.length === 0) {
      if (done) done();
      return;
    }
    var transaction;
    try {
      transaction = db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
    } catch (e) {
      return syncAll(done);
    }
    var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
    issued = { at: Date.now(), times: now };
    changed.sort().forEach(function (path) {
      IDBFS.loadLocalEntry(path, function (err, entry) {
        if (!err) store.put(entry, path);
      });
    });
    removed.sort().reverse().forEach(function (path) { store.delete(path); });
    var failed = function () {
      console.error("quillmoor: data could not be stored: " + transaction.error);
      issued = null;
      if (done) done();
    };
    transaction.oncomplete = function () { if (done) done(); };
    transaction.onerror = function (e) { e.preventDefault(); };
    transaction.onabort = failed;
    if (typeof transaction.commit === "function") transaction.commit();
  }
  Module["quillmoorSync"] = save;
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") save();
  });
  window.addEventListener("pagehide", function () { save(); });
});
