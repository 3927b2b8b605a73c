#include "rules/PuzzleCode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

#include "TestLevels.h"

namespace fs = std::filesystem;
using namespace ItemConstants;

namespace {

// Red launched second, blue first; a fixed and a turning mirror, a worm hole pair, a wall.
LevelData SmallLevel() {
    LevelData level = MakeLevel({{{0, 5}, 412},
                                 {{9, 2}, 441},
                                 {{5, 5}, 100},
                                 {{3, 3}, 111},
                                 {{2, 7}, WORMHOLE},
                                 {{6, 2}, WORMHOLE},
                                 {{5, 0}, NEST_RED},
                                 {{0, 8}, NEST_BLUE},
                                 {{4, 9}, WALL}});
    level.elementType = ElementTypes::WATER;
    level.difficulty = Difficulty::HARD;
    level.levelIndex = 7;
    return level;
}

// The level with its marbles taken off, and its marble colours in ascending order: what a board code
// keeps.
std::pair<LevelData, std::vector<int>> BoardOf(const LevelData& level) {
    LevelData bare = level;
    std::vector<int> colours;
    for (int x = 0; x < AreaConstants::WIDTH; ++x) {
        for (int y = 0; y < AreaConstants::HEIGHT; ++y) {
            if (level.ValueAt(x, y) < MARBLE_ROOT) continue;
            colours.push_back(level.ValueAt(x, y) / 10);
            bare.SetValueAt(x, y, EMPTY);
        }
    }
    std::sort(colours.begin(), colours.end());
    return {bare, colours};
}

bool Solves(const LevelData& level) {
    PlainBoard board(level);
    return PlayPlacement(board, PlacementFromSolution(CreateOriginalSolution(level))) == PlayResult::SOLVED;
}

// The body with the check character that makes it pass the check.
std::string Sealed(const std::string& body) {
    for (const char c : std::string_view("0123456789ABCDEFGHJKMNPQRSTVWXYZ")) {
        if (PuzzleCode::Decode(body + c).error.find("check character") == std::string::npos) return body + c;
    }
    return body;
}

}  // namespace

TEST(PuzzleCode, EveryPackagedLevelComesBackAsItsBoardWithASolution) {
    int levels = 0;
    size_t longest = 0;
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(MARBLE_SOURCE_DIR) / "assets/Levels")) {
        if (entry.path().extension() != ".json") continue;
        const LevelLoadResult loaded = LoadLevelFile(entry.path());
        ASSERT_TRUE(loaded) << loaded.error;
        const std::string code = PuzzleCode::Encode(*loaded.level);
        ASSERT_EQ(code.front(), PuzzleCode::VERSION) << entry.path();
        const PuzzleCode::DecodeResult back = PuzzleCode::Decode(code);
        ASSERT_TRUE(back) << entry.path() << ": " << back.error;
        EXPECT_EQ(BoardOf(*back.level), BoardOf(*loaded.level)) << entry.path();
        EXPECT_TRUE(Solves(*back.level)) << entry.path();
        EXPECT_EQ(PuzzleCode::Encode(*back.level), code) << entry.path();
        longest = std::max(longest, code.size());
        ++levels;
    }
    EXPECT_GT(levels, 0);
    EXPECT_LE(longest, 50U);
}

TEST(PuzzleCode, ACodeStaysTheSameAndReadsAsTyped) {
    // Pinned: a code given out once must open the same board in every later build. The placed form
    // keeps the stored solution; the board form gets the solver's.
    const std::string placed = "1B4PJN70ZPSEJBD7SQV5";
    const std::string board = PuzzleCode::Encode(SmallLevel());
    EXPECT_EQ(board, "2GKJTQ1KR8Y9N7KFPY");
    for (const std::string& code : {placed, board}) {
        std::string typed;
        for (const char c : code)
            typed += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        typed.insert(4, "-");
        typed.insert(9, " ");
        for (const std::string& variant : {code, typed}) {
            const PuzzleCode::DecodeResult back = PuzzleCode::Decode(variant);
            ASSERT_TRUE(back) << variant << ": " << back.error;
            if (code == placed) {
                EXPECT_EQ(*back.level, SmallLevel());
            } else {
                EXPECT_EQ(BoardOf(*back.level), BoardOf(SmallLevel()));
                EXPECT_TRUE(Solves(*back.level));
            }
        }
    }
}

