#include "rules/PuzzleCode.h"

#include <gtest/gtest.h>

#include <filesystem>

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

}  // namespace

TEST(PuzzleCode, EveryPackagedLevelComesBackExactly) {
    int levels = 0;
    size_t longest = 0;
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(MARBLE_SOURCE_DIR) / "assets/Levels")) {
        if (entry.path().extension() != ".json") continue;
        const LevelLoadResult loaded = LoadLevelFile(entry.path());
        ASSERT_TRUE(loaded) << loaded.error;
        const std::string code = PuzzleCode::Encode(*loaded.level);
        const PuzzleCode::DecodeResult back = PuzzleCode::Decode(code);
        ASSERT_TRUE(back) << entry.path() << ": " << back.error;
        EXPECT_EQ(*back.level, *loaded.level) << entry.path();
        longest = std::max(longest, code.size());
        ++levels;
    }
    EXPECT_GT(levels, 0);
    EXPECT_LE(longest, 64U);
}

TEST(PuzzleCode, ACodeStaysTheSameAndReadsAsTyped) {
    // Pinned: a code given out once must open the same board in every later build.
    const std::string code = PuzzleCode::Encode(SmallLevel());
    EXPECT_EQ(code, "1B4PJN70ZPSEJBD7SQV5");
    std::string typed;
    for (const char c : code)
        typed += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    typed.insert(4, "-");
    typed.insert(9, " ");
    for (const std::string& variant : {code, typed}) {
        const PuzzleCode::DecodeResult back = PuzzleCode::Decode(variant);
        ASSERT_TRUE(back) << variant << ": " << back.error;
        EXPECT_EQ(*back.level, SmallLevel());
    }
}

TEST(PuzzleCode, UnusualBoardsTakeTheLongFormAndPlayTheSame) {
    // A nest inside, a mirror on the ring and a corner, an orientation above 1, a value that builds nothing.
    LevelData level =
        MakeLevel({{{0, 5}, 411}, {{4, 4}, NEST_RED}, {{9, 4}, 105}, {{0, 0}, 120}, {{2, 2}, 9}});
    const PuzzleCode::DecodeResult back = PuzzleCode::Decode(PuzzleCode::Encode(level));
    ASSERT_TRUE(back) << back.error;
    level.SetValueAt(9, 4, 101);
    level.SetValueAt(2, 2, EMPTY);
    EXPECT_EQ(*back.level, level);

    const std::string empty = PuzzleCode::Encode(LevelData{});
    EXPECT_EQ(PuzzleCode::Decode(empty).level, LevelData{}) << empty;
}

TEST(PuzzleCode, ABadCodeGivesItsReasonAndNoLevel) {
    const std::string good = PuzzleCode::Encode(SmallLevel());
    std::string typo = good;
    typo[5] = typo[5] == 'A' ? 'B' : 'A';
    std::string swapped = good;
    std::swap(swapped[6], swapped[7]);
    ASSERT_NE(swapped, good);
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
        {"2ABCDEFA", "version 2 is not known"},
        {"10B800", "does not describe a board"},  // a leading zero: the empty board is 10Z
        {"11T6BJ7NVCKJZS2YFSTBQQ5W6J", "does not describe a board"},
        {"14G7ZWYRD6Z1RV0WHE6MM", "not playable: 3 worm holes"},
        {"13ZSPRA25G6H585WFRVSAMW8ZD7VT7JHFRF", "more than 8 marbles"},
    };
    for (const auto& c : cases) {
        const PuzzleCode::DecodeResult result = PuzzleCode::Decode(c.code);
        EXPECT_FALSE(result) << c.code;
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << c.code << ": " << result.error;
        EXPECT_EQ(result.error.find('\n'), std::string::npos);
    }
}
