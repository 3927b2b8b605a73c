#include "content/GameSetup.h"

#include "content/DemoScene.h"
#include "engine/Runtime.h"

namespace GameSetup {
int Register(Runtime& runtime, const GameLaunch& launch, std::string* error) {
    runtime.RegisterScene(DEMO_SCENE_INDEX, "Demo", BuildDemoScene);
    if (!launch.level.empty()) {
        *error = "--level: the game screen is not available yet";
        return -1;
    }
    return DEMO_SCENE_INDEX;
}
}  // namespace GameSetup
