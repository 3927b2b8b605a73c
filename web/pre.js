// Runs inside the module before main: the data directory (SDL's preference path under /libsdl) lives
// in IndexedDB. It is read in before main starts, and written back after every save and whenever the
// page is hidden or left, one write at a time.
// A link is outside input, so the page's query may only ask for what a player's link needs: a level
// (?args=--level%20Earth/3); ?profile sets MARBLE_PROFILE (the "profile:" lines go to the console).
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
  if (args.length) Module['arguments'] = args;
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
