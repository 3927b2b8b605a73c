/*
 * Holds a directory by keeping an exclusive flock on a lock file inside it: Acquire stores the
 * open descriptor in fd, and the destructor closes it to let go. Windows and browser builds take
 * no lock and report success.
 */
#include "engine/platform/DirectoryLock.h"

#include <cerrno>
#include <system_error>

#if defined(__EMSCRIPTEN__) || defined(_WIN32)
#define MARBLE_NO_DIRECTORY_LOCK 1
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

#ifdef MARBLE_NO_DIRECTORY_LOCK

DirectoryLock::~DirectoryLock() = default;

DirectoryLock::Result DirectoryLock::Acquire(const std::string&, std::string*) {
    return Result::ACQUIRED;
}

#else

DirectoryLock::~DirectoryLock() {
    if (fd >= 0) ::close(fd);  // closing the last descriptor releases the lock
}

DirectoryLock::Result DirectoryLock::Acquire(const std::string& directory, std::string* error) {
    // A second open of the file would conflict with this object's own lock, so a repeated call
    // stops here.
    if (fd >= 0) return Result::ACQUIRED;
    const std::string path = directory + "/" + FILE_NAME;
    auto failure = [&](const char* what, int code) {
        if (error) *error = std::string(what) + " " + path + ": " + std::generic_category().message(code);
    };
    int file = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // flock needs no write access, so a read-only descriptor will do. ENOENT is left out because
    // opening without O_CREAT cannot help there.
    if (file < 0 && errno != ENOENT) file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);  // read-only disk
    if (file < 0) {
        failure("cannot open", errno);
        return Result::UNAVAILABLE;
    }
    int status = 0;
    do {
        status = ::flock(file, LOCK_EX | LOCK_NB);
    } while (status != 0 && errno == EINTR);
    if (status != 0) {
        const int code = errno;
        ::close(file);
        if (code == EWOULDBLOCK) return Result::HELD_ELSEWHERE;
        failure("cannot lock", code);
        return Result::UNAVAILABLE;
    }
    fd = file;
    return Result::ACQUIRED;
}

#endif
