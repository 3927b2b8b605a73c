// Screen <-> world and viewport -> world through the orthographic camera, on portrait and wider screens.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "support/HeadlessRuntime.h"

namespace {
// The half-width follows from the aspect ratio: 5 * 540 / 960 = 2.8125.
struct ScreenCase {
    const char* name;
    int width, height;
    float halfWidth;  // world units seen left and right of the camera at half-height 5
};

// Compares x and y only; z is left out, and the expected points are written without it.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}
}  // namespace

class CameraConversion : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(CameraConversion, MapsScreenViewportAndWorld) {
    const ScreenCase& c = GetParam();
    HeadlessRuntime h(c.width, c.height);
    GameObject* o = CreateObject("Main Camera");
    // Off the origin on both axes, so a conversion that ignored the camera position would fail.
    // With half-height 5 the view spans y from -7 to 3.
    o->transform.localPosition = {1, -2, -10};
    auto* cam = o->AddComponent<Camera>();
    cam->orthographicSize = 5;
    ASSERT_EQ(Camera::Main(), cam);
    const float w = static_cast<float>(c.width), hgt = static_cast<float>(c.height);
    EXPECT_FLOAT_EQ(cam->PixelsPerUnit(), hgt / 10.0f);

    ExpectNear(cam->ScreenToWorldPoint({w / 2, hgt / 2}), {1, -2});
    // Screen y grows downwards and world y upwards, so pixel row 0 is the upper edge, -2 + 5 = 3.
    // Viewport y grows upwards, which is why its origin below maps to -7.
    ExpectNear(cam->ScreenToWorldPoint({0, 0}), {1 - c.halfWidth, 3});  // top-left
    ExpectNear(cam->ScreenToWorldPoint({w, hgt}), {1 + c.halfWidth, -7});
    ExpectNear(cam->ViewportToWorldPoint({0, 0}), {1 - c.halfWidth, -7});  // bottom-left
    ExpectNear(cam->ViewportToWorldPoint({1, 1}), {1 + c.halfWidth, 3});
    // Three quarters of the way up a view 10 units high: -7 + 7.5 = 0.5.
    ExpectNear(cam->ViewportToWorldPoint({0.5f, 0.75f}), {1, 0.5f});

    // The point is one unit right of and one above the camera. At 540x960 a unit is 96 pixels, so
    // it lands on (366, 384); converting back must return the same point.
    const Vec2 s = cam->WorldToScreenPoint({2, -1, 0});
    EXPECT_NEAR(s.x, w / 2 + hgt / 10, 1e-3f);
    EXPECT_NEAR(s.y, hgt / 2 - hgt / 10, 1e-3f);
    ExpectNear(cam->ScreenToWorldPoint(s), {2, -1});

    // Changing the size on the live camera must affect the next conversion with no frame in
    // between. The upper edge moves to -2 + 2.5 = 0.5.
    cam->orthographicSize = 2.5f;  // zoomed in twice
    ExpectNear(cam->ScreenToWorldPoint({0, 0}), {1 - c.halfWidth / 2, 0.5f});
}

// The lambda names each case after its screen, so a failure tells which one broke.
INSTANTIATE_TEST_SUITE_P(Screens, CameraConversion,
                         ::testing::Values(ScreenCase{"Portrait540x960", 540, 960, 2.8125f},
                                           ScreenCase{"Tall540x1170", 540, 1170, 2700.0f / 1170.0f},
                                           ScreenCase{"Wide768x1024", 768, 1024, 3.75f}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(CameraMain, IsTheFirstActiveCamera) {
    HeadlessRuntime h;
    EXPECT_EQ(Camera::Main(), nullptr);
    GameObject* a = CreateObject("a");
    auto* first = a->AddComponent<Camera>();
    auto* second = CreateObject("b")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), first);
    // Deactivating the object is enough to pass the role on; the camera component itself is
    // neither removed nor destroyed.
    a->SetActive(false);
    EXPECT_EQ(Camera::Main(), second);
}
