#pragma once
// Every scene's fade curtain: a covering fade (to black, then the target scene loads) or a reveal (from
// black; target -1 loads nothing). Each fade lasts `duration` seconds. One per scene.
#include "engine/Ref.h"
#include "engine/SingleInstance.h"

class Image;

class PanelFade : public SingleInstance<PanelFade> {
public:
    Ref<Image> imageFade;
    bool isStartFade = true;
    float duration = 0.15f;

    void Awake() override;
    void Start() override;
    void Fade(bool isFadeOut, int targetSceneIndex);
    Sequence MenuChange(bool isFadeOut, int targetSceneIndex);
    bool IsCovering() const { return covering; }

private:
    bool covering = false;
};
