// Runs inside the module before main: the data directory (SDL's preference path under /libsdl) lives
// in IndexedDB. It is read in before main starts, and written back after every save and whenever the
// page is hidden or left, one write at a time.
// The page's query gives the command line (?args=--level%20Earth/3) and ?profile sets MARBLE_PROFILE
// (the "profile:" lines go to the console), for tests and the benchmark.
(function () {
  var query = new URLSearchParams(location.search);
  if (query.has('args')) Module['arguments'] = query.get('args').split(' ').filter(Boolean);
  Module['marbleProfile'] = query.has('profile');
})();

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  if (Module['marbleProfile']) ENV['MARBLE_PROFILE'] = '1';
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('marble-saves');
  FS.syncfs(true, function (err) {
    if (err) console.warn('Saved games could not be read: ' + err);
    removeRunDependency('marble-saves');
  });
});

(function () {
  var busy = false, again = false, waiting = [];
  function sync() {
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, function (err) {
      if (err) console.warn('Saved games could not be written: ' + err);
      busy = false;
      if (again) { again = false; sync(); return; }
      waiting.splice(0).forEach(function (resolve) { resolve(); });
    });
  }
  Module['marbleSync'] = sync;
  // Resolves once every save so far is in IndexedDB.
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
