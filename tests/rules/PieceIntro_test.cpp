#include "rules/PieceIntro.h"

#include <gtest/gtest.h>

#include "TestLevels.h"

using namespace ItemConstants;

namespace {
LevelData LevelWith(std::initializer_list<std::pair<BoardIndex, int>> cells) {
    LevelData level;
    for (const auto& [c, v] : cells)
        level.SetValueAt(c.x, c.y, v);
    return level;
}
}  // namespace

// A piece is introduced by the first level of the world, in level order, whose board holds it, in
// either orientation and wherever it stands.
TEST(PieceIntro, EachPieceIsIntroducedByTheFirstLevelThatHoldsIt) {
    const std::vector<LevelData> world = {
        LevelWith({{{3, 3}, 100}, {{0, 3}, 441}, {{3, 0}, 4}}),
        LevelWith({{{3, 3}, 111}, {{5, 5}, WORMHOLE}, {{6, 2}, WORMHOLE}, {{2, 2}, 101}}),
        LevelWith({{{4, 4}, 110}, {{2, 6}, 120}, {{0, 5}, 131}}),  // a push mirror on the ring counts
        LevelWith({{{4, 4}, 140}, {{4, 5}, 120}}),
        LevelWith({{{4, 4}, 155}}),  // a value that builds nothing
    };
    const std::vector<std::vector<int>> introduced = {{MIRROR_STATIC},
                                                      {MIRROR_ROTATE, WORMHOLE},
                                                      {MIRROR_TERMINATE, MIRROR_MOVE},
                                                      {MIRROR_TRANSPARENT},
                                                      {}};
    for (size_t i = 0; i < world.size(); ++i)
        EXPECT_EQ(PiecesIntroducedAt(world, static_cast<int>(i)), introduced[i]) << "level " << i;
    EXPECT_TRUE(PiecesIntroducedAt(world, -1).empty());
    EXPECT_TRUE(PiecesIntroducedAt(world, 5).empty());
}
