/*
 * Each update sets the element's position afresh from the place stored in Start, so rounding
 * errors never add up and other changes to that position are overwritten.
 */
#include "content/MenuBob.h"

#include <algorithm>
#include <cmath>

#include "content/MenuSteps.h"
#include "engine/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"

using namespace MenuSteps;

void MenuBob::Start() {
    if (auto* r = GetComponent<UIRect>()) home = r->anchoredPosition;
}

void MenuBob::Update() {
    Runtime::Current().KeepAwake();
    if (auto* r = GetComponent<UIRect>()) {
        const float t = SteppedTime() * speed;
        // The sine is shifted to run from 0 to 1, so with the default amount the lift stays
        // between 0 and 22 units.
        const float dy = ToWholePixels(amount * (0.5f + 0.5f * std::sin(t)), PixelsPerUnit(*r));
        r->anchoredPosition = {home.x, home.y + dy};
    }
}
