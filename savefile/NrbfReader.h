#pragma once
// NrbfReader: a strict reader for the save-file streams. It accepts only the records and classes of
// NrbfSchema, creates nothing a file names, checks every length and count against the bytes left before
// allocating, reads in one pass without recursion, and resolves references only after MessageEnd.
// Bytes after MessageEnd are ignored, however many; an enumeration value outside the named ones is kept.
// Any malformed input yields an error text, never a crash.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "savefile/NrbfSchema.h"

namespace QEN {

// A list member as found in the file: storage has the capacity's length; entries past `size` are zero.
struct NrbfList {
    std::vector<int32_t> storage;
    int32_t size = 0;
    int32_t version = 0;

    bool operator==(const NrbfList&) const = default;
};

// The root object's members, indexed like the root class's schema members.
struct NrbfRootValues {
    NrbfClass rootClass = NrbfClass::DEFAULT_DATA;
    std::array<int32_t, NRBF_MAX_MEMBERS> scalars{};  // INT32, BOOLEAN (0 or 1) and ENUM members
    std::array<NrbfList, NRBF_MAX_MEMBERS> lists{};   // LIST members
};

class NrbfReader {
public:
    // Far above any save file (the largest is under 4 KB): only this much of the input is looked at, which
    // bounds what a hostile file can make us allocate. A stream that needs more does not decode.
    static constexpr size_t MAX_STREAM_BYTES = 1u << 20;

    static std::optional<NrbfRootValues> Read(std::span<const uint8_t> bytes, NrbfClass expectedRoot,
                                              std::string* error);
};

}  // namespace QEN
