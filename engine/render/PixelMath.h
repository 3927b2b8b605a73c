#pragma once
// Small conversions from the engine's units to the renderer's pixels.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/Math.h"

// A colour channel 0..1 as a byte.
inline uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(std::lround(Clamp01(channel) * 255.0f));
}

// A value rounded to the nearest integer, halves up, by truncating v + 0.5: the pixel loops' rounding,
// with no call as lround has. Right for the values they round, which are never negative.
template <class I>
constexpr I RoundNonNegative(float v) {
    return static_cast<I>(v + 0.5f);  // NOLINT(bugprone-incorrect-roundings): never negative here
}

// A texture size for a picture shown `px` pixels large. Sizes come in steps of about 9 %, so an animated
// scale reuses a handful of rasterisations.
inline int Bucket(float px) {
    if (px <= 4) return 4;
    const float steps = std::ceil(std::log2(px) * 8.0f - 1e-4f);
    return static_cast<int>(std::ceil(std::exp2(steps / 8.0f)));
}

// A rect on whole pixels with the same centre and its size rounded (positive sizes only).
inline Rect SnapToPixels(Rect r) {
    const float w = std::max(1.0f, std::round(std::fabs(r.w))),
                h = std::max(1.0f, std::round(std::fabs(r.h)));
    const float cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.5f;
    return {std::round(cx - w * 0.5f), std::round(cy - h * 0.5f), w, h};
}
