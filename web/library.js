// JavaScript the C++ side calls. marble_web_init, always linked, also brings what SDL's audio needs
// at load (autoResumeAudioContext, dynCall), which nothing else asks the linker for.
mergeInto(LibraryManager.library, {
  marble_web_init__deps: ['$autoResumeAudioContext', '$dynCall'],
  marble_web_init: function () {
    Module['marbleRunning'] = true;
  },
  marble_web_saved: function () {
    if (Module['marbleSync']) Module['marbleSync']();
  },
  marble_web_keep_awake: function (on) {
    if (Module['marbleKeepAwake']) Module['marbleKeepAwake'](on);
  },
});
