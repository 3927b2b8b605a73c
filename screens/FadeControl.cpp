/*
 * Runs an image's alpha between 0 and 1 as a sequence, asking for a redraw at each step.
 */
#include "screens/FadeControl.h"

#include "engine/GameObject.h"
#include "engine/Motion.h"
#include "engine/Runtime.h"
#include "engine/ui/Image.h"

void FadeControl::Awake() {
    image = Ref<Image>(GetComponent<Image>());
}

void FadeControl::SetAlpha(float alpha) {
    if (image) image->color.a = alpha;
}

Sequence FadeControl::FadeOut(float fadeSpeed) {
    // Starts from full opacity, whatever alpha an earlier fade left; at fadeSpeed 0.5 the fade
    // then lasts two seconds.
    SetAlpha(1);
    co_await Motion::Towards(1, 0, fadeSpeed, [this](float alpha) {
        SetAlpha(alpha);
        Runtime::Current().RequestRedraw();
    });
}

Sequence FadeControl::FadeIn(float fadeSpeed) {
    SetAlpha(0);
    co_await Motion::Towards(0, 1, fadeSpeed, [this](float alpha) {
        SetAlpha(alpha);
        Runtime::Current().RequestRedraw();
    });
}
