#include "engine/platform/FileSystem.h"

#include <cerrno>
#include <exception>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace FileSystem {

namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
int OpenForRead(const std::string& path) {
    return _open(path.c_str(), _O_RDONLY | _O_BINARY);
}
int OpenForWrite(const std::string& path) {
    return _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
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
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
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

bool Fail(std::string* error, const std::string& what, const std::string& path, std::error_code code) {
    if (error) *error = what + " " + path + ": " + code.message();
    return false;
}

bool FailErrno(std::string* error, const std::string& what, const std::string& path) {
    return Fail(error, what, path, std::error_code(errno, std::generic_category()));
}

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

// Writes `bytes` to a new file at `path` and flushes it to the device.
bool WriteDurably(const std::string& path, std::span<const uint8_t> bytes, bool sync, std::string* error) {
    const int fd = OpenForWrite(path);
    if (fd < 0) return FailErrno(error, "cannot create", path);
    if (!WriteAll(fd, bytes)) {
        const int code = errno != 0 ? errno : EIO;
        CloseFile(fd);
        return Fail(error, "cannot write", path, std::error_code(code, std::generic_category()));
    }
    if (sync && SyncFile(fd) != 0) {
        const int code = errno;
        CloseFile(fd);
        return Fail(error, "cannot flush", path, std::error_code(code, std::generic_category()));
    }
    if (CloseFile(fd) != 0) return FailErrno(error, "cannot close", path);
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
    const std::string staged = backup + ".tmp";
    std::error_code ec;
    fs::create_hard_link(path, staged, ec);
    if (ec == std::errc::file_exists) {  // left over from an interrupted save
        fs::remove(staged, ec);
        fs::create_hard_link(path, staged, ec);
    }
    if (ec == std::errc::no_such_file_or_directory) return true;  // nothing to keep yet
    if (ec) {
        ec.clear();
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

}  // namespace

bool ReadFile(const std::string& path, std::vector<uint8_t>* bytes, std::string* error) {
    bytes->clear();
    const int fd = OpenForRead(path);
    if (fd < 0) return FailErrno(error, "cannot open", path);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int code = errno;
        CloseFile(fd);
        return Fail(error, "cannot read", path, std::error_code(code, std::generic_category()));
    }
    if ((info.st_mode & S_IFMT) != S_IFREG) {
        CloseFile(fd);
        return Fail(error, "cannot read", path, std::make_error_code(std::errc::is_a_directory));
    }
    if (static_cast<unsigned long long>(info.st_size) > MAX_READ_BYTES) {
        CloseFile(fd);
        return Fail(error, "cannot read", path, std::make_error_code(std::errc::file_too_large));
    }
    bytes->resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    // The size is only a hint: the file may change while it is read.
    for (;;) {
        if (done == bytes->size()) {
            if (bytes->size() > MAX_READ_BYTES) {
                CloseFile(fd);
                bytes->clear();
                return Fail(error, "cannot read", path, std::make_error_code(std::errc::file_too_large));
            }
            bytes->resize(bytes->size() + 4096);
        }
        const long long n = ReadSome(fd, bytes->data() + done, bytes->size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int code = errno;
            CloseFile(fd);
            bytes->clear();
            return Fail(error, "cannot read", path, std::error_code(code, std::generic_category()));
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    CloseFile(fd);
    bytes->resize(done);
    return true;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Remove(const std::string& path, std::string* error) {
    std::error_code ec;
    fs::remove(path, ec);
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
        const std::string temporary = path + ".tmp";
        std::error_code ignored;
        const bool replacing = fs::exists(fs::symlink_status(path, ignored));
        if (!WriteDurably(temporary, bytes, replacing, error) || !KeepBackup(path, error) ||
            !Rename(temporary, path, error)) {
            // Only our own half-written file goes; whatever else sits at that name is not ours to delete.
            if (fs::is_regular_file(fs::symlink_status(temporary, ignored))) fs::remove(temporary, ignored);
            return false;
        }
        if (WriteListener()) WriteListener()(path);
        if (!replacing) return true;
        std::string directory = fs::path(path).parent_path().string();
        return SyncDirectory(directory.empty() ? "." : directory, error);
    } catch (const std::exception& e) {  // allocation failure while building texts
        if (error) *error = std::string("cannot write ") + path + ": " + e.what();
        return false;
    }
}

}  // namespace FileSystem
