/*
 * Answers a marble by updating the board model first and then fading the picture in a sequence, so
 * the rules do not wait for the animation.
 */
#include "board/MirrorTerminate.h"

#include "board/AreaControl.h"
#include "board/MirrorFactory.h"
#include "board/RunClock.h"
#include "engine/GameObject.h"
#include "engine/Motion.h"
#include "engine/render/SpriteRenderer.h"
#include "rules/RunRules.h"

namespace {
[[maybe_unused]] const bool registered =
    RegisterMirrorFactory(ItemConstants::MIRROR_TERMINATE,
                          [](GameObject& o, const MirrorPictureOf&) { o.AddComponent<MirrorTerminate>(); });
}  // namespace

bool MirrorTerminate::React(Directions, int indexX, int indexY) {
    Hide(indexX, indexY);
    return true;
}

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
    co_await Motion::Towards(
        1, 0, hideSpeed,
        [this](float alpha) {
            // Checked again at each step, because the fade spans several frames and the renderer
            // may be gone by a later one. With hideSpeed 5 it takes 1 / 5 = 0.2 s of run time.
            if (spriteRenderer) spriteRenderer->color.a = alpha;
        },
        RunClock::DeltaTime);
}
