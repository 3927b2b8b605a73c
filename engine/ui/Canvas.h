#pragma once
// The root of a screen-space UI tree. Canvas units: the reference resolution is fitted inside the
// screen (scale = min(width / 1080, height / 1920)), so a 1080 x 1920 layout fits any portrait screen
// and the longer side gains room. y grows upwards from the bottom-left, as in the world.
//
// Its tree is walked in one order for drawing and for hit tests: depth first, parents before children,
// skipping inactive or destroyed objects; a canvas inside another's tree is not part of it.
#include <functional>

#include "engine/Math.h"
#include "engine/render/RenderComponent.h"

struct UiFrame;

class Canvas : public RenderComponent {
public:
    Canvas() : RenderComponent("UI", 0) {}

    static constexpr Vec2 REFERENCE{1080, 1920};
    Vec2 referenceResolution = REFERENCE;

    float ScaleFactor() const;  // screen pixels per canvas unit
    Vec2 Size() const;          // the screen in canvas units
    // Screen pixels per canvas unit on a screen of `screen` pixels.
    static float FitScale(Vec2 screen, Vec2 reference = REFERENCE);

    void AppendDraw(DrawContext& context) override;
    void WalkUi(const std::function<void(GameObject&, const UiFrame&)>& fn) override;

private:
    // A canvas placed directly under another canvas is drawn by neither.
    bool IsRoot() const;
};
