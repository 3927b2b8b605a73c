/*
 * Works out the element's place on the circle afresh from the time at every update instead of
 * adding to the last position, so rounding to whole pixels never adds up.
 */
#include "content/MenuOrbit.h"

#include <algorithm>
#include <cmath>

#include "content/MenuSteps.h"
#include "engine/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"

using namespace MenuSteps;

void MenuOrbit::Update() {
    Runtime::Current().KeepAwake();
    if (auto* r = GetComponent<UIRect>()) {
        const float a = phase + SteppedTime() * speed;
        const float unit = PixelsPerUnit(*r);
        r->anchoredPosition = {centre.x + ToWholePixels(radius * std::cos(a), unit),
                               centre.y + ToWholePixels(radius * std::sin(a), unit)};
    }
}
