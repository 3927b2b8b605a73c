// Feeds arbitrary text to the share-code reader. Besides crashes, hangs and sanitizer reports it traps
// when a refusal carries no reason, when an accepted code gives a level the level format refuses, or
// when the level's own code does not read back to the same level.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "rules/PuzzleCode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const PuzzleCode::DecodeResult first = PuzzleCode::Decode(text);
    if (!first) {
        if (first.error.empty() || first.error.find('\n') != std::string::npos) std::abort();
        return 0;
    }
    if (!ValidateLevel(*first.level).empty()) std::abort();
    const std::string code = PuzzleCode::Encode(*first.level);
    const PuzzleCode::DecodeResult second = PuzzleCode::Decode(code);
    if (!second || !(*second.level == *first.level) || PuzzleCode::Encode(*second.level) != code)
        std::abort();
    return 0;
}
