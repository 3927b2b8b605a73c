/*
 * Walks the chunks of a RIFF file by seeking from header to header, keeps the format fields and
 * the place of the samples, and stops at "data" without reading the sound. The result is built in
 * a local and copied to the caller only after the last check, so a failed read leaves `*out` as it
 * was.
 */
#include "engine/audio/WavInfo.h"

#include <cstdio>
#include <cstring>

namespace {
uint32_t U32(const unsigned char* p) {
    // The top byte is widened before its shift: as a plain int, a value of 128 or more would run
    // into the sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t U16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
}  // namespace

bool WavInfo::Read(const std::string& path, WavInfo* out) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char head[12];
    bool ok = std::fread(head, 1, 12, f) == 12 && std::memcmp(head, "RIFF", 4) == 0 &&
              std::memcmp(head + 8, "WAVE", 4) == 0;
    WavInfo info;
    bool haveFormat = false;
    long at = 12;
    // Chunks until "data"; "fmt " must come before it, as every writer puts it.
    while (ok) {
        unsigned char chunk[8];
        if (std::fseek(f, at, SEEK_SET) != 0 || std::fread(chunk, 1, 8, f) != 8) {
            ok = false;
            break;
        }
        const uint32_t size = U32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < 16 || std::fread(fmt, 1, 16, f) != 16 || U16(fmt) != 1) {
                ok = false;
                break;
            }
            info.channels = U16(fmt + 2);
            info.sampleRate = static_cast<int>(U32(fmt + 4));
            info.bitsPerSample = U16(fmt + 14);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            info.dataOffset = static_cast<uint32_t>(at + 8);
            info.dataBytes = size;
            break;
        }
        // Chunks are padded to an even length and the pad byte is not in the size: a 25-byte chunk
        // at 12 puts the next at 12 + 8 + 25 + 1 = 46.
        at += 8 + static_cast<long>(size) + (size & 1);
    }
    std::fclose(f);
    if (!ok || !haveFormat || info.FrameBytes() <= 0) return false;
    *out = info;
    return true;
}
