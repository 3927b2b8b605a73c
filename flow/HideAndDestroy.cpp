/*
 * Awake collects what is to be faded and StartHideAndDestroy starts the Fade sequence over it, so
 * the targets are fixed at creation: an image added below the object later keeps its colour.
 */
#include "flow/HideAndDestroy.h"

#include "engine/GameObject.h"
#include "engine/Motion.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void HideAndDestroy::Awake() {
    if (auto* s = GetComponent<SpriteRenderer>()) {
        type = HDTypes::SPRITE;
        sp = Ref<SpriteRenderer>(s);
    } else if (auto* t = GetComponent<TextRenderer>()) {
        type = HDTypes::TEXT;
        worldText = Ref<TextRenderer>(t);
    } else {
        type = HDTypes::IMAGE;
        button = Ref<Button>(GetComponent<Button>());
        for (Image* img : gameObject().GetComponentsInChildren<Image>())
            images.emplace_back(img);
    }
}

void HideAndDestroy::StartHideAndDestroy(float duration) {
    StartSequence(Fade(duration));
}

Sequence HideAndDestroy::Fade(float duration) {
    if (type == HDTypes::IMAGE && button) button->interactable = false;
    co_await Motion::Over(duration, [this](float t) {
        const float k = 1.0f - t;
        // Alpha falls with the colour: at t = 0.25 all four channels are 0.75.
        const Color c{k, k, k, k};
        if (type == HDTypes::SPRITE && sp) sp->color = c;
        if (type == HDTypes::TEXT && worldText) worldText->color = c;
        if (type == HDTypes::IMAGE)
            for (auto& img : images)
                if (img) img->color = c;
    });
    // Read after the fade, so a caller may set the flag once the component has been added.
    if (isDestroy) Destroy(&gameObject());
}
