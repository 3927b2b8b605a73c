#include "LevelRender.h"

#include <unistd.h>
#include <filesystem>

#include "board/LevelLoader.h"
#include "content/GameScene.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/backend/Backend.h"
#include "engine/platform/Platform.h"
#include "flow/GameControl.h"

bool RenderLevel(const LevelData& level, const std::string& pngPath, std::string* error) {
    LogCapture quiet;  // the game's start-up lines are not the tool's output
    auto backend = CreateHeadlessBackend();
    BackendConfig config;
    if (!backend->Init(config, error)) return false;
    // The game screen makes its save files; they go to a scratch directory, never the player's.
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("marble-levels-render-" + std::to_string(getpid()));
    Platform::SetDataDir(scratch.string());
    Platform::SetLinksEnabled(false);
    bool ok = false;
    {
        Runtime runtime(*backend);
        SetGameSceneOptions({true, level.elementType, level.levelIndex});
        runtime.RegisterScene(SceneIndex::GAME, "Game", BuildGameScene);
        runtime.LoadScene(SceneIndex::GAME);
        runtime.Tick();
        LevelLoader::Instance()->UseLevel(level);
        if (GameControl* game = GameControl::Find()) game->CreateLevel(true);
        for (int i = 0; i < 90; ++i)
            runtime.Tick();  // the pieces grow and the marbles pop in
        ok = runtime.SaveScreenshot(pngPath, error);
    }
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    return ok;
}
