#include "screens/FadeControl.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"

void FadeControl::Awake() {
    image = Ref<Image>(GetComponent<Image>());
}

Sequence FadeControl::FadeOut(float fadeSpeed) {
    float alpha = 1;
    if (image) image->color.a = alpha;
    while (alpha > 0) {
        alpha = std::max(0.0f, alpha - Time::deltaTime * fadeSpeed);
        if (image) image->color.a = alpha;
        Runtime::Current().RequestRedraw();
        co_await NextFrame();
    }
}

Sequence FadeControl::FadeIn(float fadeSpeed) {
    float alpha = 0;
    if (image) image->color.a = alpha;
    while (alpha < 1) {
        alpha = std::min(1.0f, alpha + Time::deltaTime * fadeSpeed);
        if (image) image->color.a = alpha;
        Runtime::Current().RequestRedraw();
        co_await NextFrame();
    }
}
