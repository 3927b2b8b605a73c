/*
 * Carries a marble between the two worm holes on screen. WormHole records the marble and works out
 * which hole is the entrance; Carry then fades it out, moves it and fades it in, in that order,
 * before handing it back to its MarbleMovement.
 */
#include "board/MirrorWormHole.h"

#include "board/MarbleMovement.h"
#include "board/RunClock.h"
#include "engine/GameObject.h"
#include "engine/Motion.h"
#include "engine/render/SpriteRenderer.h"
#include "rules/RunRules.h"

void MirrorWormHole::WormHole(GameObject* marbleObject, Directions arrival, int indexX, int indexY) {
    marble = Ref<GameObject>(marbleObject);
    direction = arrival;
    const ::WormHole first = areaControl->GetWormHole(0);
    const ::WormHole second = areaControl->GetWormHole(1);
    const BoardIndex exit = RunRules::WormHoleExit(*areaControl, {indexX, indexY});
    // The entrance is the hole that is not the exit: if the exit is the second hole, the marble
    // came in at the first.
    const bool enteredFirst = !(exit == first.INDEX);
    wormHoleIn = enteredFirst ? first : second;
    wormHoleOut = enteredFirst ? second : first;
    StartSequence(Carry());
}

Sequence MirrorWormHole::Carry() {
    const float rate = moveSpeed * 1.7f;
    GameObject* m = marble.Get();
    auto* sprite = m ? m->GetComponent<SpriteRenderer>() : nullptr;
    if (!sprite) co_return;
    Ref<SpriteRenderer> sr(sprite);
    auto setAlpha = [sr](float alpha) {
        if (sr) sr->color.a = alpha;
    };
    // Named, not awaited as temporaries: see Motion.h.
    Sequence fadeOut = Motion::Towards(1, 0, rate, setAlpha, RunClock::DeltaTime);
    co_await fadeOut;
    // The marble can be destroyed while a fade is waiting, so it is checked after each one.
    if (!marble) co_return;
    marble->transform.SetPosition(wormHoleOut.POSITION);
    Sequence fadeIn = Motion::Towards(0, 1, rate, setAlpha, RunClock::DeltaTime);
    co_await fadeIn;
    if (!sr || !marble) co_return;
    if (auto* movement = marble->GetComponent<MarbleMovement>()) movement->WormHoleOut(wormHoleOut.INDEX);
}
