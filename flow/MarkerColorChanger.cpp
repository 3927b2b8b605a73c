/*
 * Recolours the object's sprite once per frame in an endless sequence.
 */
#include "flow/MarkerColorChanger.h"

#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"

void MarkerColorChanger::StartChangeColor(Color color) {
    targetColor = color;
    StartSequence(Pulse());
}

Sequence MarkerColorChanger::Pulse() {
    for (;;) {
        // PingPong stays within 0 to 0.6, so the peak is 0.7 + 0.3 * 0.6 = 0.88.
        if (auto* sr = GetComponent<SpriteRenderer>())
            sr->color = Lerp(targetColor * 0.7f, targetColor, PingPong(static_cast<float>(Time::time), 0.6f));
        Runtime::Current().RequestRedraw();
        co_await NextFrame();
    }
}
