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
  marble_web_canvas_shown: function () {
    return !Module['marbleCanvasShown'] || Module['marbleCanvasShown']() ? 1 : 0;
  },
  marble_web_announce: function (text) {
    var region = typeof document !== 'undefined' && document.getElementById('spoken');
    if (region) region.textContent = UTF8ToString(text);
  },
  // The Web Share sheet where the browser has one, the clipboard elsewhere; a link to the page with the
  // puzzle in its query, which the page opens with --puzzle. Answers 1 for the sheet, 2 for the
  // clipboard, 0 for neither; a copy the clipboard refuses later is told by marble_web_share_failed.
  marble_web_share: function (text, code) {
    if (typeof location === 'undefined' || typeof navigator === 'undefined') return 0;
    var url = location.origin + location.pathname + '?puzzle=' + encodeURIComponent(UTF8ToString(code));
    var line = UTF8ToString(text);
    Module['marbleShareFailed'] = false;
    if (navigator.share) {
      navigator.share({ text: line, url: url }).catch(function () {});
      return 1;
    }
    if (navigator.clipboard) {
      navigator.clipboard.writeText(line + ' ' + url).catch(function (e) {
        console.log('The clipboard refused the link: ' + e);
        Module['marbleShareFailed'] = true;
      });
      return 2;
    }
    return 0;
  },
  marble_web_share_failed: function () {
    var failed = !!Module['marbleShareFailed'];
    Module['marbleShareFailed'] = false;
    return failed ? 1 : 0;
  },
  // A paste: the answer waits in Module until the game takes it, '+' and the text or '-' and why not.
  marble_web_paste_request: function () {
    Module['marblePasted'] = null;
    var refuse = function () { Module['marblePasted'] = '-The browser did not let the game read the clipboard'; };
    if (typeof navigator === 'undefined' || !navigator.clipboard || !navigator.clipboard.readText) {
      Module['marblePasted'] = '-This browser does not let the game read the clipboard';
      return;
    }
    navigator.clipboard.readText().then(function (text) { Module['marblePasted'] = '+' + text; }, refuse);
  },
  marble_web_paste_take__deps: ['$stringToNewUTF8'],
  marble_web_paste_take: function () {
    var answer = Module['marblePasted'];
    if (answer === null || answer === undefined) return 0;
    Module['marblePasted'] = null;
    return stringToNewUTF8(answer);
  },
  marble_web_keep_awake: function (on) {
    if (Module['marbleKeepAwake']) Module['marbleKeepAwake'](on);
  },
});
