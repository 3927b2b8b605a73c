/*
 * Turns a mirror when a marble hits it: the board model changes at once and the picture follows
 * with a quarter turn on the run's clock.
 */
#include "board/MirrorRotate.h"

#include "board/AreaControl.h"
#include "board/MirrorFactory.h"
#include "board/RunClock.h"
#include "engine/GameObject.h"
#include "engine/Motion.h"
#include "rules/RunRules.h"

namespace {
[[maybe_unused]] const bool registered =
    RegisterMirrorFactory(ItemConstants::MIRROR_ROTATE,
                          [](GameObject& o, const MirrorPictureOf&) { o.AddComponent<MirrorRotate>(); });
}  // namespace

bool MirrorRotate::React(Directions arrival, int indexX, int indexY) {
    Rotate(arrival, indexX, indexY);
    return true;
}

void MirrorRotate::Rotate(Directions arrival, int indexX, int indexY) {
    RunRules::RotateMirror(*areaControl, {indexX, indexY});
    // Read after the model has turned, because the sense below depends on the new position.
    const int newPos = areaControl->GetAreaPos(indexX, indexY);
    direction = arrival;
    // Either sense ends on the same line; the sense only decides which way the turn is seen.
    const bool vertical = arrival == Directions::UP || arrival == Directions::DOWN;
    const bool isDefault = newPos == AreaConstants::POS_DEFAULT;
    // A marble heading UP that leaves the mirror in POS_DEFAULT adds 90 degrees; one heading LEFT
    // with the same result takes 90 away.
    const float s = vertical ? (isDefault ? 1.0f : -1.0f) : (isDefault ? -1.0f : 1.0f);
    targetRotation = transform().localRotation + 90.0f * s;
    StartSequence(Turn());
}

Sequence MirrorRotate::Turn() {
    co_await Motion::RotateTo(transform(), targetRotation, rotateSpeed, RunClock::DeltaTime);
}
