#pragma once
// What the engine asks of the operating system beyond SDL: returning freed heap memory, mapping pages
// and read-only files, and the process's own usage figures. Each has a portable fallback (plain heap
// reads, no-ops, zeros), so the engine builds wherever SDL2 runs: POSIX calls where they exist, glibc's
// malloc_trim only on glibc.
#include <cstddef>
#include <cstdint>
#include <string>

namespace Os {
// Hands memory freed to the heap back to the system where the allocator allows it.
void ReleaseFreeMemory();
// Fresh zeroed pages from the system, populated at once; null where pages cannot be had this way.
void* MapPages(size_t bytes);
void UnmapPages(void* pages, size_t bytes);

// A whole file read-only in memory: mapped where the system maps files, else read into the heap.
class FileView {
public:
    FileView() = default;
    ~FileView() { Close(); }
    FileView(const FileView&) = delete;
    FileView& operator=(const FileView&) = delete;
    bool Open(const std::string& path);  // false for a missing or empty file
    void Close();
    const uint8_t* Data() const { return data; }
    size_t Size() const { return length; }
    // The bytes of [from, from + bytes) are not needed for now: a mapping drops the whole pages inside
    // (they are read again from the file if touched); a heap copy keeps them.
    void Discard(const uint8_t* from, size_t bytes) const;

private:
    uint8_t* data = nullptr;
    size_t length = 0;
    bool mapped = false;
};

struct Usage {
    double cpuMs = 0;    // user and system time of the process
    long peakRssKb = 0;  // 0 where unknown
};
Usage ProcessUsage();
}  // namespace Os
