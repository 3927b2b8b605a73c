#pragma once
// Start-up and frame timings for the benchmarks, written to stderr as "profile: ..." lines when the
// MARBLE_PROFILE environment variable is set (otherwise every call is a cheap no-op). Times are
// milliseconds of the steady clock from the start: the launcher's time before exec when it passes one
// in MARBLE_EXEC_START_NS (monotonic nanoseconds, bench/exec-clock), else static initialisation.
namespace Profile {
bool Enabled();
void FrameBegin();
// "mark NAME ms": the time since the start, to see where start-up goes (only before the first present).
void Mark(const char* name);
// The frame was presented: the first one logs "first-present-ms", each adds to the frame times.
void FramePresented();
// "frame-ms-median" of the presented frames, the process CPU time and the peak resident set.
void Report();
}  // namespace Profile
