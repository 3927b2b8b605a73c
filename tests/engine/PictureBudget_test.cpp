// A frame's time for new pictures: once it is spent, the frame's further new pictures wait for the
// next frames (and say so), while cached ones still come; without a budget every picture comes at once.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "support/HeadlessRuntime.h"

TEST(PictureBudget, SpentBudgetLeavesFurtherPicturesToLaterFrames) {
    HeadlessRuntime headless;
    TextureCache cache(headless.runtime().GetBackend());
    int drawn = 0;
    const auto slow = [&drawn](int w, int h) {
        ++drawn;
        SDL_Delay(3);  // surely past the budget below
        return Pixmap::Blank(w, h);
    };
    const Sprite a = MakeSprite("a", {1, 1}, slow), b = MakeSprite("b", {1, 1}, slow);

    cache.SetDrawBudget(1);
    cache.SetFrame(1);
    EXPECT_NE(cache.SpriteTexture(a, 8, 8), nullptr);  // the first picture of a frame always comes
    EXPECT_EQ(cache.SpriteTexture(b, 8, 8), nullptr);
    EXPECT_TRUE(cache.Deferred());
    cache.SetFrame(2);
    EXPECT_FALSE(cache.Deferred());
    EXPECT_NE(cache.SpriteTexture(a, 8, 8), nullptr);  // cached: costs nothing of the budget
    EXPECT_NE(cache.SpriteTexture(b, 8, 8), nullptr);
    EXPECT_FALSE(cache.Deferred());
    EXPECT_EQ(drawn, 2);

    cache.SetDrawBudget(0);
    cache.SetFrame(3);
    EXPECT_NE(cache.SpriteTexture(a, 16, 16), nullptr);
    EXPECT_NE(cache.SpriteTexture(b, 16, 16), nullptr);
    EXPECT_FALSE(cache.Deferred());
    EXPECT_EQ(drawn, 4);
}
