#include "engine/Motion.h"

#include "engine/Time.h"
#include "engine/Transform.h"

namespace Motion {
Sequence MoveTo(Transform& t, Vec3 target, float speed) {
    while (!(t.Position() == target)) {
        t.SetPosition(MoveTowards(t.Position(), target, speed * Time::deltaTime));
        co_await NextFrame();
    }
}

Sequence ScaleTo(Transform& t, Vec3 target, float speed) {
    while (!(t.localScale == target)) {
        t.localScale = MoveTowards(t.localScale, target, speed * Time::deltaTime);
        co_await NextFrame();
    }
}

Sequence RotateTo(Transform& t, float degrees, float speed) {
    while (t.localRotation != degrees) {
        t.localRotation = MoveTowards(t.localRotation, degrees, speed * Time::deltaTime);
        co_await NextFrame();
    }
}

Sequence Towards(float from, float target, float speed, std::function<void(float)> apply) {
    for (float v = from; v != target;) {
        v = MoveTowards(v, target, speed * Time::deltaTime);
        apply(v);
        co_await NextFrame();
    }
}

Sequence Over(float duration, std::function<void(float)> apply) {
    if (duration <= 0) {
        apply(1);
        co_return;
    }
    for (float elapsed = 0; elapsed < duration;) {
        elapsed += Time::deltaTime;
        apply(Clamp01(elapsed / duration));
        co_await NextFrame();
    }
}
}  // namespace Motion