TEST(PuzzleCode, UnusualBoardsTakeTheLongFormAndPlayTheSame) {
    // A nest inside, a mirror on the ring and a corner, an orientation above 1, a value that builds
    // nothing; red runs along its row into its nest.
    LevelData level = MakeLevel(
        {{{0, 5}, 411}, {{9, 5}, NEST_RED}, {{4, 4}, NEST_BLUE}, {{9, 4}, 105}, {{0, 0}, 120}, {{2, 2}, 9}});
    const std::string code = PuzzleCode::Encode(level);
    EXPECT_EQ(code.front(), PuzzleCode::VERSION);
    const PuzzleCode::DecodeResult back = PuzzleCode::Decode(code);
    ASSERT_TRUE(back) << back.error;
    level.SetValueAt(9, 4, 101);
    level.SetValueAt(2, 2, EMPTY);
    EXPECT_EQ(*back.level, level);

    const std::string empty = PuzzleCode::Encode(LevelData{});
    EXPECT_EQ(PuzzleCode::Decode(empty).level, LevelData{}) << empty;
}

TEST(PuzzleCode, ABoardWithoutASolutionKeepsItsPlacement) {
    // Blue has no nest: no solver places it, so only the placed form brings the level back.
    const LevelData level = MakeLevel({{{0, 5}, 411}, {{9, 5}, NEST_RED}, {{5, 0}, 442}, {{3, 3}, 100}});
    const std::string code = PuzzleCode::Encode(level);
    EXPECT_EQ(code.front(), PuzzleCode::VERSION_PLACED);
    EXPECT_EQ(PuzzleCode::Decode(code).level, level);
}

TEST(PuzzleCode, ABadCodeGivesItsReasonAndNoLevel) {
    const std::string good = PuzzleCode::Encode(SmallLevel());
    std::string typo = good;
    typo[5] = typo[5] == 'A' ? 'B' : 'A';
    std::string swapped = good;
    std::swap(swapped[6], swapped[7]);
    ASSERT_NE(swapped, good);
    const std::string body = good.substr(0, good.size() - 1);
    const struct {
        std::string code;
        std::string reason;
    } cases[] = {
        {"", "it is empty"},
        {"1A", "too short"},
        {good + "U", "'U' is not a code character"},
        {std::string("1A\x01Z"), "not a code character"},
        {typo, "check character"},
        {swapped, "check character"},
        {Sealed("3ABCDEF"), "version 3 is not known"},
        {"10B800", "does not describe a board"},  // a leading zero: the empty board is 10Z
        {"11T6BJ7NVCKJZS2YFSTBQQ5W6J", "does not describe a board"},
        {"14G7ZWYRD6Z1RV0WHE6MM", "not playable: 3 worm holes"},
        {"13ZSPRA25G6H585WFRVSAMW8ZD7VT7JHFRF", "more than 8 marbles"},
        {Sealed("20" + body.substr(1)), "does not describe a board"},  // a leading zero
        {Sealed(body + "7"), "does not describe a board"},             // more than the board
        {"26D8ECDD5G8FJPM8", "its board has no solution"},
        {"2E5XV17TFSCJVE6A5", "not playable: 3 worm holes"},
    };
    for (const auto& c : cases) {
        const PuzzleCode::DecodeResult result = PuzzleCode::Decode(c.code);
        EXPECT_FALSE(result) << c.code;
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << c.code << ": " << result.error;
        EXPECT_EQ(result.error.find('\n'), std::string::npos);
    }
}
