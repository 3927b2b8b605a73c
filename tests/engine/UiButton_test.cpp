// Pointer handling of UI buttons: what counts as a click, and which raycast target catches a press.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "support/HeadlessRuntime.h"

namespace {
// At 540 x 960 the canvas is 1080 x 1920 units at 0.5 px a unit; a 200 x 100 rect at its centre covers
// screen x 220..320, y 455..505.
constexpr Vec2 INSIDE{270, 480};
// Left of the button and above it, with no other panel there to catch the pointer.
constexpr Vec2 OUTSIDE{100, 100};

// Canvases default to order 0, so -1 and 1 in the covering cases place one below or above the
// button's.
GameObject* AddCanvas(const std::string& name, int order = 0) {
    GameObject* o = CreateObject(name);
    o->AddComponent<Canvas>()->sortingOrder = order;
    return o;
}

// A centred 200 x 100 image under `parent`.
GameObject* AddPanel(const std::string& name, GameObject* parent) {
    GameObject* o = CreateObject(name, &parent->transform);
    // Only the size is set. The centring comes from the defaults of UIRect, and INSIDE relies on
    // it.
    o->AddComponent<UIRect>()->sizeDelta = {200, 100};
    o->AddComponent<Image>();
    return o;
}

// The button shares its object with an Image, which is what the raycast hits.
Button* AddButton(GameObject* canvas, int* clicks) {
    auto* b = AddPanel("Button", canvas)->AddComponent<Button>();
    // The pointer is copied into the callback, so the counter must stay alive for as long as
    // clicks can arrive.
    b->onClick = [clicks] { ++*clicks; };
    return b;
}

// The first four drive the pointer; the last two change the button itself while a press may be
// held.
enum class Step { Press, Move, Release, Cancel, MakeNotInteractable, Hide };
struct PointerStep {
    Step step;
    // Read only by Press, Move and Release; the other steps pass {}.
    Vec2 at;
};

struct ClickCase {
    const char* name;
    // The state before the first step, as opposed to MakeNotInteractable, which comes in the
    // middle of a press.
    bool interactable;
    std::vector<PointerStep> steps;
    int clicks;
};
}  // namespace

class ButtonClicks : public ::testing::TestWithParam<ClickCase> {};

// Replays the steps on a single button and counts the callbacks. A press and its release must both
// find the button, and it must still be active and interactable at the release.
TEST_P(ButtonClicks, CallOnClickOnlyForAPressAndReleaseOverIt) {
    HeadlessRuntime h;
    int clicks = 0;
    Button* b = AddButton(AddCanvas("Canvas"), &clicks);
    b->interactable = GetParam().interactable;
    h.Frames(1);
    for (const PointerStep& s : GetParam().steps) {
        switch (s.step) {
            case Step::Press:
                h.Press(s.at);
                break;
            case Step::Move:
                h.Move(s.at);
                break;
            case Step::Release:
                h.Release(s.at);
                break;
            case Step::Cancel:
                h.CancelPointer();
                break;
            case Step::MakeNotInteractable:
                b->interactable = false;
                break;
            case Step::Hide:
                // The object is deactivated, not destroyed, so `b` can still be read after the
                // loop.
                b->gameObject().SetActive(false);
                break;
        }
    }
    EXPECT_EQ(clicks, GetParam().clicks);
    // Each case ends with a release, so no press may be left hanging, even where it was cancelled
    // or the button was hidden.
    EXPECT_FALSE(b->IsPressed());
}

