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
  marble_web_read_failure__deps: ['$stringToNewUTF8'],
  marble_web_read_failure: function () {
    var reason = Module['marbleReadFailure'] && Module['marbleReadFailure']();
    return reason ? stringToNewUTF8(reason) : 0;
  },
  marble_web_write_back_reason__deps: ['$stringToNewUTF8'],
  marble_web_write_back_reason: function () {
    var reason = Module['marbleWriteBackReason'] && Module['marbleWriteBackReason']();
    return reason ? stringToNewUTF8(reason) : 0;
  },
  marble_web_announce: function (text) {
    var region = typeof document !== 'undefined' && document.getElementById('spoken');
    if (region) region.textContent = UTF8ToString(text);
  },
  marble_web_keep_awake: function (on) {
    if (Module['marbleKeepAwake']) Module['marbleKeepAwake'](on);
  },
});
