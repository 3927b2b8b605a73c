#pragma once
// Motion helpers: ordinary sequences over NextFrame, awaited from a component's own sequence
// (`co_await Motion::MoveTo(transform(), target, speed);`), so they stop with it.
//
// Each frame a helper steps its value and applies it, then waits for the next frame; it ends in the
// frame after the step that reached the end, as the loop `while (v != target) { step; co_await
// NextFrame(); }` does. At a speed, the value moves by at most speed x frame time towards its target and
// lands exactly on it; one already on its target takes no frame. Over a duration, apply(t) gets
// t = elapsed / duration clamped to 0..1, the last frame 1; a duration of 0 or less applies 1 at once.
// Speeds and durations are read when the helper starts. To wait for a condition, use WaitUntil.
#include <functional>

#include "engine/Math.h"
#include "engine/Sequence.h"

class Transform;

namespace Motion {
Sequence MoveTo(Transform& transform, Vec3 target, float speed);      // world position, units a second
Sequence ScaleTo(Transform& transform, Vec3 target, float speed);     // local scale, per second
Sequence RotateTo(Transform& transform, float degrees, float speed);  // local rotation, degrees a second
// A value from `from` towards `target` at `speed` a second, handed to apply() after every step.
Sequence Towards(float from, float target, float speed, std::function<void(float)> apply);
Sequence Over(float duration, std::function<void(float t)> apply);
}  // namespace Motion
