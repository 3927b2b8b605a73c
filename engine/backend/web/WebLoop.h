#pragma once
// The browser build's frame loop. The page owns the loop: each animation frame calls one Tick; while
// the picture stands still the loop is paused and only an input event (or the idle timeout that keeps
// timed waits going) starts it again, so an idle page costs nothing. Saves are persisted to IndexedDB
// after every file write (see web/pre.js), and the page reads the game's dump with window.marbleDump().
#include <memory>

class Backend;
class Runtime;

namespace WebLoop {
// Takes ownership (main's frame is gone once the browser drives the loop) and returns at once.
void Run(std::unique_ptr<Backend> backend, std::unique_ptr<Runtime> runtime);
}  // namespace WebLoop
