#include "board/MirrorTerminate.h"

#include "board/AreaControl.h"
#include "board/RunClock.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "rules/RunRules.h"

void MirrorTerminate::Awake() {
    Mirror::Awake();
    spriteRenderer = Ref<SpriteRenderer>(GetComponent<SpriteRenderer>());
}

void MirrorTerminate::Hide(int indexX, int indexY) {
    RunRules::TerminateMirror(*areaControl, {indexX, indexY});
    StartSequence(Fade());
}

Sequence MirrorTerminate::Fade() {
    if (!spriteRenderer) co_return;
    float alpha = 1;
    while (alpha > 0) {
        alpha = MoveTowards(alpha, 0.0f, hideSpeed * RunClock::DeltaTime());
        if (spriteRenderer) spriteRenderer->color.a = alpha;
        co_await NextFrame();
    }
}
