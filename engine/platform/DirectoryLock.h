#pragma once
// DirectoryLock: an exclusive, advisory lock on a directory, held through a lock file inside it for as
// long as the object lives (and released by the system when the process ends, however it ends). Two
// processes that lock the same directory cannot both hold it. Where the platform has no such lock (the
// browser build) every attempt succeeds: there is only one copy of the program per storage there.
#include <string>

class DirectoryLock {
public:
    static constexpr const char* FILE_NAME = "instance.lock";

    enum class Result {
        ACQUIRED,
        HELD_ELSEWHERE,  // another process holds the lock on this directory
        UNAVAILABLE,     // no lock could be taken (no lock file, no lock support); see `error`
    };

    DirectoryLock() = default;
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    // Tries once, without waiting. The lock file is created when missing and never written to or removed.
    Result Acquire(const std::string& directory, std::string* error);
    bool Held() const { return fd >= 0; }

private:
    int fd = -1;
};
