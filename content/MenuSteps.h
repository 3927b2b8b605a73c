#pragma once
#include <cmath>

#include "content/MenuPulse.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/UIRect.h"

namespace MenuSteps {
// The menus' ambient animations move in shared steps, a few a second and by whole pixels, so the
// frames between steps show the same picture and are not drawn again (the software renderer repaints
// every change, and a scaled copy whole).
inline float SteppedTime(float stepsPerSecond = MenuPulse::STEPS_PER_SECOND) {
    return std::floor(static_cast<float>(Time::time) * stepsPerSecond) / stepsPerSecond;
}

// Screen pixels per canvas unit along x for this element (its own scale left out).
inline float PixelsPerUnit(const UIRect& r) {
    const float w = r.sizeDelta.x * r.transform().localScale.x;
    return std::fabs(w) > 0 ? r.ScreenRect().w / w : 0;
}

inline float ToWholePixels(float v, float pixelsPerUnit) {
    return pixelsPerUnit > 0 ? std::round(v * pixelsPerUnit) / pixelsPerUnit : v;
}
}  // namespace MenuSteps
