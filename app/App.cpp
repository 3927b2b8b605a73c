/*
 * Brings the game up step by step and stops with an exit code at the first step that fails. The
 * replay script is read first because it may supply the seed, and the data directory is locked
 * before any window opens. The runtime then gets its scenes, input hooks and first scene before
 * frames start. On the desktop this function waits for the loop to end; in the browser it hands
 * the loop over and returns.
 */
#include "app/App.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "app/SingleCopy.h"
#include "content/GameSetup.h"
#include "core/Enums.h"
#include "engine/Log.h"
#include "engine/Profile.h"
#include "engine/Random.h"
#include "engine/Replay.h"
#include "engine/Runtime.h"
#include "engine/SignalHooks.h"
#include "engine/backend/Backend.h"
#include "engine/backend/web/WebLoop.h"
#include "engine/platform/Platform.h"

// Returns 2 when the replay script, the game's registration or the record file fails, and 1 when
// the data directory is held, the backend cannot start or a replay fails while running.
int RunApp(const AppOptions& options) {
    std::optional<ReplayScript> script;
    if (!options.replayPath.empty()) {
        std::string why;
        script = ReplayScript::Load(options.replayPath, &why);
        if (!script) {
            std::fprintf(stderr, "marble-elements: replay %s: %s\n", options.replayPath.c_str(), why.c_str());
            return 2;
        }
    }
    uint32_t seed = static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    if (options.seed) seed = *options.seed;
    // --seed beats the script's seed, which beats the clock: --seed 5 with a script seed of 9
    // gives 5. The recorder writes this final value.
    if (script && script->seed && !options.seed) seed = *script->seed;
    Random::Seed(seed);

    Platform::SetDataDir(options.dataDir.empty() ? Platform::DefaultDataDir() : options.dataDir);
    DirectoryLock dataDirLock;
    if (!HoldDataDir(dataDirLock, Platform::DataDir(), !options.headless)) return 1;
    if (options.headless) Platform::SetLinksEnabled(false);

    // Before the window shows: a look-in signal sent as soon as it is visible must find its handler, not
    // end the program.
    SignalHooks::Install();
    // Declared before the runtime, which is built on a reference to it, so on the desktop it is
    // destroyed after the runtime.
    std::unique_ptr<Backend> backend = options.headless ? CreateHeadlessBackend() : CreateSdlBackend();
    BackendConfig config;
    config.width = options.width;
    config.height = options.height;
    config.renderer = options.renderer;
    std::string why;
    if (!backend->Init(config, &why)) {
        std::fprintf(stderr, "marble-elements: cannot start the %s backend: %s\n",
                     options.headless ? "headless" : "window", why.c_str());
        return 1;
    }

    Profile::Mark("backend");
    RuntimeOptions ro;
    // Replays and recordings must see the same frame times to stay exact.
    ro.fixedStep = script.has_value() || !options.recordPath.empty();
    int code = 0;
    {
        // On the heap: in the browser both outlive main, which returns once the page drives the loop.
        auto owned = std::make_unique<Runtime>(*backend, ro);
        Runtime& runtime = *owned;
        GameLaunch launch{options.level, options.ads, options.demo, options.puzzle, options.daily};
#if defined(__EMSCRIPTEN__)
        launch.ads = "local";  // the browser's stand-in for a phone's ad service
#endif
        const int first = GameSetup::Register(runtime, launch, &why);
        if (first < 0) {
            std::fprintf(stderr, "marble-elements: %s\n", why.c_str());
            return 2;
        }
        Profile::Mark("registered");
        std::unique_ptr<ReplayDriver> driver;
        if (script) {
            // Moving the contents out leaves the optional engaged, so the test of script further
            // down still tells a replay from a plain run.
            driver = std::make_unique<ReplayDriver>(runtime, std::move(*script));
            runtime.SetInputSource([&driver](InputState& s) { driver->Feed(s); });
        }
        std::unique_ptr<InputRecorder> recorder;
        if (!options.recordPath.empty()) {
            recorder = std::make_unique<InputRecorder>(options.recordPath, seed);
            if (!recorder->Ok()) {
                std::fprintf(stderr, "marble-elements: cannot write %s\n", options.recordPath.c_str());
                return 2;
            }
            runtime.AddInputObserver([&recorder](const InputState& s) { recorder->Observe(s); });
        }
        // The screen stays on while a level is played.
        runtime.SubscribeSceneLoaded([](int scene) { Platform::KeepScreenAwake(scene == SceneIndex::GAME); });
        runtime.LoadScene(first);
        Profile::Mark("scene");
#if defined(__EMSCRIPTEN__)
        // Ownership of both passes to the web loop, so nothing after this call may use backend or
        // runtime.
        WebLoop::Run(std::move(backend), std::move(owned));
        return 0;
#endif
        long long frames = 0;
        // Without --frames, a window or a headless replay has no frame limit here, while a
        // headless run without a script gets 600, ten seconds at 1/60 s. A given count applies to
        // windows too: with 3, the condition holds for counts 0, 1 and 2, then fails.
        const bool endless = options.frames < 0 && !(options.headless && !script);
        runtime.Run([&] { return endless || frames++ < (options.frames < 0 ? 600 : options.frames); });
        if (driver && driver->Failed()) {
            std::fprintf(stderr, "marble-elements: replay %s: %s\n", options.replayPath.c_str(),
                         driver->Error().c_str());
            code = 1;
        }
    }
    return code;
}
