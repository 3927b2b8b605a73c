#include "engine/audio/OggInfo.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {
uint64_t Le(const uint8_t* p, int bytes) {
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}
}  // namespace

namespace OggInfo {
bool Seconds(const std::string& path, float* seconds) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!f) return false;
    // First page: 27 bytes of header, the segment table, then the identification packet:
    // 0x01 "vorbis", version (4), channels (1), sample rate (4).
    uint8_t head[27 + 255 + 16];
    const size_t got = std::fread(head, 1, sizeof head, f.get());
    if (got < 27 || std::memcmp(head, "OggS", 4) != 0) return false;
    const size_t packet = 27 + head[26];
    if (got < packet + 16 || std::memcmp(head + packet, "\x01vorbis", 7) != 0) return false;
    const uint64_t rate = Le(head + packet + 12, 4);
    if (rate == 0) return false;
    // The last page's granule position is the number of samples per channel in the whole stream.
    if (std::fseek(f.get(), 0, SEEK_END) != 0) return false;
    const long size = std::ftell(f.get());
    const long tail = size < 65536 ? size : 65536;
    std::vector<uint8_t> end(static_cast<size_t>(tail));
    if (std::fseek(f.get(), size - tail, SEEK_SET) != 0 ||
        std::fread(end.data(), 1, end.size(), f.get()) != end.size())
        return false;
    for (size_t at = end.size() >= 14 ? end.size() - 14 : 0; at-- > 0;)
        if (std::memcmp(end.data() + at, "OggS", 4) == 0) {
            *seconds = static_cast<float>(static_cast<double>(Le(end.data() + at + 6, 8)) / rate);
            return true;
        }
    return false;
}
}  // namespace OggInfo
