// The stars of a solve: three on the first run without help, two after a failed run, one with the
// stored solution on the board; the best kept per level in the key-value store, the save files the same
// whatever the stars.
#include <gtest/gtest.h>

#include <vector>

#include "core/Constants.h"
#include "engine/platform/FileSystem.h"
#include "flow/GameControl.h"
#include "progress/LevelStars.h"
#include "progress/SaveLoad.h"
#include "screens/PanelPopup.h"
#include "support/GameScene.h"

namespace {
// One red marble: launched at (0, 3) it turns on the mirror at (4, 3) down into its nest at (4, 0);
// launched at (0, 5) it crosses the board into the ring.
const LevelCells LEVEL = {{{0, 3}, 411}, {{4, 3}, 100}, {{4, 0}, 1}};

std::vector<uint8_t> SavedProgress() {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(FileSystem::ReadFile(QEN::SaveLoad::PathOf("/plyr"), &bytes, nullptr));
    return bytes;
}
}  // namespace

TEST(LevelStarsScene, TheStarsSayHowTheSolveWentAndTheBestIsKept) {
    struct Case {
        const char* what;
        bool failFirst;
        bool showSolution;
        int stars;
    };
    const Case cases[] = {{"first run, no help", false, false, 3},
                          {"after a failed run", true, false, 2},
                          {"the stored solution shown", false, true, 1}};
    std::vector<uint8_t> firstProgress;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameScene scene;
        ASSERT_TRUE(scene.UseLevel(LEVEL));
        scene.Build(true);
        if (c.failFirst) {
            ASSERT_TRUE(scene.Place(ItemConstants::MARBLE_RED, {0, 5}));
            ASSERT_EQ(scene.Play().popup, "fail");
            scene.Popup().Restart();   // the placement back
            scene.Game().ResetGame();  // and cleared
            scene.Settle();
        }
        if (c.showSolution)
            scene.Game().ShowOriginalSolution();
        else
            ASSERT_TRUE(scene.Place(ItemConstants::MARBLE_RED, {0, 3}));
        const RunReport run = scene.Play();
        ASSERT_EQ(run.popup, "complete");
        EXPECT_EQ(scene.Game().LastStars(), c.stars);
        EXPECT_EQ(scene.Popup().CompleteStars(), c.stars);
        EXPECT_EQ(LevelStars::Best(ElementTypes::EARTH, 0), c.stars);
        if (firstProgress.empty())
            firstProgress = SavedProgress();
        else
            EXPECT_EQ(SavedProgress(), firstProgress) << "the stars stay out of the save files";
        // A poorer solve later keeps the best; a better one raises it.
        EXPECT_EQ(LevelStars::Record(ElementTypes::EARTH, 0, c.stars - 1), c.stars);
        EXPECT_EQ(LevelStars::Record(ElementTypes::EARTH, 0, LevelStars::MAX), LevelStars::MAX);
        EXPECT_EQ(LevelStars::Best(ElementTypes::EARTH, 0), LevelStars::MAX);
    }
}
