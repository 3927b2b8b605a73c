/*
 * Collects timings in one shared State and prints them to stderr. Each tick calls FrameBegin, and
 * FramePresented measures back to it; the first present only closes the start-up phase, later ones
 * add samples that Report sums up at the end.
 */
#include "engine/Profile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/platform/OsServices.h"

namespace {
using Clock = std::chrono::steady_clock;
// The launcher's clock before it spawned us when it gives one (bench/exec-clock: the monotonic clock,
// which the steady clock reads), else our own static initialisation.
Clock::time_point StartTime() {
    const char* given = std::getenv("MARBLE_EXEC_START_NS");
    if (given && *given) return Clock::time_point(std::chrono::nanoseconds(std::strtoll(given, nullptr, 10)));
    return Clock::now();
}
const Clock::time_point PROCESS_START = StartTime();

struct State {
    // Read once, when S() is first called; changing the environment later has no effect.
    bool enabled = std::getenv("MARBLE_PROFILE") != nullptr;
    bool presented = false;
    Clock::time_point frameStart;
    std::vector<double> frameMs;
};
State& S() {
    static State s;
    return s;
}
double MsSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}
}  // namespace

namespace Profile {
bool Enabled() {
    return S().enabled;
}

void FrameBegin() {
    if (S().enabled) S().frameStart = Clock::now();
}

void Mark(const char* name) {
    // The first frame's "draw" mark still prints, since it comes before FramePresented sets the
    // flag.
    if (S().enabled && !S().presented)
        std::fprintf(stderr, "profile: mark %s %.3f\n", name, MsSince(PROCESS_START));
}

void FramePresented() {
    State& s = S();
    if (!s.enabled) return;
    if (!s.presented) {
        s.presented = true;
        std::fprintf(stderr, "profile: first-present-ms %.3f\n", MsSince(PROCESS_START));
        return;  // the first frame builds the scene: not a typical frame
    }
    // Run's wait after Tick falls outside this span, and a tick that presents nothing adds no
    // sample.
    s.frameMs.push_back(MsSince(s.frameStart));
}

void Report() {
    State& s = S();
    if (!s.enabled) return;
    // A headless run presents no frames, so it skips the median but still reports process usage.
    if (!s.frameMs.empty()) {
        std::vector<double> v = s.frameMs;
        std::sort(v.begin(), v.end());
        // An even count takes the upper middle: of 1, 2, 3, 4 ms, index 2 gives 3.
        std::fprintf(stderr, "profile: frame-ms-median %.4f frames %zu\n", v[v.size() / 2], v.size());
    }
    const Os::Usage u = Os::ProcessUsage();
    std::fprintf(stderr, "profile: cpu-ms %.1f wall-ms %.1f peak-rss-kb %ld\n", u.cpuMs,
                 MsSince(PROCESS_START), u.peakRssKb);
}
}  // namespace Profile