// Leaving the button does not give up the press: DraggedOutAndBack still counts 1. Coming in with
// a press begun elsewhere earns nothing, so PressedElsewhere counts 0 although it is released
// inside.
INSTANTIATE_TEST_SUITE_P(
    Pointer, ButtonClicks,
    ::testing::Values(
        ClickCase{"PressAndReleaseOver", true, {{Step::Press, INSIDE}, {Step::Release, INSIDE}}, 1},
        ClickCase{"ReleasedElsewhere", true, {{Step::Press, INSIDE}, {Step::Release, OUTSIDE}}, 0},
        ClickCase{"PressedElsewhere",
                  true,
                  {{Step::Press, OUTSIDE}, {Step::Move, INSIDE}, {Step::Release, INSIDE}},
                  0},
        ClickCase{
            "DraggedOutAndBack",
            true,
            {{Step::Press, INSIDE}, {Step::Move, OUTSIDE}, {Step::Move, INSIDE}, {Step::Release, INSIDE}},
            1},
        ClickCase{
            "TwoClicks",
            true,
            {{Step::Press, INSIDE}, {Step::Release, INSIDE}, {Step::Press, INSIDE}, {Step::Release, INSIDE}},
            2},
        ClickCase{"CalledOffWhilePressed",
                  true,
                  {{Step::Press, INSIDE}, {Step::Cancel, {}}, {Step::Release, INSIDE}},
                  0},
        ClickCase{"NotInteractable", false, {{Step::Press, INSIDE}, {Step::Release, INSIDE}}, 0},
        ClickCase{"MadeNotInteractableWhilePressed",
                  true,
                  {{Step::Press, INSIDE}, {Step::MakeNotInteractable, {}}, {Step::Release, INSIDE}},
                  0},
        ClickCase{"HiddenWhilePressed",
                  true,
                  {{Step::Press, INSIDE}, {Step::Hide, {}}, {Step::Release, INSIDE}},
                  0}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The callback waits for the release: the count is still 0 while the button is held and becomes 1
// when it is let go.
TEST(ButtonClicks, ShowsPressedWhileHeld) {
    HeadlessRuntime h;
    int clicks = 0;
    Button* b = AddButton(AddCanvas("Canvas"), &clicks);
    h.Press(INSIDE);
    EXPECT_TRUE(b->IsPressed());
    EXPECT_EQ(clicks, 0);
    h.Release(INSIDE);
    EXPECT_FALSE(b->IsPressed());
    EXPECT_EQ(clicks, 1);
}

namespace {
// A disabled canvas is not drawn, so it catches nothing either: hit tests walk what is drawn.
enum class Cover {
    // Added after the button under the same parent, so it is drawn later and lies on top.
    SameCanvasAbove,
    SameCanvasNotRaycast,
    CanvasBelow,
    CanvasAbove,
    DisabledCanvasAbove,
    ChildOfButton
};
struct CoverCase {
    const char* name;
    Cover cover;
    // Also says whether the cover blocks: 0 means it catches the press, 1 that the button gets it.
    int clicks;
};
}  // namespace

class RaycastBlocking : public ::testing::TestWithParam<CoverCase> {};

// Button and cover have the same size and centre, so INSIDE lies on both and only draw order and
// the raycast settings decide between them.
TEST_P(RaycastBlocking, TopmostRaycastTargetCatchesThePress) {
    HeadlessRuntime h;
    int clicks = 0;
    GameObject* canvas = AddCanvas("Canvas");
    Button* b = AddButton(canvas, &clicks);
    GameObject* cover = nullptr;
    switch (GetParam().cover) {
        case Cover::SameCanvasAbove:
            cover = AddPanel("Cover", canvas);
            break;
        case Cover::SameCanvasNotRaycast:
            cover = AddPanel("Cover", canvas);
            // Still drawn over the button, but hit tests pass through it.
            cover->GetComponent<Image>()->raycastTarget = false;
            break;
        case Cover::CanvasBelow:
            // This canvas is created after the button's, so the sorting order has to count for
            // more than the order of creation.
            cover = AddPanel("Cover", AddCanvas("Below", -1));
            break;
        case Cover::CanvasAbove:
            cover = AddPanel("Cover", AddCanvas("Above", 1));
            break;
        // The braces are required: without them the next case label would jump past the
        // initialisation of `above`, which does not compile.
        case Cover::DisabledCanvasAbove: {
            GameObject* above = AddCanvas("Above", 1);
            // With order 1 this canvas would block the press if it were enabled.
            above->GetComponent<Canvas>()->enabled = false;
            cover = AddPanel("Cover", above);
            break;
        }
        case Cover::ChildOfButton:
            // The child's image covers its parent, yet the press must go to the button: what is
            // hit belongs to the button above it in the hierarchy.
            cover = AddPanel("Cover", &b->gameObject());
            break;
    }
    const bool blocked = GetParam().clicks == 0;
    if (blocked) {
        // Checked only when blocked. Otherwise the image on top differs by case: in ChildOfButton
        // it may be the cover itself, although the click still counts.
        EXPECT_EQ(UiEventSystem::Raycast(INSIDE), cover->GetComponent<Image>());
    }
    // A blocking cover has no Button of its own or above it, so the answer is null and the search
    // does not go on to the button underneath.
    EXPECT_EQ(UiEventSystem::ButtonAt(INSIDE), blocked ? nullptr : b);
    h.Press(INSIDE);
    h.Release(INSIDE);
    // Goes through real pointer events as well, so that clicks agree with what the two queries
    // above reported.
    EXPECT_EQ(clicks, GetParam().clicks);
}

INSTANTIATE_TEST_SUITE_P(Covers, RaycastBlocking,
                         ::testing::Values(CoverCase{"SameCanvasAbove", Cover::SameCanvasAbove, 0},
                                           CoverCase{"SameCanvasNotRaycast", Cover::SameCanvasNotRaycast, 1},
                                           CoverCase{"CanvasBelow", Cover::CanvasBelow, 1},
                                           CoverCase{"CanvasAbove", Cover::CanvasAbove, 0},
                                           CoverCase{"DisabledCanvasAbove", Cover::DisabledCanvasAbove, 1},
                                           CoverCase{"ChildOfButton", Cover::ChildOfButton, 1}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });
