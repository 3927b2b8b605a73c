#pragma once
// Small drawing helpers shared by the game's sprite generators: colour arithmetic, canvases whose
// user units span the sprite, and soft drop shadows.
#include <algorithm>
#include <cmath>

#include "engine/Math.h"
#include "engine/render/Raster.h"

namespace ArtKit {

// A square canvas of sizePx pixels whose user units run 0..units across it.
inline Raster Canvas(int sizePx, float units = 1.0f) {
    Raster r(sizePx, sizePx);
    r.SetView(std::max(sizePx, 1) / units);
    return r;
}

// A canvas of w x h pixels whose user units run 0..units across its height.
inline Raster CanvasByHeight(int widthPx, int heightPx, float units = 1.0f) {
    Raster r(widthPx, heightPx);
    r.SetView(std::max(heightPx, 1) / units);
    return r;
}

inline Color Mix(Color a, Color b, float t) {
    return Lerp(a, b, std::clamp(t, 0.0f, 1.0f));
}
// Scales the colour channels (not alpha): below 1 darkens, above 1 brightens.
inline Color Shade(Color c, float f) {
    return {std::clamp(c.r * f, 0.0f, 1.0f), std::clamp(c.g * f, 0.0f, 1.0f), std::clamp(c.b * f, 0.0f, 1.0f),
            c.a};
}
inline Color Hex(unsigned rgb, float a = 1) {
    return Color::Hex(rgb, a);
}
inline float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Draws a soft copy of `shape` offset by `offset` (user units) under what comes next.
template <class S>
void Shadow(Raster& canvas, const S& shape, Vec2 offset, float blur, Color color) {
    canvas.SoftFill(Sdf::Translated<S>{shape, offset}, color, blur);
}

}  // namespace ArtKit
