/*
 * Wraps system calls in functions that compile everywhere, the preprocessor choosing between the
 * call and its fallback. In FileView, Open fills the pointer, the length and the mapped flag,
 * Discard acts only on a mapping, and Close uses the flag to choose between unmapping and freeing.
 * Pages from MapPages are the caller's to hand back through UnmapPages.
 */
#include "engine/platform/OsServices.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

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

namespace Os {
void ReleaseFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void* MapPages(size_t bytes) {
#if defined(__linux__)
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    // mmap reports failure as MAP_FAILED, which is not null, so it is converted for callers that
    // test the pointer.
    return p == MAP_FAILED ? nullptr : p;
#else
    (void)bytes;
    return nullptr;
#endif
}

// Needs the size given to MapPages; a smaller one could leave the tail mapped.
void UnmapPages(void* pages, size_t bytes) {
#if defined(__linux__)
    munmap(pages, bytes);
#else
    (void)pages;
    (void)bytes;
#endif
}

bool FileView::Open(const std::string& path) {
    Close();
#if defined(MARBLE_POSIX) && !defined(__EMSCRIPTEN__)
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    void* map = MAP_FAILED;
    // mmap refuses a length of zero, so an empty file stays at MAP_FAILED and is turned down
    // below. The descriptor can be closed straight after, since a mapping outlives it.
    if (fstat(fd, &st) == 0 && st.st_size > 0)
        map = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (map == MAP_FAILED) return false;
    data = static_cast<uint8_t*>(map);
    length = static_cast<size_t>(st.st_size);
    mapped = true;
    return true;
#else
    // The browser's file system lives in memory already; a copy is what a mapping would be there.
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    long size = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
    std::rewind(f);
    if (size > 0) {
        data = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(size)));
        // A short read counts as a failure: Close then frees the buffer, as mapped is still false.
        if (data && std::fread(data, 1, static_cast<size_t>(size), f) == static_cast<size_t>(size))
            length = static_cast<size_t>(size);
        else
            Close();
    }
    std::fclose(f);
    return length > 0;
#endif
}

void FileView::Close() {
#if defined(MARBLE_POSIX)
    if (data && mapped) munmap(data, length);
#endif
    if (data && !mapped) std::free(data);
    data = nullptr;
    length = 0;
    mapped = false;
}

void FileView::Discard(const uint8_t* from, size_t bytes) const {
#if defined(MARBLE_POSIX)
    if (!mapped || from < data || from >= data + length) return;
    // With 4096-byte pages, 10000 bytes from address 5000 end at 15000: first rounds up to 8192,
    // last down to 12288, and one page is dropped.
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<uintptr_t>(from);
    const auto end = start + bytes;
    // Only the pages wholly inside: the neighbours may share the first and the last.
    const uintptr_t first = (start + page - 1) / page * page, last = end / page * page;
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
#else
    (void)from;
    (void)bytes;
#endif
}

Usage ProcessUsage() {
    Usage out;
#if defined(MARBLE_POSIX)
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    out.cpuMs =
        (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
    out.peakRssKb = u.ru_maxrss;
#else
    out.cpuMs = static_cast<double>(std::clock()) * 1e3 / CLOCKS_PER_SEC;
#endif
    return out;
}
}  // namespace Os
