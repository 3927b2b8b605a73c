/*
 * Reads whole files or their first bytes and replaces files in one step, over thin wrappers that
 * give Windows and POSIX descriptors one interface. A write goes through WriteDurably, KeepBackup
 * and Rename in that order, then tells the listener and, if the file already existed, syncs the
 * directory. ReadFile and ReadPrefix share Read and differ in what reaching the limit means. The
 * temporary counter, fault hook and write listener are process-wide; only the counter is atomic,
 * so the other two must be set while no other thread uses these functions.
 */
#include "engine/platform/FileSystem.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <exception>
#include <filesystem>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#include <process.h>
#else
#include <unistd.h>
#endif

namespace FileSystem {

namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
// _O_BINARY stops the C runtime from translating line ends, which would change the bytes and their
// count.
int OpenForRead(const std::string& path) {
    return _open(path.c_str(), _O_RDONLY | _O_BINARY);
}
int OpenForWrite(const std::string& path) {
    return _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}
long long ProcessId() {
    return _getpid();
}
long long ReadSome(int fd, uint8_t* data, size_t count) {
    return _read(fd, data, static_cast<unsigned>(count));
}
long long WriteSome(int fd, const uint8_t* data, size_t count) {
    return _write(fd, data, static_cast<unsigned>(count));
}
int SyncFile(int fd) {
    return _commit(fd);
}
int CloseFile(int fd) {
    return _close(fd);
}
#else
int OpenForRead(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}
int OpenForWrite(const std::string& path) {
    // O_EXCL makes the open fail with EEXIST when the name is taken; WriteDurably relies on that
    // to try another name instead of writing into an existing file.
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}
long long ProcessId() {
    return ::getpid();
}
long long ReadSome(int fd, uint8_t* data, size_t count) {
    return ::read(fd, data, count);
}
long long WriteSome(int fd, const uint8_t* data, size_t count) {
    return ::write(fd, data, count);
}
int SyncFile(int fd) {
    return ::fsync(fd);
}
int CloseFile(int fd) {
    return ::close(fd);
}
#endif

FaultHook faultHook;

int InjectedFault(Operation operation, const std::string& path) {
    return faultHook ? faultHook(operation, path) : 0;
}

// Atomic, so that writers on different threads draw different numbers.
std::atomic<unsigned long long> temporaryCounter{0};

// `<path>.<process id>-<n>.tmp`: unique among the writers of this process and, by the process id, of
// any other; O_EXCL on creation catches a name left by a dead process of the same id.
std::string NextTemporaryPath(const std::string& path) {
    // In process 42 the first two names for settings.dat are settings.dat.42-0.tmp and
    // settings.dat.42-1.tmp. IsTemporaryOf parses this form, so the two must change together.
    return path + "." + std::to_string(ProcessId()) + "-" + std::to_string(temporaryCounter++) + ".tmp";
}

bool Fail(std::string* error, const std::string& what, const std::string& path, std::error_code code) {
    if (error) *error = what + " " + path + ": " + code.message();
    return false;
}

// Must run before anything else can change errno; callers that have to close a descriptor first
// save the code and use Fail.
bool FailErrno(std::string* error, const std::string& what, const std::string& path) {
    return Fail(error, what, path, std::error_code(errno, std::generic_category()));
}

// One write may take only part of the data: if 6 of 10 bytes go out, the next call offers the
// remaining 4 from offset 6. An interrupted call is repeated, while a result of 0 counts as
// failure, since retrying it could loop forever. Empty input succeeds without a write.
bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const long long n = WriteSome(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Writes `bytes` to a new temporary file next to `path` and flushes it to the device; its name in
// `temporary` (empty when none was created).
bool WriteDurably(const std::string& path, std::span<const uint8_t> bytes, bool sync, std::string* temporary,
                  std::string* error) {
    constexpr int ATTEMPTS = 8;
    int fd = -1;
    for (int attempt = 0; attempt < ATTEMPTS && fd < 0; ++attempt) {
        *temporary = NextTemporaryPath(path);
        fd = OpenForWrite(*temporary);
        // Only a taken name is worth another try, and each try draws a new number. Any other error
        // would just repeat.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        const int code = errno;
        const std::string name = *temporary;
        // An empty name tells WriteFileAtomic that there is no temporary file to delete. The later
        // failures keep the name, so that it gets removed.
        temporary->clear();
        return Fail(error, "cannot create", name, std::error_code(code, std::generic_category()));
    }
    const std::string& name = *temporary;
    if (!WriteAll(fd, bytes)) {
        // A write that returns 0 need not set errno, so EIO stands in when there is no code to
        // report.
        const int code = errno != 0 ? errno : EIO;
        CloseFile(fd);
        return Fail(error, "cannot write", name, std::error_code(code, std::generic_category()));
    }
    if (sync && SyncFile(fd) != 0) {
        const int code = errno;
        CloseFile(fd);
        return Fail(error, "cannot flush", name, std::error_code(code, std::generic_category()));
    }
    // Some file systems report a failed write only on close, so its result counts as part of the
    // write.
    if (CloseFile(fd) != 0) return FailErrno(error, "cannot close", name);
    return true;
}

// Makes the rename that just happened in `directory` durable.
bool SyncDirectory(const std::string& directory, std::string* error) {
#ifdef _WIN32
    (void)directory;
    (void)error;
    return true;
#else
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return FailErrno(error, "cannot open directory", directory);
    // Some file systems cannot sync a directory at all; the rename is as durable as they allow.
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    // Saved at once because close may overwrite errno.
    const int code = errno;
    ::close(fd);
    if (!ok)
        return Fail(error, "cannot sync directory", directory,
                    std::error_code(code, std::generic_category()));
    return true;
#endif
}

// Points `<path>.bak` at the current contents of `path`, replacing any older backup in one rename.
bool KeepBackup(const std::string& path, std::string* error) {
    const std::string backup = BackupPath(path);
    // A hard link cannot be created over an existing name, so the new backup is made under a
    // temporary name and then renamed over the old one. Until that rename the older backup stays
    // in place.
    const std::string staged = NextTemporaryPath(backup);
    std::error_code ec;
    // The link shares its data with the file at path. That works as a backup because a save never
    // writes into the existing file but renames a new one over its name, leaving the old data to
    // the link.
    fs::create_hard_link(path, staged, ec);
    if (ec == std::errc::no_such_file_or_directory) return true;  // nothing to keep yet
    if (ec) {
        ec.clear();
        // Reached on any link error except a missing file, for instance on a file system without
        // hard links.
        fs::copy_file(path, staged, fs::copy_options::overwrite_existing, ec);
        if (ec == std::errc::no_such_file_or_directory) return true;
        if (ec) return Fail(error, "cannot back up", path, ec);
    }
    fs::rename(staged, backup, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(staged, ignored);
        return Fail(error, "cannot back up", path, ec);
    }
    return true;
}

// Reads the file into `bytes`: all of it, refusing more than `limit` bytes, or with `prefix` only its
// first `limit` bytes. On failure `*code` is the error.
bool Read(const std::string& path, size_t limit, bool prefix, std::vector<uint8_t>* bytes, std::string* error,
          std::error_code* code) {
    bytes->clear();
    auto fail = [&](const char* what, std::error_code why) {
        *code = why;
        bytes->clear();
        return Fail(error, what, path, why);
    };
    if (const int injected = InjectedFault(Operation::READ, path))
        return fail("cannot open", std::error_code(injected, std::generic_category()));
    const int fd = OpenForRead(path);
    if (fd < 0) return fail("cannot open", std::error_code(errno, std::generic_category()));
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int why = errno;
        CloseFile(fd);
        return fail("cannot read", std::error_code(why, std::generic_category()));
    }
    // Anything but a regular file is refused with this one error, whichever kind it is, because
    // st_size is no guide to how much a pipe or device would deliver.
    if ((info.st_mode & S_IFMT) != S_IFREG) {
        CloseFile(fd);
        return fail("cannot read", std::make_error_code(std::errc::is_a_directory));
    }
    const auto size = static_cast<unsigned long long>(info.st_size);
    // Refused before the buffer is sized, so an oversized file costs no memory.
    if (!prefix && size > limit) {
        CloseFile(fd);
        return fail("cannot read", std::make_error_code(std::errc::file_too_large));
    }
    bytes->resize(static_cast<size_t>(std::min<unsigned long long>(size, limit)));
    size_t done = 0;
    // The size is only a hint: the file may change while it is read.
    for (;;) {
        // The buffer is full, but only a read of 0 proves the end of the file. A 10-byte file
        // fills its 10 bytes, the buffer grows to 4106, the next read returns 0 and the final
        // resize cuts it back to 10. With prefix and a limit of 4, the loop stops after 4 bytes.
        if (done == bytes->size()) {
            if (bytes->size() >= limit) {
                if (prefix) break;
                // Grown past the limit since fstat: one byte more decides.
                uint8_t extra = 0;
                long long n = 0;
                do {
                    n = ReadSome(fd, &extra, 1);
                } while (n < 0 && errno == EINTR);
                // The file ends exactly at the limit, which is still allowed.
                if (n == 0) break;
                CloseFile(fd);
                return fail("cannot read", n < 0 ? std::error_code(errno, std::generic_category())
                                                 : std::make_error_code(std::errc::file_too_large));
            }
            bytes->resize(std::min(bytes->size() + 4096, limit));
        }
        const long long n = ReadSome(fd, bytes->data() + done, bytes->size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int why = errno;
            CloseFile(fd);
            return fail("cannot read", std::error_code(why, std::generic_category()));
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    CloseFile(fd);
    // Drops the unused tail left by growing the buffer, or by a file that became shorter than
    // fstat said.
    bytes->resize(done);
    return true;
}

}  // namespace

bool ReadFile(const std::string& path, std::vector<uint8_t>* bytes, std::string* error) {
    std::error_code code;
    return Read(path, MAX_READ_BYTES, false, bytes, error, &code);
}

ReadStatus ReadPrefix(const std::string& path, size_t maxBytes, std::vector<uint8_t>* bytes,
                      std::string* error) {
    std::error_code code;
    if (Read(path, maxBytes, true, bytes, error, &code)) return ReadStatus::OK;
    // A missing parent directory also gives this code and so counts as MISSING, as does a fault
    // hook that returns ENOENT.
    return code == std::errc::no_such_file_or_directory ? ReadStatus::MISSING : ReadStatus::FAILED;
}

std::vector<std::string> ListDirectory(const std::string& directory) {
    std::vector<std::string> names;
    std::error_code ec;
    // An error ends the loop without a report, keeping the names gathered so far. Their order is
    // unspecified.
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    return names;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    // Follows symbolic links, so a link whose target is gone counts as not existing.
    return fs::exists(path, ec);
}

bool Remove(const std::string& path, std::string* error) {
    std::error_code ec;
    fs::remove(path, ec);
    // fs::remove returns false for a missing path without setting ec, so ec decides and not the
    // returned value.
    return ec ? Fail(error, "cannot remove", path, ec) : true;
}

bool Rename(const std::string& from, const std::string& to, std::string* error) {
    std::error_code ec;
    fs::rename(from, to, ec);
    return ec ? Fail(error, "cannot rename " + from + " to", to, ec) : true;
}

std::string BackupPath(const std::string& path) {
    return path + ".bak";
}

namespace {
// Built on first use, so it can be set even while other static objects are still being
// initialised.
std::function<void(const std::string&)>& WriteListener() {
    static std::function<void(const std::string&)> listener;
    return listener;
}
}  // namespace

void SetWriteListener(std::function<void(const std::string& path)> listener) {
    WriteListener() = std::move(listener);
}

bool WriteFileAtomic(const std::string& path, std::span<const uint8_t> bytes, std::string* error) {
    try {
        if (const int injected = InjectedFault(Operation::WRITE, path))
            return Fail(error, "cannot write", path, std::error_code(injected, std::generic_category()));
        std::string temporary;
        std::error_code ignored;
        // Looks at the name itself without following a link, since the rename replaces the name.
        // The answer decides whether the file and its directory are synced.
        const bool replacing = fs::exists(fs::symlink_status(path, ignored));
        // The order matters: the new bytes must be complete before the name points to them, and
        // the backup must be taken while path still leads to the old contents. The first failure
        // skips the remaining steps.
        if (!WriteDurably(path, bytes, replacing, &temporary, error) || !KeepBackup(path, error) ||
            !Rename(temporary, path, error)) {
            if (!temporary.empty()) fs::remove(temporary, ignored);
            return false;
        }
        if (WriteListener()) WriteListener()(path);
        if (!replacing) return true;
        std::string directory = fs::path(path).parent_path().string();
        // A bare file name has an empty parent path, which stands for the current directory.
        return SyncDirectory(directory.empty() ? "." : directory, error);
    } catch (const std::exception& e) {  // allocation failure while building texts
        if (error) *error = std::string("cannot write ") + path + ": " + e.what();
        return false;
    }
}

bool IsTemporaryOf(const std::string& name, const std::string& fileName) {
    // The backup is staged under its own temporary name, so both forms are checked. For file a,
    // the name a.42-7.tmp matches the first base with 42-7 in the middle; a.bak.42-8.tmp fails
    // there, because bak.42 is not a number, and matches the second.
    for (const std::string& base : {fileName + ".", BackupPath(fileName) + "."}) {
        if (name == base + "tmp") return true;  // the one fixed name of earlier builds
        // The length test comes first so that the base and the ending cannot share a dot, which
        // would make the subtraction below wrap around.
        if (name.size() < base.size() + 4 || !name.starts_with(base) || !name.ends_with(".tmp")) continue;
        const std::string_view middle =
            std::string_view(name).substr(base.size(), name.size() - base.size() - 4);  // "<pid>-<n>"
        const size_t dash = middle.find('-');
        auto digits = [](std::string_view text) {
            return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
        };
        if (dash != std::string_view::npos && digits(middle.substr(0, dash)) &&
            digits(middle.substr(dash + 1)))
            return true;
    }
    return false;
}

void SetFaultHook(FaultHook hook) {
    faultHook = std::move(hook);
}

}  // namespace FileSystem
