#pragma once
// Lets a test outside the process look into a running window game: with MARBLE_DUMP_ON_SIGNAL=PATH,
// SIGUSR1 writes the state dump (engine/Dump.h) to PATH; with MARBLE_SCREENSHOT_ON_SIGNAL=PATH,
// SIGUSR2 saves the screen as a PNG at PATH. The work is done between frames, never in the handler;
// PATH is written atomically (a temporary file renamed), so a reader never sees half a file.
class Runtime;

namespace SignalHooks {
void Install();                  // no-op unless one of the variables is set
void Service(Runtime& runtime);  // between frames: performs what a signal asked for
}  // namespace SignalHooks
