#pragma once
// Motion helpers: ordinary sequences over NextFrame, awaited from a component's own sequence
// (`co_await Motion::MoveTo(transform(), target, speed);`), so they stop with it.
//
// Each frame a helper steps its value and applies it, then waits for the next frame; it ends in the
// frame after the step that reached the end, as the loop `while (v != target) { step; co_await
// NextFrame(); }` does. At a speed, the value moves by at most speed x frame time towards its target and
// lands exactly on it; one already on its target takes no frame. Over a duration, apply(t) gets
// t = elapsed / duration clamped to 0..1, the last frame 1; a duration of 0 or less applies 1 at once.
// Speeds and durations are read when the helper starts; the frame time is asked of `clock` every frame
// (real time unless a caller runs on a clock of its own, e.g. a scaled one). To wait for a condition,
// use WaitUntil.
//
// A step that owns something (a Ref, a shared_ptr) goes to a helper from its own statement:
// `Sequence fade = Motion::Over(d, [ref](float t) {...}); co_await fade;`. g++ 12 destroys the
// temporaries of a `co_await` expression twice when the awaiting sequence is stopped there.
#include <functional>

#include "engine/Math.h"
#include "engine/Sequence.h"

class Transform;

namespace Motion {
using Clock = float (*)();  // this frame's time, in seconds of the caller's clock
float RealTime();           // Time::deltaTime

// World position, units a second.
Sequence MoveTo(Transform& transform, Vec3 target, float speed, Clock clock = RealTime);
// As MoveTo, towards a target that may move while under way: `target` is read every frame and must
// outlive the sequence (a field of the caller).
Sequence Follow(Transform& transform, const Vec3& target, float speed, Clock clock = RealTime);
// Local scale, per second.
Sequence ScaleTo(Transform& transform, Vec3 target, float speed, Clock clock = RealTime);
// Local rotation, degrees a second.
Sequence RotateTo(Transform& transform, float degrees, float speed, Clock clock = RealTime);
// A value from `from` towards `target` at `speed` a second, handed to apply() after every step.
Sequence Towards(float from, float target, float speed, std::function<void(float)> apply,
                 Clock clock = RealTime);
Sequence Over(float duration, std::function<void(float t)> apply, Clock clock = RealTime);
}  // namespace Motion
