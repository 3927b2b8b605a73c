// The pictures the build baked are the ones the generators draw today: the splash from the pack and
// the splash drawn afresh are the same pixels (a stale pack would show old art).
#include <gtest/gtest.h>

#include "content/GameSetup.h"
#include "engine/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "support/HeadlessRuntime.h"

TEST(BakedPictures, TheSplashFromThePackEqualsTheSplashDrawnAfresh) {
    HeadlessRuntime headless;
    Runtime& rt = headless.runtime();
    ASSERT_GT(rt.Renderer().Pictures().Size(), 0u) << "the build bakes the launch pictures";
    std::string error;
    rt.LoadScene(GameSetup::Register(rt, GameLaunch{}, &error));
    headless.Frames(30);  // past the reveal
    rt.Renderer().Render();
    const std::vector<uint8_t> baked = headless.Pixels();
    rt.Renderer().Pictures().Close();
    rt.Renderer().ClearCache();
    rt.Renderer().Render();
    EXPECT_TRUE(headless.Pixels() == baked);
}
