/*
 * Pushes a mirror when a marble hits it: the run rules move it in the board model at once, then
 * the picture glides after it on the run's clock.
 */
#include "board/MirrorMove.h"

#include "board/AreaControl.h"
#include "board/MirrorFactory.h"
#include "board/RunClock.h"
#include "engine/GameObject.h"
#include "engine/Motion.h"
#include "rules/RunRules.h"

namespace {
[[maybe_unused]] const bool registered = RegisterMirrorFactory(
    ItemConstants::MIRROR_MOVE, [](GameObject& o, const MirrorPictureOf&) { o.AddComponent<MirrorMove>(); });
}  // namespace

bool MirrorMove::React(Directions arrival, int indexX, int indexY) {
    Move(arrival, indexX, indexY);
    // True even when the push was blocked, as the rule has already been tried and the caller would
    // otherwise apply it a second time.
    return true;
}

void MirrorMove::Move(Directions arrival, int indexX, int indexY) {
    direction = arrival;
    if (!RunRules::PushMirror(*areaControl, arrival, {indexX, indexY})) return;
    const BoardIndex step = RunRules::StepOf(arrival);
    const Vec3 p = transform().Position();
    targetPosition = {p.x + step.x * AreaConstants::PIXEL, p.y + step.y * AreaConstants::PIXEL, 0};
    StartSequence(Push());
}

Sequence MirrorMove::Push() {
    co_await Motion::MoveTo(transform(), targetPosition, moveSpeed, RunClock::DeltaTime);
}
