#include "board/ScaleItem.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

void ScaleItem::ScaleEffect(float delay, bool inOutEffect, std::function<void()> done) {
    onDone = std::move(done);
    StartSequence(ScaleIn(delay, inOutEffect));
}

Sequence ScaleItem::ScaleTo(float target) {
    const Vec3 goal{target, target, target};
    while (Distance(transform().localScale, goal) > 0.00001f) {
        transform().localScale = MoveTowards(transform().localScale, goal, Time::deltaTime * scaleSpeed);
        co_await NextFrame();
    }
    transform().localScale = goal;
}

Sequence ScaleItem::ScaleIn(float delay, bool inOutEffect) {
    co_await WaitSeconds(delay);
    transform().localScale = {0, 0, 0};
    co_await ScaleTo(inOutEffect ? 1.15f : 1.0f);
    if (inOutEffect) co_await ScaleTo(1.0f);
    if (onDone) onDone();
}
