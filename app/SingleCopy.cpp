/*
 * Decides whether this run may use the data directory, from the result of trying to lock it. Only
 * a lock held elsewhere refuses the run.
 */
#include "app/SingleCopy.h"

#include <SDL.h>

#include <cstdio>

#include "engine/Log.h"

bool HoldDataDir(DirectoryLock& lock, const std::string& dataDir, bool window) {
    std::string why;
    switch (lock.Acquire(dataDir, &why)) {
        case DirectoryLock::Result::ACQUIRED:
            return true;
        case DirectoryLock::Result::UNAVAILABLE:
            // The lock is a precaution, so failing to get one for other reasons only logs a
            // warning and the game still starts.
            Log::Warning("Playing without a lock on the data directory: " + why);
            return true;
        case DirectoryLock::Result::HELD_ELSEWHERE:
            break;
    }
    const std::string message = "the game is already running with the data directory " + dataDir;
    std::fprintf(stderr, "marble-elements: %s\n", message.c_str());
    if (window) {
        const std::string text = "Marble Elements: " + message + ".";
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Marble Elements", text.c_str(), nullptr);
    }
    return false;
}
