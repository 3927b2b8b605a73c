// The generator gives one level for one seed and one set of constraints, whatever the platform: its
// random source is pinned to the published PCG32 sequence and a few seeds to their levels.
// The browser build runs these same tests.
#include "rules/LevelGenerator.h"

#include <gtest/gtest.h>

#include <array>

#include "rules/DesignRules.h"
#include "rules/PuzzleCode.h"

namespace {

GeneratorConstraints WaterFour() {
    GeneratorConstraints want;
    want.world = ElementTypes::WATER;
    want.levelIndex = 7;
    want.marbles = 4;
    want.colours = 4;
    want.kinds = {{ItemConstants::MIRROR_STATIC, 2},
                  {ItemConstants::MIRROR_ROTATE, 2},
                  {ItemConstants::MIRROR_TERMINATE, 1}};
    want.minInteraction = 1;
    want.minTraps = 1;
    want.maxAssignments = 2;
    want.noBypass = true;
    return want;
}

std::optional<LevelData> FirstLevel(uint32_t seed) {
    LevelGenerator generator(WaterFour(), seed);
    for (int t = 0; t < 2000; ++t)
        if (const auto c = generator.Try()) return c->level;
    return std::nullopt;
}

}  // namespace

TEST(RandomSource, FollowsThePublishedSequenceAndDrawsInBounds) {
    // pcg32-demo's first numbers for seed 42, stream 54.
    RandomSource pcg(42, 54);
    for (const uint32_t want : {0xa15c02b7U, 0x7b47f409U, 0xba1d3330U, 0x83d2f293U, 0xbfa4784bU, 0xcbed606eU})
        EXPECT_EQ(pcg.Next(), want);

    RandomSource r(7);
    std::array<int, 3> seen{};
    for (int i = 0; i < 3000; ++i) {
        const int v = r.Between(-1, 1);
        ASSERT_GE(v, -1);
        ASSERT_LE(v, 1);
        ++seen[static_cast<size_t>(v + 1)];
        ASSERT_LT(r.Below(0x80000001U), 0x80000001U);  // the bound where rejection matters most
    }
    for (const int n : seen)
        EXPECT_GT(n, 800);
    EXPECT_EQ(r.Between(5, 5), 5);
    EXPECT_EQ(r.Below(0), 0U);
}

TEST(LevelGenerator, ASeedAlwaysGivesTheSameLevel) {
    // Each level as the placed form writes it, with the generator's own placement.
    const struct {
        uint32_t seed;
        const char* placed;
    } pinned[] = {{1, "11Q1B47VJ246JY37PKBPDHWDQ1V1"},
                  {2, "12H6V91E4DRKE50HJEHEDF7N4"},
                  {3, "11C65Z9E6J2ZNT9B5PH4K3HMBQ1N3"}};
    for (const auto& p : pinned) {
        const std::optional<LevelData> level = FirstLevel(p.seed);
        ASSERT_TRUE(level) << "seed " << p.seed;
        EXPECT_EQ(PuzzleCode::Decode(p.placed).level, *level) << "seed " << p.seed;
        EXPECT_EQ(level->elementType, ElementTypes::WATER);
    }
}

TEST(LevelGenerator, TheAuthoringRulesRefuseWhatTheConstraintsAlonePass) {
    // As a finale level, seed 2's first candidate has one marble that needs another where two must.
    GeneratorConstraints want = WaterFour();
    want.levelIndex = 16;
    const auto firstOf = [](const GeneratorConstraints& w) {
        LevelGenerator generator(w, 2);
        for (int t = 0; t < 2000; ++t)
            if (auto c = generator.Try()) return c;
        return std::optional<Candidate>();
    };
    const MechanicMask introduced = (1u << MechanicOfCode(ItemConstants::MIRROR_ROTATE)) |
                                    (1u << MechanicOfCode(ItemConstants::MIRROR_TERMINATE));
    const std::optional<Candidate> loose = firstOf(want);
    ASSERT_TRUE(loose);
    const std::vector<DesignFailure> broken =
        CheckLevelDesign({"loose", loose->level, loose->design}, introduced);
    ASSERT_EQ(broken.size(), 1U);
    EXPECT_EQ(broken[0].rule, "finale");

    want.designRules = true;
    want.introducedBefore = introduced;
    const std::optional<Candidate> strict = firstOf(want);
    ASSERT_TRUE(strict);
    EXPECT_NE(strict->level, loose->level);
    EXPECT_TRUE(CheckLevelDesign({"strict", strict->level, strict->design}, introduced).empty());
}
