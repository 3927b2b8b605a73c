/*
 * Turns two signals into files written between frames. A handler only sets a flag, since very
 * little else is allowed inside one. Service later does the work into a temporary file, which
 * Publish renames on success and removes on failure.
 */
#include "engine/SignalHooks.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/Dump.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace {
volatile std::sig_atomic_t dumpAsked = 0;
volatile std::sig_atomic_t screenshotAsked = 0;

void OnDumpSignal(int) {
    dumpAsked = 1;
}
void OnScreenshotSignal(int) {
    screenshotAsked = 1;
}

const char* Env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

void Publish(const std::string& temp, const std::string& path, bool ok, const std::string& why) {
    if (ok && std::rename(temp.c_str(), path.c_str()) == 0) return;
    std::remove(temp.c_str());
    Log::Error("Cannot write " + path + ": " + why);
}
}  // namespace

namespace SignalHooks {
void Install() {
    // Service builds a std::string from the same variable, which must not be null, so the handler
    // is installed only when it is set.
    if (Env("MARBLE_DUMP_ON_SIGNAL")) std::signal(SIGUSR1, OnDumpSignal);
    if (Env("MARBLE_SCREENSHOT_ON_SIGNAL")) std::signal(SIGUSR2, OnScreenshotSignal);
}

void Service(Runtime& runtime) {
    std::string why;
    if (dumpAsked) {
        // Cleared before the work, so a signal arriving meanwhile asks for another dump.
        dumpAsked = 0;
        const std::string path = Env("MARBLE_DUMP_ON_SIGNAL");
        const bool ok = Dump::Write(path + ".tmp", &why);
        Publish(path + ".tmp", path, ok, why);
    }
    if (screenshotAsked) {
        screenshotAsked = 0;
        const std::string path = Env("MARBLE_SCREENSHOT_ON_SIGNAL");
        const bool ok = runtime.SaveScreenshot(path + ".tmp", &why);
        Publish(path + ".tmp", path, ok, why);
    }
}
}  // namespace SignalHooks
