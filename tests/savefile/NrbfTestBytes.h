#pragma once
// Helpers for writing save-file streams by hand in tests: expected bytes and hostile variants.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

using Bytes = std::vector<uint8_t>;

// "0c 02000000": hex digit pairs, spaces ignored.
inline Bytes Hex(std::string_view hex) {
    Bytes out;
    int high = -1;
    for (char c : hex) {
        int v = -1;
        if (c >= '0' && c <= '9') v = c - '0';
        if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
        if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
        if (v < 0) continue;
        if (high < 0) {
            high = v;
        } else {
            out.push_back(static_cast<uint8_t>(high * 16 + v));
            high = -1;
        }
    }
    return out;
}

inline Bytes Text(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

inline Bytes I32(int32_t value) {
    const auto u = static_cast<uint32_t>(value);
    return {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
            static_cast<uint8_t>(u >> 24)};
}

// A string shorter than 128 bytes with its one-byte length prefix.
inline Bytes Short(std::string_view text) {
    Bytes out(text.size() + 1);
    out[0] = static_cast<uint8_t>(text.size());
    std::copy(text.begin(), text.end(), out.begin() + 1);
    return out;
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// Replaces the first occurrence of `from`; false when there is none.
inline bool ReplaceFirst(Bytes& bytes, const Bytes& from, const Bytes& to) {
    const auto it = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    if (it == bytes.end()) return false;
    const auto at = it - bytes.begin();
    bytes.erase(it, it + static_cast<std::ptrdiff_t>(from.size()));
    bytes.insert(bytes.begin() + at, to.begin(), to.end());
    return true;
}
