/*
 * Drives scale and alpha from one sine wave, so size and brightness peak together.
 */
#include "content/MenuPulse.h"

#include <algorithm>
#include <cmath>

#include "content/MenuSteps.h"
#include "engine/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"

using namespace MenuSteps;

void MenuPulse::Start() {
    // Update multiplies this starting alpha, not the current one, or the fade would compound.
    if (auto* img = GetComponent<Image>()) alpha = img->color.a;
}

void MenuPulse::Update() {
    Runtime::Current().KeepAwake();
    const float wave = std::sin(SteppedTime(stepsPerSecond) * speed + phase);
    if (fade > 0)
        if (auto* img = GetComponent<Image>()) img->color.a = alpha * (1.0f - fade * 0.5f * (1.0f - wave));
    float s = 1.0f + amount * wave;
    if (auto* r = GetComponent<UIRect>()) {
        // The larger side grows and shrinks by whole pixels.
        const float side = std::max(r->sizeDelta.x, r->sizeDelta.y) * PixelsPerUnit(*r);
        // With side 200 and s 1.013, 2.6 pixels round to 3, giving 1.015.
        if (side >= 1) s = 1.0f + std::round((s - 1.0f) * side) / side;
    }
    transform().localScale = {s, s, 1};
}
