#include "content/PictureBake.h"

#include <unistd.h>

#include <filesystem>
#include <map>

#include "content/GameSetup.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/backend/Backend.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"

namespace PictureBake {
bool BakeLaunch(const std::string& packPath, int width, int height, int frames, std::string* error) {
    LogCapture quiet;  // the game's start-up lines are not the tool's output
    auto backend = CreateHeadlessBackend();
    BackendConfig config;
    config.width = width;
    config.height = height;
    if (!backend->Init(config, error)) return false;
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("marble-bake-" + std::to_string(getpid()));
    Platform::SetDataDir(scratch.string());
    Platform::SetLinksEnabled(false);
    Random::Seed(1);
    std::vector<PicturePack::Picture> drawn;
    {
        Runtime runtime(*backend);
        runtime.Renderer().Pictures().Close();  // every picture from its generator, none from an old pack
        runtime.Renderer().RecordPictures(&drawn);
        const int first = GameSetup::Register(runtime, GameLaunch{}, error);
        if (first < 0) return false;
        runtime.LoadScene(first);
        for (int i = 0; i < frames; ++i) {
            runtime.Tick();
            runtime.Renderer().Render();  // headless draws only when asked
        }
        runtime.Renderer().RecordPictures(nullptr);
    }
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);

    // A name and size stand for one picture: a second, different picture under the same key (two
    // generators sharing a name) would be shown in the other's place, so such keys are left out.
    std::map<std::string, size_t> byKey;
    std::vector<bool> ambiguous(drawn.size(), false);
    std::vector<PicturePack::Picture> unique;
    for (size_t i = 0; i < drawn.size(); ++i) {
        const auto& p = drawn[i];
        auto [it, fresh] = byKey.emplace(PicturePack::Key(p.name, p.askedWidth, p.askedHeight), i);
        if (!fresh && drawn[it->second].bgra != p.bgra) ambiguous[it->second] = true;
        if (!fresh) drawn[i].bgra.clear();
    }
    for (auto& [key, i] : byKey)
        if (!ambiguous[i]) unique.push_back(std::move(drawn[i]));
    return PicturePack::Write(packPath, unique, error);
}
}  // namespace PictureBake
