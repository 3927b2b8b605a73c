// Runs inside the module before main: the data directory (SDL's preference path under /libsdl) lives
// in IndexedDB. It is read in before main starts, and written back after every save and whenever the
// page is hidden or left, one write at a time.
// A link is outside input, so the page's query may only ask for what a player's link needs: a level
// (?args=--level%20Earth/3) or a shared puzzle (?puzzle=CODE); ?profile sets MARBLE_PROFILE (the "profile:" lines go to the console).
// Anything else in ?args is left out with a console line. The tests and the benchmark give a whole
// command line through window.marbleTestArgs, which a page script sets and a link cannot.
(function () {
  var query = new URLSearchParams(location.search);
  var LINK_VALUES = { '--level': /^((Earth|Water|Air|Fire)\/(1?[0-9])|Stone|Fun)$/ };
  var args = [];
  if (Array.isArray(window.marbleTestArgs)) {
    args = window.marbleTestArgs.map(String);
  } else if (query.has('args')) {
    var given = query.get('args').split(' ').filter(Boolean);
    for (var i = 0; i < given.length; ++i) {
      var value = LINK_VALUES[given[i]] && given[i + 1];
      if (value && LINK_VALUES[given[i]].test(value)) {
        args.push(given[i], value);
        ++i;
      } else {
        console.warn('Not taken from the link: ' + given[i]);
      }
    }
  }
  // A shared puzzle's link: ?puzzle=CODE opens it as --puzzle does (the game judges the code itself).
  if (!Array.isArray(window.marbleTestArgs) && query.has('puzzle')) {
    var code = query.get('puzzle');
    if (/^[0-9A-Za-z -]{1,80}$/.test(code)) args = ['--puzzle', code];
    else console.warn('Not taken from the link: puzzle');
  }
  if (args.length) Module['arguments'] = args;
  Module['marbleProfile'] = query.has('profile');
})();

