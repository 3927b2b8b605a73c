// A frame's time for new pictures: once it is spent, the frame's further new pictures wait for the
// next frames (and say so), while cached ones still come; without a budget every picture comes at once.
// A banded picture is drawn a band a frame within the budget and comes only whole; text waits like any
// picture, in its own place. The cache keeps two screenfuls of the largest screen it has drawn for.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/backend/Backend.h"
#include "engine/platform/Platform.h"
#include "engine/render/Raster.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLayout.h"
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

namespace {
// The headless backend's renderer behind a screen size the test sets, as a window turned or resized.
class TurnedBackend : public Backend {
public:
    explicit TurnedBackend(Backend& headless) : inner(headless) {}
    bool Init(const BackendConfig&, std::string*) override { return true; }
    void PollEvents(InputState&) override {}
    SDL_Renderer* Renderer() override { return inner.Renderer(); }
    Vec2 OutputSize() const override { return size; }
    bool IsHeadless() const override { return true; }
    void Present() override {}
    AudioDevice& Audio() override { return inner.Audio(); }
    void WaitForNextFrame(double, bool) override {}
    bool OpenURL(const std::string&) override { return true; }
    Vec2 size;

private:
    Backend& inner;
};
}  // namespace

// A phone turned sideways has a smaller screen for a moment; upright again, its pictures are still there.
TEST(PictureBudget, ASmallerScreenForAMomentKeepsTheLargerScreensPictures) {
    HeadlessRuntime headless;
    TurnedBackend backend(headless.runtime().GetBackend());
    TextureCache cache(backend);
    int drawn = 0;
    const auto draw = [&drawn](int w, int h) {
        ++drawn;
        return Pixmap::Blank(w, h);
    };
    std::vector<Sprite> upright, sideways;
    for (int i = 0; i < 5; ++i) {
        upright.push_back(MakeSprite("upright" + std::to_string(i), {1, 1}, draw));
        sideways.push_back(MakeSprite("sideways" + std::to_string(i), {1, 1}, draw));
    }
    uint64_t frame = 0;
    const auto show = [&](const std::vector<Sprite>& sprites, int side) {
        cache.SetFrame(++frame);
        for (const Sprite& s : sprites)
            ASSERT_NE(cache.SpriteTexture(s, side, side), nullptr);
        cache.Evict();
    };
    backend.size = {1000, 2000};  // a budget of 16 MB: the five upright pictures (12.8 MB) fit
    show(upright, 800);
    backend.size = {500, 1000};  // 4 MB of its own
    for (int i = 0; i < 4; ++i)
        show(sideways, 400);
    backend.size = {1000, 2000};
    drawn = 0;
    show(upright, 800);
    EXPECT_EQ(drawn, 0);
}

// Text is pictures too: a frame that spent its budget leaves a label's runs, and a new fit, to the next
// frame; runs whose pictures wait keep the place they will take.
TEST(PictureBudget, TextWaitsForTheNextFrameInItsOwnPlace) {
    HeadlessRuntime headless;
    TextureCache cache(headless.runtime().GetBackend());
    TextLayout text(cache, Platform::AssetDir() + "/fonts/");
    const Sprite slow = MakeSprite("slow", {1, 1}, [](int w, int h) {
        SDL_Delay(3);  // surely past the budget below
        return Pixmap::Blank(w, h);
    });
    TextStyle style;
    style.px = 40;
    style.outline = Color{0, 0, 0, 0.5f};
    const std::string title = "MARBLE <color=#ffcc00>ELEMENTS</color>";
    const Rect box{0, 0, 600, 100};
    TextureCache measuring(headless.runtime().GetBackend());
    TextLayout unlimited(measuring, Platform::AssetDir() + "/fonts/");
    const Rect whole = unlimited.Bounds(title, box, style);
    const auto wholePlaced = unlimited.Layout(title, box, style);
    ASSERT_EQ(wholePlaced.size(), 2u);  // one run per colour
    cache.SetDrawBudget(1);
    const auto spendTheBudget = [&](uint64_t frame) {
        cache.SetFrame(frame);
        ASSERT_NE(cache.SpriteTexture(slow, static_cast<int>(frame), 8), nullptr);
    };

    spendTheBudget(1);
    EXPECT_TRUE(text.Layout(title, box, style).empty());
    EXPECT_TRUE(cache.Deferred());
    const Rect waiting = text.Bounds(title, box, style);
    EXPECT_EQ(waiting.x, whole.x);
    EXPECT_EQ(waiting.w, whole.w);
    EXPECT_EQ(waiting.h, whole.h);
    // The runs come in the next frames, as the budget allows (a run may take it all on a slow machine).
    uint64_t frame = 1;
    std::vector<TextLayout::Placed> placed;
    while (placed.size() < 2 && frame < 10) {
        cache.SetFrame(++frame);
        placed = text.Layout(title, box, style);
    }
    ASSERT_EQ(placed.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(placed[i].x, wholePlaced[i].x);
        EXPECT_EQ(placed[i].y, wholePlaced[i].y);
    }

    // Too wide for its box: not even fitted in a frame without budget left.
    TextStyle fitted = style;
    fitted.fit = true;
    const Rect narrow{0, 0, 120, 100};
    spendTheBudget(++frame);
    EXPECT_TRUE(text.Layout(title, narrow, fitted).empty());
    EXPECT_TRUE(cache.Deferred());
    const uint64_t waited = frame;
    while (text.Layout(title, narrow, fitted).size() < 2 && frame < waited + 8)
        cache.SetFrame(++frame);  // the fit, then the runs' pictures, as the budget allows
    EXPECT_LT(frame, waited + 8);
    spendTheBudget(++frame);  // fitted and drawn once: it costs no frame anything again
    EXPECT_EQ(text.Layout(title, narrow, fitted).size(), 2u);
    EXPECT_FALSE(cache.Deferred());
}
