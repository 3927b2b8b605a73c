#pragma once
// What the operating system offers for memory and the process's figures, each with a portable
// fallback: a file mapped read-only (read into memory where files are not mapped), dropping pages of
// it, handing the heap's free memory back, the process's CPU time and peak resident size. The engine
// calls the system for these here only (the SDL backend's allocator aside).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace SystemMemory {

// A whole, non-empty file, read-only. Mapped, its pages load when first touched.
class FileView {
public:
    FileView() = default;
    FileView(const FileView&) = delete;
    FileView& operator=(const FileView&) = delete;
    ~FileView() { Close(); }

    bool Open(const std::string& path, std::string* error);
    void Close();
    const uint8_t* Data() const { return data; }
    size_t Size() const { return size; }
    // The pages wholly inside [from, from + bytes) may go: a mapped file reads them again when they
    // are next touched; a file read into memory keeps them.
    void Drop(const uint8_t* from, size_t bytes) const;

private:
    const uint8_t* data = nullptr;
    size_t size = 0;
    bool mapped = false;
    std::vector<uint8_t> copy;
};

// Hands the heap's free pages back to the system where the C library can (glibc); elsewhere nothing.
void TrimHeap();

struct Usage {
    double cpuMs = 0;    // user and system time so far
    long peakRssKb = 0;  // the largest resident size so far
};
// Zeros where the system does not tell.
Usage ProcessUsage();

}  // namespace SystemMemory
