// The pictures the build baked are the ones the generators draw today: the splash from the pack and
// the splash drawn afresh are the same pixels (a stale pack would show old art).
#include <gtest/gtest.h>

#include <SDL.h>

#include "content/GameSetup.h"
#include "engine/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "support/HeadlessRuntime.h"

namespace {
std::vector<uint8_t> Pixels(Runtime& rt) {
    const Vec2 size = rt.ScreenSize();
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
    SDL_RenderReadPixels(rt.GetBackend().Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), w * 4);
    return out;
}
}  // namespace

TEST(BakedPictures, TheSplashFromThePackEqualsTheSplashDrawnAfresh) {
    HeadlessRuntime headless;
    Runtime& rt = headless.runtime();
    ASSERT_GT(rt.Renderer().Pictures().Size(), 0u) << "the build bakes the launch pictures";
    std::string error;
    rt.LoadScene(GameSetup::Register(rt, GameLaunch{}, &error));
    headless.Frames(30);  // past the reveal
    rt.Renderer().Render();
    const std::vector<uint8_t> baked = Pixels(rt);
    rt.Renderer().Pictures().Close();
    rt.Renderer().ClearCache();
    rt.Renderer().Render();
    EXPECT_TRUE(Pixels(rt) == baked);
}
