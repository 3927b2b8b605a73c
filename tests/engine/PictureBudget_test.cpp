// A frame's time for new pictures: once it is spent, the frame's further new pictures wait for the
// next frames (and say so), while cached ones still come; without a budget every picture comes at once.
// A banded picture is drawn a band a frame within the budget and comes only whole.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/render/Raster.h"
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

TEST(PictureBudget, BandedPictureTakesABandAFrameAndComesOnlyWhole) {
    HeadlessRuntime headless;
    TextureCache cache(headless.runtime().GetBackend());
    int bands = 0;
    const Sprite s = MakeBandedSprite("banded", {1, 1}, [&bands](int w, int h) {
        return BandedPicture{w, h, 1, 4, [&bands](Raster& r) {
                                 ++bands;
                                 SDL_Delay(3);  // a band spends the budget below
                                 r.Fill(Sdf::Circle{{4, 8}, 3}, Color::White());
                             }};
    });

    cache.SetDrawBudget(1);
    const TextureEntry* e = nullptr;
    uint64_t frame = 0;
    while (!e && frame < 20) {
        cache.SetFrame(++frame);
        const int before = bands;
        e = cache.SpriteTexture(s, 8, 16);
        EXPECT_LE(bands - before, 1) << "frame " << frame;
        EXPECT_EQ(cache.Deferred(), e == nullptr) << "frame " << frame;
    }
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->w, 8);
    EXPECT_EQ(e->h, 16);
    EXPECT_EQ(bands, 4);   // 16 rows in bands of 4, each drawn once
    EXPECT_EQ(frame, 5u);  // the last band spent its frame: finished in the next

    cache.SetDrawBudget(0);
    cache.SetFrame(++frame);
    EXPECT_NE(cache.SpriteTexture(s, 8, 8), nullptr);
    EXPECT_EQ(bands, 6);
}
