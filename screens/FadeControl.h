#pragma once
// A full-screen overlay image that fades away (or in) at fadeSpeed alpha per second, keeping its own
// colour. The home menu's overlay lifts over one second on the first arrival from the splash.
#include "engine/Component.h"
#include "engine/Ref.h"

class Image;

class FadeControl : public Component {
public:
    Ref<Image> image;  // on this object, looked up when created

    void Awake() override;
    Sequence FadeOut(float fadeSpeed);
    Sequence FadeIn(float fadeSpeed);
    // The fades as sequences of this component (they end with its scene).
    void StartFadeOut(float fadeSpeed) { StartSequence(FadeOut(fadeSpeed)); }
    void StartFadeIn(float fadeSpeed) { StartSequence(FadeIn(fadeSpeed)); }

private:
    void SetAlpha(float alpha);
};
