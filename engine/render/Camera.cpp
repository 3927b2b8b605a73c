/*
 * Converts between world units and screen pixels from the camera's position, the current screen
 * size and one scale for both axes. The point conversions rest on PixelsPerUnit, the viewport one
 * by way of screen pixels.
 */
#include "engine/render/Camera.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"

Camera* Camera::Main() {
    return FindFirst<Camera>();
}

float Camera::PixelsPerUnit() const {
    const Vec2 screen = Runtime::Current().ScreenSize();
    // A screen 1280 pixels high with the default size of 5 gives 1280 / 10 = 128 pixels per unit.
    return screen.y / (2.0f * orthographicSize);
}

Vec3 Camera::ScreenToWorldPoint(Vec2 p) const {
    const Vec2 screen = Runtime::Current().ScreenSize();
    const float ppu = PixelsPerUnit();
    const Vec3 c = transform().Position();
    // Screen y grows downwards and world y upwards, hence the swapped subtraction.
    return {c.x + (p.x - screen.x * 0.5f) / ppu, c.y + (screen.y * 0.5f - p.y) / ppu, 0};
}

Vec2 Camera::WorldToScreenPoint(Vec3 w) const {
    const Vec2 screen = Runtime::Current().ScreenSize();
    const float ppu = PixelsPerUnit();
    const Vec3 c = transform().Position();
    return {screen.x * 0.5f + (w.x - c.x) * ppu, screen.y * 0.5f - (w.y - c.y) * ppu};
}

Vec3 Camera::ViewportToWorldPoint(Vec2 v) const {
    const Vec2 screen = Runtime::Current().ScreenSize();
    return ScreenToWorldPoint({v.x * screen.x, (1.0f - v.y) * screen.y});
}
