// Translucent rectangles on the software renderer: every pixel they cover is blended once, whatever
// path draws them, and nothing outside them changes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "support/HeadlessRuntime.h"

namespace {
constexpr int W = 540, H = 960;
constexpr int BACK = 200;  // the camera's grey

// 1 when pixel (x, y) lies under a rectangle blending black at half alpha, 0 when not, -1 when neither
// colour is there.
int Darkened(const std::vector<uint8_t>& rgba, int x, int y) {
    const int v = rgba[(static_cast<size_t>(y) * W + x) * 4];
    if (std::abs(v - BACK) <= 1) return 0;
    if (std::abs(v - BACK * 127 / 255) <= 1) return 1;

    return -1;
}
}  // namespace

TEST(TranslucentFill, BlendsEveryPixelItCoversOnce) {
    HeadlessRuntime headless(W, H);
    CreateObject("Camera")->AddComponent<Camera>()->backgroundColor =
        Color{BACK / 255.0f, BACK / 255.0f, BACK / 255.0f, 1};
    GameObject* canvas = CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    // The whole screen's width and past a band's height (the fast path tiles), then a rectangle on
    // half pixels (the general one). Canvas units are two pixels.
    struct Piece {
        Vec2 offset, size;
        int x0, y0, x1, y1;  // screen pixels surely inside
    };
    const Piece pieces[] = {{{0, 600}, {1080, 300}, 0, 105, W, 255},
                            {{101, -301}, {301, 201}, 250, 585, 390, 676}};
    for (const Piece& p : pieces) {
        GameObject* o = CreateObject("Shade", &canvas->transform);
        o->AddComponent<UIRect>()->Place({0.5f, 0.5f}, p.offset, p.size);
        o->AddComponent<Image>()->color = Color{0, 0, 0, 0.5f};
    }
    headless.Frames(1);
    headless.runtime().Renderer().Render();
    const std::vector<uint8_t> px = headless.Pixels();
    for (const Piece& p : pieces)
        for (int y = p.y0; y < p.y1; ++y)
            for (int x = p.x0; x < p.x1; ++x)
                ASSERT_EQ(Darkened(px, x, y), 1) << "at " << x << ", " << y;
    // Around the first, the camera's colour untouched; a rectangle blended twice would show a third shade.
    for (int x = 0; x < W; ++x) {
        EXPECT_EQ(Darkened(px, x, 100), 0) << x;
        EXPECT_EQ(Darkened(px, x, 260), 0) << x;
    }
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; x += 7)
            ASSERT_GE(Darkened(px, x, y), 0) << "at " << x << ", " << y;
}

TEST(TranslucentFill, ManyColoursInOneFrameEachBlendTheirOwn) {
    // More colours than the renderer keeps bands for: the ones made earlier in the frame are dropped
    // while their copies wait to be drawn.
    HeadlessRuntime headless(W, H);
    CreateObject("Camera")->AddComponent<Camera>()->backgroundColor = Color::Black();
    GameObject* canvas = CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    constexpr int STRIPS = 40, STRIP_UNITS = 48;  // 24 pixels each, from the top
    for (int i = 0; i < STRIPS; ++i) {
        GameObject* o = CreateObject("Strip", &canvas->transform);
        o->AddComponent<UIRect>()->Place({0.5f, 1}, {0, -STRIP_UNITS * (i + 0.5f)}, {1080, STRIP_UNITS});
        o->AddComponent<Image>()->color = Color{(100 + 3 * i) / 255.0f, 1, 1, 0.5f};
    }
    headless.Frames(1);
    headless.runtime().Renderer().Render();
    const std::vector<uint8_t> px = headless.Pixels();
    for (int i = 0; i < STRIPS; ++i) {
        const int y = i * 24 + 12, red = px[(static_cast<size_t>(y) * W + W / 2) * 4];
        EXPECT_NEAR(red, (100 + 3 * i) / 2, 1) << "strip " << i;
    }
}
