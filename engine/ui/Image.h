#pragma once
// A UI picture stretched over its UIRect, tinted by `color`. Without a sprite it is a plain colour
// rect. raycastTarget images catch pointer presses (the topmost one wins, whether or not it is a button).
#include "engine/Component.h"
#include "engine/render/Sprite.h"

class DrawContext;
struct UiFrame;

class Image : public Component {
public:
    Sprite sprite;
    Color color = Color::White();
    bool raycastTarget = true;
    bool preserveAspect = false;

    // Drawn by its canvas at `frame`; canvasScale is the canvas's own pixels per unit; `fade` multiplies
    // its alpha (on a button that cannot be pressed).
    void AppendDraw(DrawContext& context, const UiFrame& frame, Vec2 canvasScale, float fade = 1) const;
};
