// Where UI rects land on screen: anchors, pivots, stretching, scaled parents, and the canvas scale on
// screens of several shapes.
#include <gtest/gtest.h>

#include <optional>

#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "support/HeadlessRuntime.h"

namespace {
// Filled by position in the cases below, so reordering these fields would silently change every
// case. Left at its defaults it is a centred 100 x 100 rect.
struct Layout {
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f}, position, size{100, 100};
};

// Writes all five values, so nothing of the component's own defaults reaches the expected rect.
void Apply(UIRect* r, const Layout& l) {
    r->anchorMin = l.anchorMin;
    r->anchorMax = l.anchorMax;
    r->pivot = l.pivot;
    r->anchoredPosition = l.position;
    r->sizeDelta = l.size;
}

// Compares within a thousandth of a pixel, since the canvas and parent scales multiply in floating
// point.
void ExpectRect(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.w, expected.w, 1e-3f);
    EXPECT_NEAR(actual.h, expected.h, 1e-3f);
}

struct RectCase {
    const char* name;
    Layout layout;
    // Empty and 1.0f are different cases: with no value the element hangs directly from the
    // canvas, while 1.0f still puts the parent between them.
    std::optional<float> parentScale;  // set: the element sits in a centred 200 x 100 parent of this scale
    Rect screen;                       // at 540 x 960: canvas 1080 x 1920 units, 0.5 px a unit
};

const Layout CENTRED_200x100{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100}};
// Anchored to all four corners with a size of zero, so the element takes exactly its parent's
// rect.
const Layout STRETCH{{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}};
}  // namespace

class UIRectScreen : public ::testing::TestWithParam<RectCase> {};

// No frame runs before ScreenRect() is read, so it has to answer from the fields as they stand.
// Canvas y grows upwards and screen y downwards: in TopLeftPivot the offset (20, -40) from the top
// left corner lands at pixel (10, 20).
TEST_P(UIRectScreen, LandsWhereAnchorsPivotAndScaleSay) {
    HeadlessRuntime h;
    GameObject* canvas = CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    Transform* parent = &canvas->transform;
    if (GetParam().parentScale) {
        GameObject* p = CreateObject("Parent", parent);
        Apply(p->AddComponent<UIRect>(), CENTRED_200x100);
        // The parent grows about its centred pivot. At scale 2 its 100 x 50 px become 200 x 100
        // around (270, 480), which puts its top left corner at (170, 430).
        p->transform.localScale = {*GetParam().parentScale, *GetParam().parentScale, 1};
        parent = &p->transform;
    }
    GameObject* o = CreateObject("Element", parent);
    auto* r = o->AddComponent<UIRect>();
    Apply(r, GetParam().layout);
    ExpectRect(r->ScreenRect(), GetParam().screen);
    // With a parent in between, the canvas is two levels up and must still be found.
    EXPECT_EQ(r->GetCanvas(), canvas->GetComponent<Canvas>());
}

// Sizes are added to the anchored span: StretchWithInset has 1080 - 80 = 1000 units, or 500 px,
// leaving 20 px on each side. An element in a scaled parent takes on its scale: in
// CornerOfParentScaledHalf 20 units become 20 * 0.5 * 0.5 = 5 px, set on the parent's bottom left
// corner at (245, 492.5), so the top is at 487.5.
INSTANTIATE_TEST_SUITE_P(
    Layouts, UIRectScreen,
    ::testing::Values(
        RectCase{"Centred", CENTRED_200x100, {}, {220, 455, 100, 50}},
        RectCase{"TopLeftPivot", {{0, 1}, {0, 1}, {0, 1}, {20, -40}, {300, 200}}, {}, {10, 20, 150, 100}},
        RectCase{"BottomRightAnchorCentrePivot",
                 {{1, 0}, {1, 0}, {0.5f, 0.5f}, {-100, 100}, {100, 100}},
                 {},
                 {465, 885, 50, 50}},
        RectCase{"StretchWithInset", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-80, -80}}, {}, {20, 20, 500, 920}},
        RectCase{"TopBar", {{0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 150}}, {}, {0, 0, 540, 75}},
        RectCase{"StretchInUnscaledParent", STRETCH, 1.0f, {220, 455, 100, 50}},
        RectCase{"StretchInParentScaledTwice", STRETCH, 2.0f, {170, 430, 200, 100}},
        RectCase{
            "CornerOfParentScaledTwice", {{1, 1}, {1, 1}, {1, 1}, {}, {20, 20}}, 2.0f, {350, 430, 20, 20}},
        RectCase{
            "CornerOfParentScaledHalf", {{0, 0}, {0, 0}, {0, 0}, {}, {20, 20}}, 0.5f, {245, 487.5f, 5, 5}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A plain TEST may share the name of the fixture above, because the parameterized cases register
// under the prefix "Layouts/".
TEST(UIRectScreen, ElementScaledAboutItsPivot) {
    HeadlessRuntime h;
    GameObject* canvas = CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* o = CreateObject("Element", &canvas->transform);
    Apply(o->AddComponent<UIRect>(), {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100}});
    // 200 x 100 units become 100 x 50 px, then 150 x 75 with this scale. The bottom stays at 910,
    // so the top moves up to 835.
    o->transform.localScale = {1.5f, 1.5f, 1};
    // Bottom-left pivot at canvas (100, 100) = screen (50, 910) stays put.
    ExpectRect(o->GetComponent<UIRect>()->ScreenRect(), {50, 835, 150, 75});
}

namespace {
struct CanvasCase {
    const char* name;
    int width, height;
    float scale;
    Vec2 size;  // canvas units
};
}  // namespace

class CanvasScale : public ::testing::TestWithParam<CanvasCase> {};

// The scale is the smaller of width / 1080 and height / 1920, and the canvas size is the screen
// divided by it. At 768 x 1024 these are 0.711 and 0.533, so 0.533 holds and the canvas is 1440 x
// 1920 units, wider than the reference.
TEST_P(CanvasScale, FitsTheReferenceInsideTheScreen) {
    const CanvasCase& c = GetParam();
    HeadlessRuntime h(c.width, c.height);
    GameObject* canvasObject = CreateObject("Canvas");
    auto* canvas = canvasObject->AddComponent<Canvas>();
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f);
    EXPECT_NEAR(canvas->Size().x, c.size.x, 1e-2f);
    EXPECT_NEAR(canvas->Size().y, c.size.y, 1e-2f);
    // A full-width bar on the bottom edge stays on the bottom edge, centred, at the canvas scale.
    GameObject* bar = CreateObject("Bar", &canvasObject->transform);
    auto* r = bar->AddComponent<UIRect>();
    // The expected rect needs this point to be the pivot as well as the anchor: with a centred
    // pivot half the bar would fall below the screen.
    r->Place({0.5f, 0}, {}, {1080, 100});
    const float w = static_cast<float>(c.width), hgt = static_cast<float>(c.height);
    // At 768 x 1024 the bar is 576 px wide, which leaves 96 px free on either side.
    ExpectRect(r->ScreenRect(),
               {(w - 1080 * c.scale) / 2, hgt - 100 * c.scale, 1080 * c.scale, 100 * c.scale});
}

INSTANTIATE_TEST_SUITE_P(Aspects, CanvasScale,
                         ::testing::Values(CanvasCase{"Aspect9x16", 540, 960, 0.5f, {1080, 1920}},
                                           CanvasCase{"Aspect9x19_5", 1080, 2340, 1.0f, {1080, 2340}},
                                           CanvasCase{
                                               "Aspect3x4", 768, 1024, 1024.0f / 1920.0f, {1440, 1920}}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });
