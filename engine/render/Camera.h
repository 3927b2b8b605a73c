#pragma once
// An orthographic camera looking down the z axis at its object's position. orthographicSize is the
// half-height of the view in world units; the width follows the screen's aspect ratio. Screen points are
// pixels of the render output, (0, 0) top-left; viewport points run 0..1 from the bottom-left.
#include "engine/Component.h"
#include "engine/Math.h"

class Camera : public Component {
public:
    float orthographicSize = 5.0f;
    Color backgroundColor = Color::Black();

    static Camera* Main();  // the first active camera of the loaded scenes

    float PixelsPerUnit() const;
    Vec3 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec2 viewport) const;
};
