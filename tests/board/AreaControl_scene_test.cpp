// The board model's own steps in the game screen, beyond what a drag exercises: the row's shuffle stays
// within the eight slots whatever the level counts.
#include <gtest/gtest.h>

#include "board/AreaControl.h"
#include "board/InputControl.h"
#include "board/LevelLoader.h"
#include "board/Marble.h"
#include "support/GameScene.h"

// No level file may hold a ninth marble, but a record made elsewhere can: it gets no object and no slot,
// and the shuffle must not swap into the slot after the last.
TEST(AreaControlScene, TheShuffleStaysWithinTheRowWhenTheLevelCountsNineMarbles) {
    GameScene scene;
    LevelData level;
    for (int y = 1; y <= 8; ++y)
        level.SetValueAt(0, y, 400 + 10 * (1 + (y - 1) % 7) + y);  // 411, 422, ..., 478
    level.SetValueAt(9, 4, 419);                                   // the ninth
    level.SetValueAt(3, 3, 21);
    level.SetValueAt(6, 6, 21);
    for (const bool isFirstCreate : {false, true, false, true}) {
        SCOPED_TRACE(isFirstCreate ? "first build" : "rebuild");
        LevelLoader::Instance()->UseLevel(level);
        scene.Build(isFirstCreate);
        const AreaControl& area = scene.Area();
        EXPECT_EQ(area.TOTAL_MARBLE, 9);
        for (int slot = 0; slot < AreaConstants::MARBLE_AREA_LENGHT; ++slot) {
            GameObject* o = area.MARBLE_AREA_ITEMS[static_cast<size_t>(slot)].OBJECT.Get();
            ASSERT_NE(o, nullptr) << "slot " << slot;
            EXPECT_EQ(o->GetComponent<Marble>()->MarbleAreaIndex, slot);
            EXPECT_EQ(area.MARBLE_AREA_ITEMS[static_cast<size_t>(slot)].VALUE,
                      o->GetComponent<Marble>()->MARBLE_INDEX);
            EXPECT_TRUE(Near(o->transform.Position(), scene.SlotCentre(slot))) << "slot " << slot;
        }
        ASSERT_EQ(area.WORM_HOLES.size(), 2u);
        EXPECT_EQ(area.WORM_HOLES[0].INDEX, (BoardIndex{6, 6}));
        EXPECT_EQ(area.WORM_HOLES[1].INDEX, (BoardIndex{3, 3}));
        EXPECT_FALSE(scene.Input().IsDisable) << "input comes back after the build";
    }
}
