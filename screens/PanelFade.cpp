/*
 * Runs one coroutine for both directions: it shows the image, blends its colour over the given
 * time, then either hides the image or loads the target scene. At start it reveals the scene if so
 * set, and where there is a GameControl its scene requests become covering fades.
 */
#include "screens/PanelFade.h"

#include "engine/Motion.h"
#include "engine/Runtime.h"
#include "engine/Singleton.h"
#include "engine/ui/Image.h"
#include "flow/GameControl.h"

void PanelFade::Awake() {
    if (!ClaimInstance(instance, this)) return;
    // On the game screen the controller's scene changes go through the curtain.
    if (GameControl* game = FindFirst<GameControl>())
        game->sceneRequested.Connect(this, [this](int scene) { Fade(false, scene); });
}

void PanelFade::Start() {
    if (isStartFade) StartSequence(MenuChange(true, -1));
}

void PanelFade::Fade(bool isFadeOut, int targetSceneIndex) {
    StartSequence(MenuChange(isFadeOut, targetSceneIndex));
}

Sequence PanelFade::MenuChange(bool isFadeOut, int targetSceneIndex) {
    // Set before the first wait, so IsCovering is true from the start of the blend; nothing here
    // clears it.
    if (!isFadeOut) covering = true;
    if (imageFade) imageFade->gameObject().SetActive(true);
    const Color black{0, 0, 0, 1}, clear{0, 0, 0, 0};
    const Color from = isFadeOut ? black : clear, to = isFadeOut ? clear : black;
    co_await Motion::Over(duration, [this, from, to](float t) {
        if (imageFade) imageFade->color = Lerp(from, to, t);
    });
    // After a covering fade with a target the image stays active and black, so the old scene is
    // not seen again when the load is asked for.
    if (targetSceneIndex == -1) {
        if (imageFade) imageFade->gameObject().SetActive(false);
    } else {
        Runtime::Current().LoadScene(targetSceneIndex);
    }
}
