// The renderer repaints only where a frame differs from the last one drawn. Every frame of a stretch
// of real play is drawn that way and then again in full: the two pictures must be the same pixels.
#include <gtest/gtest.h>

#include <vector>

#include "board/LevelLoader.h"
#include "content/GameSetup.h"
#include "core/Enums.h"
#include "engine/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "rules/Simulator.h"
#include "support/GameScene.h"
#include "support/HeadlessRuntime.h"

namespace {

// Counts the frames that were repainted in part, so a test sees that the partial path was taken.
struct RedrawCheck {
    int partialFrames = 0;
    int fullFrames = 0;
    int frames = 0;

    ::testing::AssertionResult Frame(HeadlessRuntime& headless) {
        Runtime& rt = headless.runtime();
        RenderSystem& r = rt.Renderer();
        const Vec2 size = rt.ScreenSize();
        const long all = static_cast<long>(size.x) * static_cast<long>(size.y);
        r.Build();
        r.Draw();
        const long repainted = r.LastRepaintedPixels();
        const std::vector<uint8_t> partial = headless.Pixels();
        r.SetPartialRedraw(false);
        r.Draw();
        r.SetPartialRedraw(true);
        const std::vector<uint8_t> full = headless.Pixels();
        ++frames;
        if (repainted > 0 && repainted < all) ++partialFrames;
        if (repainted == all) ++fullFrames;
        if (partial == full) return ::testing::AssertionSuccess();
        size_t at = 0;
        while (partial[at] == full[at])
            ++at;
        const int x = static_cast<int>(at / 4 % static_cast<size_t>(size.x)),
                  y = static_cast<int>(at / 4 / static_cast<size_t>(size.x));
        return ::testing::AssertionFailure()
               << "frame " << frames << ": the partial repaint differs at (" << x << ", " << y << ")";
    }
};
}  // namespace

TEST(PartialRedraw, MenusFromLaunchMatchFullRepaints) {
    HeadlessRuntime headless;
    Runtime& rt = headless.runtime();
    std::string error;
    rt.LoadScene(GameSetup::Register(rt, GameLaunch{}, &error));
    RedrawCheck check;
    // The splash (a pulsing glow, the reveal), its fade to the home menu, the home menu's overlay,
    // and the walk to the element selection.
    for (int i = 0; i < 220; ++i) {
        headless.Frames(1);
        ASSERT_TRUE(check.Frame(headless));
    }
    ASSERT_TRUE(headless.Click("PanelMenuHome.MenuSelectElementShow"));
    for (int i = 0; i < 90; ++i) {
        headless.Frames(1);
        ASSERT_TRUE(check.Frame(headless));
    }
    EXPECT_EQ(rt.ActiveSceneIndex(), SceneIndex::MENU_SELECT_ELEMENT);
    EXPECT_GT(check.partialFrames, 10);
    EXPECT_LT(check.fullFrames, check.frames / 2)
        << "most menu frames change a part of the screen, or nothing";
}

TEST(PartialRedraw, ARunningLevelMatchesFullRepaints) {
    GameScene scene;
    ASSERT_TRUE(scene.UsePackagedLevel(ElementTypes::AIR, 12));  // pushed and turning mirrors
    scene.Build(false);
    ASSERT_TRUE(scene.PlaceAll(PlacementFromSolution(CreateOriginalSolution(scene.CurrentLevel()))));
    ASSERT_TRUE(scene.PressPlay());
    RedrawCheck check;
    for (int i = 0; i < 900; ++i) {
        scene.Frames(1);
        ASSERT_TRUE(check.Frame(scene.Headless()));
    }
    EXPECT_GT(check.partialFrames, check.frames / 2) << "a run moves a few pieces at a time";
}
