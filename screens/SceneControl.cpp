/*
 * Compares each loaded scene with the one remembered before it and starts the home overlay's fade
 * only on a splash-to-home step. The subscription made in Awake lasts until OnDestroy.
 */
#include "screens/SceneControl.h"

#include "core/Enums.h"
#include "engine/Runtime.h"
#include "screens/FadeControl.h"

void SceneControl::Awake() {
    // Subscribed from creation, so a scene loaded before the first frame is seen too.
    Ref<SceneControl> self(this);
    subscription = Runtime::Current().SubscribeSceneLoaded([self](int index) {
        // While disabled, the component ignores loads, so previousSceneIndex keeps its old value
        // too.
        if (SceneControl* s = self.Get(); s && s->enabled) s->OnSceneLoaded(index);
    });
}

void SceneControl::Start() {
    if (firstStarted) return;
    firstStarted = true;
    DontDestroyOnLoad(&gameObject());
    previousSceneIndex = Runtime::Current().ActiveSceneIndex();
}

void SceneControl::OnDestroy() {
    if (subscription) Runtime::Current().UnsubscribeSceneLoaded(subscription);
}

void SceneControl::OnSceneLoaded(int sceneIndex) {
    if (sceneIndex == SceneIndex::MENU_HOME && previousSceneIndex == SceneIndex::SPLASH)
        if (FadeControl* overlay = FindFirst<FadeControl>()) overlay->StartFadeOut(1);
    // Must follow the test above, which needs the index of the scene being left.
    previousSceneIndex = sceneIndex;
}
