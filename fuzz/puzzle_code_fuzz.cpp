// Feeds arbitrary text to the share-code reader. Besides crashes, hangs and sanitizer reports it traps
// when a refusal carries no reason, when an accepted code gives a level the level format refuses or
// whose marbles do not solve a board code's board, or when the level's own code does not read back:
// to the same level from a board code, to the same board and marbles from a placed one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include "rules/PlainBoard.h"
#include "rules/PuzzleCode.h"
#include "rules/Simulator.h"

namespace {

// The level without its marbles, and their colours in ascending order.
std::pair<LevelData, std::vector<int>> BoardOf(const LevelData& level) {
    LevelData bare = level;
    std::vector<int> colours;
    for (int x = 0; x < AreaConstants::WIDTH; ++x) {
        for (int y = 0; y < AreaConstants::HEIGHT; ++y) {
            if (level.ValueAt(x, y) < ItemConstants::MARBLE_ROOT) continue;
            colours.push_back(level.ValueAt(x, y) / 10);
            bare.SetValueAt(x, y, ItemConstants::EMPTY);
        }
    }
    std::sort(colours.begin(), colours.end());
    return {bare, colours};
}

bool Solves(const LevelData& level) {
    PlainBoard board(level);
    return PlayPlacement(board, PlacementFromSolution(CreateOriginalSolution(level))) == PlayResult::SOLVED;
}

}  // namespace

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
    if (!second || PuzzleCode::Encode(*second.level) != code) std::abort();
    if (code.front() == PuzzleCode::VERSION && !Solves(*second.level)) std::abort();
    const bool boardCode = text.find_first_not_of("- ") != std::string_view::npos &&
                           text[text.find_first_not_of("- ")] == PuzzleCode::VERSION;
    if (boardCode ? !(*second.level == *first.level) : !(BoardOf(*second.level) == BoardOf(*first.level)))
        std::abort();
    return 0;
}
