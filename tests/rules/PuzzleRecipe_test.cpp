// The week of daily puzzles: dates read and count as the calendar does, the week runs from gentle to
// hard, and seven dates are pinned to their puzzles and codes (tests/web/links.js checks the same codes in
// the browser).
#include "rules/PuzzleRecipe.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "rules/DesignRules.h"
#include "rules/PuzzleCode.h"

using namespace PuzzleRecipe;

TEST(PuzzleRecipe, DatesReadAsTheCalendarHasThem) {
    EXPECT_EQ(DayNumber({1970, 1, 1}), 0);
    EXPECT_EQ(DayNumber({2000, 3, 1}), 11017);
    EXPECT_EQ(FromDayNumber(DayNumber({2024, 2, 29})), (Date{2024, 2, 29}));
    for (const char* bad :
         {"2023-02-29", "2027-04-31", "2027-13-01", "1999-12-31", "2027-1-05", "2027/01/05", ""})
        EXPECT_FALSE(ParseDate(bad)) << bad;
    ASSERT_TRUE(ParseDate("2024-02-29"));
    EXPECT_EQ(FormatDate(*ParseDate("2027-01-04")), "2027-01-04");
}

TEST(PuzzleRecipe, SevenDaysArePinnedToTheirPuzzles) {
    const struct {
        const char* day;
        Difficulty difficulty;
        const char* placed;  // the level with the generator's own placement
        const char* code;    // what the game shares
    } week[] = {
        {"2027-01-04", Difficulty::EASY, "1MJGRKM4G7SE5MRSN7JBG8M3B6", "246GJZCPWT4ARE65MSMASD"},  // Monday
        {"2027-01-05", Difficulty::EASY, "1JKSPW65ZH9TE0SF6P0K6WQ", "26B98MFKA4DJ75V4FF9"},
        {"2027-01-06", Difficulty::NORMAL, "14MDYC3XE6EXT1GTSG393JPH643BT", "26VNC0TFFX4E38RGMV4MASX"},
        {"2027-01-07", Difficulty::NORMAL, "14GADGRYQ002JDDN4E8N4TNYJ2TWA", "2C9T4W6B4RXSBYR7M760VFV"},
        {"2027-01-08", Difficulty::NORMAL, "1Z9KG0MV9E1N8MSFV4B202RC0FK4RS1DQ",
         "2F63QBT1KPZS1WHHG6AD7JH2XD58"},
        {"2027-01-09", Difficulty::HARD, "1HE5BYHM4VKGCGVN3K87E03JYWK0EZJE5", "29DX5G3PP1BP1RV3KFY0BC37HK"},
        {"2027-01-10", Difficulty::HARD, "1SADHV7AF8P9PBB1WCPANGZVFKTCNDY0RZF",
         "23HT15AP58NQF4F8XGSXZNZVVS78"},  // Sunday
    };
    for (const auto& d : week) {
        const Daily daily = DailyOf(*ParseDate(d.day));
        EXPECT_EQ(daily.difficulty, d.difficulty) << d.day;
        const std::optional<LevelData> level = Make(daily.world, daily.difficulty, daily.seed);
        ASSERT_TRUE(level) << d.day;
        EXPECT_EQ(PuzzleCode::Decode(d.placed).level, *level) << d.day;
        EXPECT_EQ(PuzzleCode::Encode(*level), d.code) << d.day;
        EXPECT_TRUE(CheckLevelDesign({d.day, *level, MeasureDesign(*level)},
                                     Constraints(daily.world, daily.difficulty).introducedBefore)
                        .empty())
            << d.day;
    }
    EXPECT_FALSE(Make(ElementTypes::EARTH, Difficulty::EASY, 1));
}

TEST(PuzzleRecipe, ThePuzzlesFollowTheMechanicsThePackagedLevelsBrought) {
    // The puzzles are judged as a level of their world at the recipe's index, after the mechanics the
    // world's packaged levels before it brought, as check --design reads them from the files.
    for (const ElementTypes world : {ElementTypes::WATER, ElementTypes::AIR, ElementTypes::FIRE}) {
        for (const Difficulty difficulty : {Difficulty::EASY, Difficulty::NORMAL, Difficulty::HARD}) {
            const GeneratorConstraints want = Constraints(world, difficulty);
            EXPECT_TRUE(want.designRules);
            MechanicMask brought = 0;
            for (int i = 0; i < want.levelIndex; ++i) {
                const LevelLoadResult loaded = LoadLevelResource(
                    std::filesystem::path(MARBLE_SOURCE_DIR) / "assets", LevelResourcePath(world, i));
                ASSERT_TRUE(loaded) << loaded.error;
                brought |= MechanicsOnBoard(*loaded.level);
            }
            EXPECT_EQ(want.introducedBefore, MechanicsBeyondBase(brought)) << ElementName(world);
        }
    }
}
