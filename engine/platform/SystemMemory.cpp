/*
 * Gives read-only access to a whole file, trims the heap and reads the process's figures. Open
 * closes the earlier file first, then maps the new one or collects it in a vector; data points at
 * whichever was used, and the mapped flag tells Drop and Close which it is. Pointers taken from
 * Data end with the next Open or Close.
 */
#include "engine/platform/SystemMemory.h"

#include <cstdio>

#if defined(__unix__) || defined(__APPLE__)
#define MARBLE_POSIX 1
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace SystemMemory {

// error must not be null: each failure writes to it without a test. Success leaves it alone.
bool FileView::Open(const std::string& path, std::string* error) {
    Close();
#if defined(MARBLE_POSIX)
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *error = "cannot open " + path;
        return false;
    }
    struct stat st {};
    void* map = MAP_FAILED;
    // mmap refuses a length of zero, so an empty file is not tried and ends in the "cannot map"
    // message.
    if (fstat(fd, &st) == 0 && st.st_size > 0)
        map = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (map == MAP_FAILED) {
        *error = "cannot map " + path;
        return false;
    }
    data = static_cast<const uint8_t*>(map);
    size = static_cast<size_t>(st.st_size);
    mapped = true;
    return true;
#else
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        *error = "cannot open " + path;
        return false;
    }
    uint8_t buffer[1 << 16];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
        copy.insert(copy.end(), buffer, buffer + n);
    // fread gives 0 at the end of the file and on an error alike, so ferror tells them apart;
    // bytes read before an error are thrown away.
    const bool ok = !std::ferror(f) && !copy.empty();
    std::fclose(f);
    if (!ok) {
        copy.clear();
        *error = "cannot read " + path;
        return false;
    }
    data = copy.data();
    size = copy.size();
    return true;
#endif
}

void FileView::Close() {
#if defined(MARBLE_POSIX)
    if (mapped && data) munmap(const_cast<uint8_t*>(data), size);
#endif
    copy = {};
    data = nullptr;
    size = 0;
    mapped = false;
}

void FileView::Drop(const uint8_t* from, size_t bytes) const {
#if defined(MARBLE_POSIX)
    if (!mapped || from < data || from >= data + size) return;
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<uintptr_t>(from);
    const auto end = begin + bytes;
    // Only the pages wholly inside: the neighbours may share the first and the last.
    const uintptr_t first = (begin + page - 1) / page * page, last = end / page * page;
    // A range inside one page drops nothing: bytes 100 to 300 of a page round to its end and its
    // start, so last lies below first.
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
#else
    (void)from;
    (void)bytes;
#endif
}

void TrimHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

Usage ProcessUsage() {
    Usage usage;
#if defined(MARBLE_POSIX)
    rusage u{};
    if (getrusage(RUSAGE_SELF, &u) != 0) return usage;
    usage.cpuMs =
        (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
    usage.peakRssKb = u.ru_maxrss;
#endif
    return usage;
}

}  // namespace SystemMemory
