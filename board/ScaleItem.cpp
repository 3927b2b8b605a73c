/*
 * Runs a delayed pop-in as a sequence: wait, shrink to nothing, grow, optionally settle back from
 * an overshoot, then report.
 */
#include "board/ScaleItem.h"

#include "engine/GameObject.h"
#include "engine/Motion.h"

void ScaleItem::ScaleEffect(float delay, bool inOutEffect, std::function<void()> done) {
    onDone = std::move(done);
    StartSequence(ScaleIn(delay, inOutEffect));
}

Sequence ScaleItem::ScaleIn(float delay, bool inOutEffect) {
    co_await WaitSeconds(delay);
    // Until here the object keeps its previous scale, so the delay does not hide it.
    transform().localScale = {0, 0, 0};
    const float peak = inOutEffect ? 1.15f : 1.0f;
    co_await Motion::ScaleTo(transform(), {peak, peak, peak}, scaleSpeed);
    if (inOutEffect) co_await Motion::ScaleTo(transform(), Vec3::One(), scaleSpeed);
    if (onDone) onDone();
}
