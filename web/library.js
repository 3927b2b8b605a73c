// JavaScript the C++ side calls. marble_web_init, always linked, also brings what SDL's audio needs
// at load (autoResumeAudioContext, dynCall), which nothing else asks the linker for.
mergeInto(LibraryManager.library, {
  marble_web_init__deps: ['$autoResumeAudioContext', '$dynCall'],
  marble_web_init: function () {
    Module['marbleRunning'] = true;
  },
  // The RENDERER of a WebGL context on a scratch canvas (given up at once), as the game's own would
  // report it; "" without WebGL.
  marble_web_gl_renderer__deps: ['$stringToNewUTF8'],
  marble_web_gl_renderer: function () {
    var text = '';
    try {
      var gl = document.createElement('canvas').getContext('webgl');
      if (gl) {
        text = String(gl.getParameter(gl.RENDERER) || '');
        var lose = gl.getExtension('WEBGL_lose_context');
        if (lose) lose.loseContext();
      }
    } catch (e) {}
    return stringToNewUTF8(text);
  },
  marble_web_saved: function () {
    if (Module['marbleSync']) Module['marbleSync']();
  },
  marble_web_keep_awake: function (on) {
    if (Module['marbleKeepAwake']) Module['marbleKeepAwake'](on);
  },
});