// The saves are never written back over stored data that could not be read: a failed read is tried
// again, and when it still fails (or the browser has no IndexedDB) the game plays on with nothing
// written back, and says so (marble_web_read_failure). A failed write-back is reported to the game
// (_marble_web_written_back) and tried again by the next save, which sends every changed file.
(function () {
  var READ_ATTEMPTS = 3;
  var readable = false, readFailure = null, writeBackReason = null;
  var current = null;  // ends the sync in flight, once
  var tried = 0;

  function hasIndexedDB() {
    try { return typeof indexedDB !== 'undefined' && !!indexedDB; } catch (e) { return false; }
  }

  // This Emscripten's IDBFS reports a failed open, a failed request and an aborted transaction with
  // no error at all (or never): each is turned into an error of the sync that met it.
  function guardIdbfs() {
    var getDB = IDBFS.getDB;
    IDBFS.getDB = function (name, callback) {
      getDB(name, function (err, db) {
        if (!err && !db) err = new Error('IndexedDB could not be opened');
        if (db && !db.marbleGuarded) {
          db.marbleGuarded = true;
          var transaction = db.transaction;
          db.transaction = function () {
            var t = transaction.apply(db, arguments), end = current;
            if (end) {
              end.transaction = t;
              t.addEventListener('abort', function () {
                end.abandon(t.error || new Error('IndexedDB transaction aborted'));
              });
            }
            return t;
          };
        }
        callback(err, db);
      });
    };
    function request(req, callback) {
      req.onsuccess = function (event) { callback(null, event.target.result); };
      req.onerror = function () { callback(req.error || new Error('IndexedDB request failed')); };
    }
    IDBFS.loadRemoteEntry = function (store, path, callback) {
      try { request(store.get(path), callback); } catch (e) { callback(e); }
    };
    IDBFS.storeRemoteEntry = function (store, path, entry, callback) {
      try { request(store.put(entry, path), function (err) { callback(err); }); } catch (e) { callback(e); }
    };
    IDBFS.removeRemoteEntry = function (store, path, callback) {
      try { request(store.delete(path), function (err) { callback(err); }); } catch (e) { callback(e); }
    };
  }

  // One FS.syncfs, whose callback comes exactly once; a failed write-back takes its whole transaction
  // back, so the store keeps the last complete set of files.
  function syncOnce(populate, callback) {
    var ended = false, answered = false;
    var end = function (err) {
      if (ended) return;
      ended = true;
      if (current === end) current = null;
      if (err && end.transaction) try { end.transaction.abort(); } catch (e) { /* already over */ }
      callback(err || null);
    };
    // An abort IDBFS never answers: FS stops counting the sync as in flight.
    end.abandon = function (err) {
      if (!answered) { answered = true; FS.syncFSRequests--; }
      end(err);
    };
    current = end;
    try {
      FS.syncfs(populate, function (err) { answered = true; end(err); });
    } catch (e) { end(e); }
  }

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    if (Module['marbleProfile']) ENV['MARBLE_PROFILE'] = '1';
    FS.mkdir('/libsdl');
    if (!hasIndexedDB()) {
      readFailure = 'this browser has no IndexedDB';
      console.warn('Saved games could not be read: ' + readFailure);
      return;
    }
    guardIdbfs();
    FS.mount(IDBFS, {}, '/libsdl');
    // main waits for the read: a game started before it would save first-run files over the progress.
    addRunDependency('marble-saves');
    (function read() {
      syncOnce(true, function (err) {
        if (!err) {
          readable = true;
        } else if (++tried < READ_ATTEMPTS) {
          console.warn('Saved games could not be read, trying again: ' + err);
          setTimeout(read, 100 * tried);
          return;
        } else {
          readFailure = String(err);
          console.warn('Saved games could not be read: ' + err + '; playing without saving');
        }
        removeRunDependency('marble-saves');
      });
    })();
  });

  var busy = false, again = false, waiting = [];
  function sync() {
    if (!readable) return;
    if (busy) { again = true; return; }
    busy = true;
    syncOnce(false, function (err) {
      if (err) console.warn('Saved games could not be written: ' + err);
      writeBackReason = err ? String(err) : null;
      if (Module['marbleRunning']) _marble_web_written_back(err ? 0 : 1);
      busy = false;
      if (again) { again = false; sync(); return; }
      waiting.splice(0).forEach(function (resolve) { resolve(); });
    });
  }
  Module['marbleSync'] = sync;
  Module['marbleReadFailure'] = function () { return readFailure; };
  Module['marbleWriteBackReason'] = function () { return writeBackReason; };
  // Resolves once every save so far has been written back (or has failed to be).
  window.marbleSaved = function () {
    return busy ? new Promise(function (resolve) { waiting.push(resolve); }) : Promise.resolve();
  };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') sync();
  });
  window.addEventListener('pagehide', sync);

  // Kept awake while a level is on screen, where the browser allows it.
  var lock = null, wanted = false;
  function take() {
    if (!wanted || lock || !navigator.wakeLock || document.visibilityState !== 'visible') return;
    navigator.wakeLock.request('screen').then(function (l) {
      lock = l;
      l.addEventListener('release', function () { lock = null; });
    }).catch(function () {});
  }
  Module['marbleKeepAwake'] = function (on) {
    wanted = !!on;
    if (wanted) take();
    else if (lock) { lock.release(); lock = null; }
  };
  document.addEventListener('visibilitychange', take);

  // Whether the canvas is seen: the page's style hides it behind the turn screen of a phone held
  // sideways. Read again after each resize, which every turn brings.
  var shown = null;
  window.addEventListener('resize', function () { shown = null; });
  Module['marbleCanvasShown'] = function () {
    if (shown === null) shown = getComputedStyle(Module['canvas']).visibility !== 'hidden';
    return shown;
  };

  // The game's state as JSON text (null until the game runs); ui rects in the canvas's CSS pixels.
  window.marbleDump = function () {
    return Module['marbleRunning'] ? UTF8ToString(_marble_dump()) : null;
  };

  // For the benchmark: the median cost of the frames since the last call, in milliseconds.
  window.marbleFrameMs = function () {
    return Module['marbleRunning'] ? _marble_frame_ms_median() : 0;
  };

  // The loading text goes once the module is up; the first frame follows at once.
  Module['onRuntimeInitialized'] = function () {
    var status = document.getElementById('status');
    if (status) status.remove();
  };
})();
