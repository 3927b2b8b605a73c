// Runs inside the module before main: the data directory (SDL's preference path under /libsdl) lives
// in IndexedDB. It is read in before main starts, and written back after every save and whenever the
// page is hidden or left, one write at a time.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('marble-saves');
  FS.syncfs(true, function (err) {
    if (err) console.warn('Saved games could not be read: ' + err);
    removeRunDependency('marble-saves');
  });
});

(function () {
  var busy = false, again = false;
  function sync() {
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, function (err) {
      if (err) console.warn('Saved games could not be written: ' + err);
      busy = false;
      if (again) { again = false; sync(); }
    });
  }
  Module['marbleSync'] = sync;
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

  // The first frame on screen takes the loading text away; the test and the benchmark read its time.
  Module['onRuntimeInitialized'] = function () {
    var status = document.getElementById('status');
    if (status) status.remove();
  };
})();
