#pragma once
// Watches scene loads for the whole run (placed once, in the splash scene): the first arrival at the
// home menu straight from the splash also lifts the home scene's one-second overlay.
#include "engine/Component.h"

class SceneControl : public Component {
public:
    int previousSceneIndex = 0;  // the scene shown before the one just loaded

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnSceneLoaded(int sceneIndex);

private:
    int subscription = 0;
    bool firstStarted = false;
};
