/*
 * Gives SDL its own set of allocation functions on Linux: blocks of 64 KiB or more come from page
 * mappings, smaller ones from malloc, which also steps in when a mapping fails. A table of mapped
 * blocks under a lock tells Realloc and Free which of the two owns a pointer. On other systems
 * Install does nothing.
 */
#include "engine/backend/sdl/SdlMemory.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "engine/platform/OsServices.h"

namespace {
#if defined(__linux__)
// Below this malloc serves from warm heap pages anyway.
constexpr size_t LARGE = 64 * 1024;

std::mutex lock;
std::unordered_map<void*, size_t>& Mapped() {                       // block -> mapped length
    static auto* blocks = new std::unordered_map<void*, size_t>();  // outlives every SDL_free at exit
    return *blocks;
}

void* Map(size_t n) {
    void* p = Os::MapPages(n);
    if (!p) return nullptr;
    std::lock_guard<std::mutex> hold(lock);
    Mapped().emplace(p, n);
    return p;
}

// The mapped length of `p`, removed from the blocks; 0 when malloc owns it.
size_t Unmap(void* p) {
    size_t n = 0;
    {
        std::lock_guard<std::mutex> hold(lock);
        auto it = Mapped().find(p);
        if (it == Mapped().end()) return 0;
        n = it->second;
        Mapped().erase(it);
    }
    // The entry is erased before the pages go back: once unmapped, the address may be given to
    // another thread's Map, whose new entry must not meet the old one.
    Os::UnmapPages(p, n);
    return n;
}

void* Malloc(size_t n) {
    if (n >= LARGE)
        if (void* p = Map(n)) return p;
    return std::malloc(n);
}

void* Calloc(size_t count, size_t size) {
    // Tested by division, because the product itself could wrap round to a small size.
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    if (count * size >= LARGE)
        if (void* p = Map(count * size)) return p;  // fresh mappings are zero
    return std::calloc(count, size);
}

void* Realloc(void* p, size_t n) {
    size_t had = 0;
    {
        std::lock_guard<std::mutex> hold(lock);
        if (auto it = Mapped().find(p); it != Mapped().end()) had = it->second;
    }
    // Null and malloc's blocks stay with malloc, even when they grow past LARGE.
    if (had == 0) return std::realloc(p, n);
    void* moved = Malloc(n);
    if (!moved) return nullptr;
    // Copies the shorter of the two lengths, so neither growing nor shrinking runs past a block.
    std::memcpy(moved, p, std::min(n, had));
    Unmap(p);
    return moved;
}

void Free(void* p) {
    if (p && Unmap(p) == 0) std::free(p);
}
#endif
}  // namespace

namespace SdlMemory {
void Install() {
#if defined(__linux__)
    // The static makes the exchange happen once, however often Install is called.
    static const bool installed = SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, Free) == 0;
    (void)installed;
#endif
}
}  // namespace SdlMemory
