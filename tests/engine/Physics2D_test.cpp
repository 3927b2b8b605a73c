// The 2D point test over circle and box colliders.
#include <gtest/gtest.h>

#include "engine/Physics2D.h"
#include "support/HeadlessRuntime.h"

namespace {
enum class Shape { Circle, Box };

// One collider, placed by its object's transform and its own offset, and one world point to test
// against it.
struct PointCase {
    const char* name;
    Shape shape;
    Vec3 position;
    Vec3 scale;
    // In degrees: the rotated boxes use 90 for a quarter turn.
    float rotation;
    Vec2 offset;
    Vec2 point;
    bool hit;
};

// A collider of radius 0.5 (circle) or size 1 x 2 (box).
Collider2D* AddCollider(GameObject* o, Shape shape) {
    if (shape == Shape::Circle) return o->AddComponent<CircleCollider2D>();
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = {1, 2};
    return box;
}
}  // namespace

class OverlapPointCases : public ::testing::TestWithParam<PointCase> {};

TEST_P(OverlapPointCases, FindsTheColliderContainingThePoint) {
    // Each case has a runtime of its own, so its collider is the sole candidate for the world
    // query.
    HeadlessRuntime h;
    const PointCase& c = GetParam();
    GameObject* o = CreateObject("target");
    o->transform.localPosition = c.position;
    o->transform.localScale = c.scale;
    o->transform.localRotation = c.rotation;
    Collider2D* col = AddCollider(o, c.shape);
    col->offset = c.offset;
    // The collider is asked directly and then through the world query, and the two must agree. No
    // frame has run, so the transform and offset just set must already count.
    EXPECT_EQ(col->OverlapPoint(c.point), c.hit);
    EXPECT_EQ(Physics2D::OverlapPoint(c.point), c.hit ? col : nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, OverlapPointCases,
    ::testing::Values(
        PointCase{"CircleCentre", Shape::Circle, {1, 1, 0}, {1, 1, 1}, 0, {}, {1, 1}, true},
        PointCase{"CircleInsideEdge", Shape::Circle, {1, 1, 0}, {1, 1, 1}, 0, {}, {1.49f, 1}, true},
        PointCase{"CircleOutsideDiagonal", Shape::Circle, {0, 0, 0}, {1, 1, 1}, 0, {}, {0.4f, 0.4f}, false},
        PointCase{"CircleScaledReachesFurther", Shape::Circle, {0, 0, 0}, {3, 3, 1}, 0, {}, {1.4f, 0}, true},
        PointCase{
            "CircleScaledDownMisses", Shape::Circle, {0, 0, 0}, {0.5f, 0.5f, 1}, 0, {}, {0.3f, 0}, false},
        PointCase{
            "CircleOffsetScalesWithObject", Shape::Circle, {0, 0, 0}, {2, 2, 1}, 0, {1, 0}, {2.9f, 0}, true},
        PointCase{"CircleOffsetScaledLeavesOrigin",
                  Shape::Circle,
                  {0, 0, 0},
                  {2, 2, 1},
                  0,
                  {1, 0},
                  {0.5f, 0},
                  false},
        PointCase{"BoxInside", Shape::Box, {2, 0, 0}, {1, 1, 1}, 0, {}, {2.45f, 0.95f}, true},
        PointCase{"BoxOutsideWidth", Shape::Box, {2, 0, 0}, {1, 1, 1}, 0, {}, {2.55f, 0}, false},
        PointCase{"BoxScaled", Shape::Box, {0, 0, 0}, {2, 0.5f, 1}, 0, {}, {0.9f, 0.45f}, true},
        PointCase{"BoxScaledOutside", Shape::Box, {0, 0, 0}, {2, 0.5f, 1}, 0, {}, {0.5f, 0.6f}, false},
        PointCase{"BoxRotated", Shape::Box, {0, 0, 0}, {1, 1, 1}, 90, {}, {0.9f, 0.4f}, true},
        PointCase{"BoxRotatedOutside", Shape::Box, {0, 0, 0}, {1, 1, 1}, 90, {}, {0.4f, 0.9f}, false},
        PointCase{"BoxOffset", Shape::Box, {0, 0, 0}, {2, 2, 1}, 0, {1, 0}, {2.9f, 0}, true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(OverlapPoint, IgnoresInactiveAndDisabledCollidersAndFollowsParents) {
    HeadlessRuntime h;
    GameObject* parent = CreateObject("parent");
    parent->transform.localPosition = {5, 0, 0};
    parent->transform.localScale = {2, 2, 1};
    GameObject* under = CreateObject("under", &parent->transform);
    auto* underCol = under->AddComponent<CircleCollider2D>();
    // Lies exactly over the first circle. While both can be hit, the query returns the one created
    // first.
    GameObject* over = CreateObject("over", &parent->transform);
    auto* overCol = over->AddComponent<CircleCollider2D>();
    // Child of a scaled, moved parent: centre (5, 0), radius 1.
    EXPECT_EQ(Physics2D::OverlapPoint({5.9f, 0}), underCol);
    EXPECT_EQ(Physics2D::OverlapPoint({6.1f, 0}), nullptr);
    under->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({5.9f, 0}), overCol);
    // Switches off the collider alone, while its object stays active.
    overCol->enabled = false;
    EXPECT_EQ(Physics2D::OverlapPoint({5.9f, 0}), nullptr);
    // Enabled again so that the next miss is due to the inactive parent.
    overCol->enabled = true;
    parent->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({5.9f, 0}), nullptr);
    // Active again, so the last miss comes from Destroy alone, at once and without a frame. The
    // first circle's object is still inactive by its own flag.
    parent->SetActive(true);
    Destroy(over);
    EXPECT_EQ(Physics2D::OverlapPoint({5.9f, 0}), nullptr);
}
