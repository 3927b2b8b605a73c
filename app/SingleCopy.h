#pragma once
// One copy of the game per data directory: two copies saving into the same files would overwrite each
// other's progress.
#include <string>

#include "engine/platform/DirectoryLock.h"

// Takes `lock` on `dataDir` for the life of the process. When another copy holds it, says so in one line
// on stderr (and in a message box when the game has a window) and returns false: the caller exits with
// status 1 before anything is written. A directory that cannot be locked at all is played without.
bool HoldDataDir(DirectoryLock& lock, const std::string& dataDir, bool window);
