/*
 * Moves values over several frames as coroutines that step, apply and then wait in NextFrame. The
 * speed-based loops end on exact equality, which works because MoveTowards returns the target
 * itself on the last step. Over counts elapsed time instead.
 */
#include "engine/Motion.h"

#include "engine/Time.h"
#include "engine/Transform.h"

namespace Motion {
float RealTime() {
    return Time::deltaTime;
}

Sequence MoveTo(Transform& t, Vec3 target, float speed, Clock clock) {
    // Follow keeps a reference to target; it stays valid because this sequence's own copy lives
    // until Follow ends.
    co_await Follow(t, target, speed, clock);
}

Sequence Follow(Transform& t, const Vec3& target, float speed, Clock clock) {
    while (!(t.Position() == target)) {
        t.SetPosition(MoveTowards(t.Position(), target, speed * clock()));
        co_await NextFrame();
    }
}

Sequence ScaleTo(Transform& t, Vec3 target, float speed, Clock clock) {
    while (!(t.localScale == target)) {
        t.localScale = MoveTowards(t.localScale, target, speed * clock());
        co_await NextFrame();
    }
}

Sequence RotateTo(Transform& t, float degrees, float speed, Clock clock) {
    // Plain numbers, with no wrap at 360: from 350 to 10 it turns back through 180.
    while (t.localRotation != degrees) {
        t.localRotation = MoveTowards(t.localRotation, degrees, speed * clock());
        co_await NextFrame();
    }
}

Sequence Towards(float from, float target, float speed, std::function<void(float)> apply, Clock clock) {
    for (float v = from; v != target;) {
        v = MoveTowards(v, target, speed * clock());
        apply(v);
        co_await NextFrame();
    }
}

Sequence Over(float duration, std::function<void(float)> apply, Clock clock) {
    if (duration <= 0) {
        apply(1);
        co_return;
    }
    for (float elapsed = 0; elapsed < duration;) {
        elapsed += clock();
        apply(Clamp01(elapsed / duration));
        co_await NextFrame();
    }
}
}  // namespace Motion
