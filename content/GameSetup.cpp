/*
 * Turns the launch arguments into a starting scene. Register first checks that each mirror kind is
 * complete, then registers scenes and dump sections, configures the services and picks the start.
 * Requests are tried in a fixed order: demo, puzzle code, daily puzzle, named level, and otherwise
 * the splash screen. The choice reaches the game screen through SetGameSceneOptions and, for a
 * shared board, through LevelLoader, both before the scene index is returned.
 */
#include "content/GameSetup.h"

#include <cstdlib>

#include "board/LevelLoader.h"
#include "board/MirrorFactory.h"
#include "content/DemoScene.h"
#include "content/DumpSections.h"
#include "content/GameScene.h"
#include "content/MenuScenes.h"
#include "content/ServiceSetup.h"
#include "content/art/BoardArt.h"
#include "core/Enums.h"
#include "engine/Runtime.h"
#include "flow/PuzzleStarter.h"
#include "rules/PuzzleCode.h"

namespace {
// A board with a mirror kind lacking its component or picture would play or show that kind wrongly.
std::string MirrorKindFaults() {
    // Stays empty when nothing is wrong, which the caller takes as success. Both checks add to one
    // text, so kind 7 lacking both gives "mirror kind 7 has no component; mirror kind 7 has no
    // picture".
    std::string fault;
    for (int kind : MirrorKindsWithoutFactory())
        fault += (fault.empty() ? "" : "; ") + ("mirror kind " + std::to_string(kind) + " has no component");
    for (int kind : MirrorKindsWithoutArt())
        fault += (fault.empty() ? "" : "; ") + ("mirror kind " + std::to_string(kind) + " has no picture");
    return fault;
}

// "Earth/3", "Water/0" ... "Fire/19", "Stone", "Fun".
bool ParseLevelName(const std::string& name, GameSceneOptions* out) {
    static const std::pair<const char*, ElementTypes> worlds[] = {{"Earth", ElementTypes::EARTH},
                                                                  {"Water", ElementTypes::WATER},
                                                                  {"Air", ElementTypes::AIR},
                                                                  {"Fire", ElementTypes::FIRE}};
    // Handled before the search for a slash, because these two names carry no index; they use
    // level index 1.
    if (name == "Stone" || name == "Fun") {
        out->testElementType = name == "Stone" ? ElementTypes::STONE : ElementTypes::FUN;
        out->testLevelIndex = 1;
        return true;
    }
    const auto slash = name.find('/');
    if (slash == std::string::npos) return false;
    const std::string world = name.substr(0, slash), index = name.substr(slash + 1);
    char* end = nullptr;
    // The end pointer shows where the number stopped. "3" ends at the terminator and passes, while
    // "3x" stops at the x and is refused.
    const long i = std::strtol(index.c_str(), &end, 10);
    // An empty index, as in "Earth/", needs its own test: strtol would return 0 with the end at
    // the terminator. Valid indices run from 0 to 19.
    if (index.empty() || *end != '\0' || i < 0 || i >= 20) return false;
    for (auto& [n, e] : worlds)
        if (world == n) {
            // Written only once world and index have both matched, so a refused name leaves the
            // options as they were.
            out->testElementType = e;
            out->testLevelIndex = static_cast<int>(i);
            return true;
        }
    return false;
}
}  // namespace

namespace GameSetup {
int Register(Runtime& runtime, const GameLaunch& launch, std::string* error) {
    // Runs before any registration, so a failed check returns with the runtime untouched. The
    // error pointer must not be null.
    if (std::string fault = MirrorKindFaults(); !fault.empty()) {
        *error = fault;
        return -1;
    }
    runtime.RegisterScene(DEMO_SCENE_INDEX, "Demo", BuildDemoScene);
    runtime.RegisterScene(SceneIndex::GAME, "Game", BuildGameScene);
    RegisterMenuScenes(runtime);
    RegisterDumpSections();
    RegisterMenuDumpSections();
    RegisterServiceDumpSections();
    ConfigureServices(launch);
    // Returns before any options are set; the demo scene does not go through BuildGameScene.
    if (launch.demo) return DEMO_SCENE_INDEX;
    GameSceneOptions options;
    if (!launch.puzzle.empty()) {
        // A bad code is outside input: the game starts as usual and the menu says why, once.
        PuzzleCode::DecodeResult decoded = PuzzleCode::Decode(launch.puzzle);
        if (decoded) {
            // The code kept with the level is encoded again from the decoded board, not copied
            // from the launch text.
            LevelLoader::Instance()->UsePuzzle(*decoded.level, {"code", PuzzleCode::Encode(*decoded.level)});
            options.isTest = true;
            options.sharedPuzzle = true;
            SetGameSceneOptions(options);
            return SceneIndex::GAME;
        }
        // Does not return: a daily puzzle or a level given in the same launch is still tried, and
        // the splash screen comes last.
        LevelLoader::Instance()->RefuseCode(decoded.error);
    }
    if (!launch.daily.empty()) {
        // UseDaily fills the error text, and the option's name is then put in front of it.
        if (!PuzzleStarter::UseDaily(launch.daily, error)) {
            *error = "--daily: " + *error;
            return -1;
        }
        options.isTest = true;
        options.sharedPuzzle = true;
        SetGameSceneOptions(options);
        return SceneIndex::GAME;
    }
    if (!launch.level.empty()) {
        if (!ParseLevelName(launch.level, &options)) {
            *error = "--level takes Earth/0 .. Earth/19, Water/.., Air/.., Fire/.., Stone or Fun (got '" +
                     launch.level + "')";
            return -1;
        }
        options.isTest = true;
        // Here sharedPuzzle stays false, so the element and index from the name select the level.
        SetGameSceneOptions(options);
        return SceneIndex::GAME;
    }
    // The game screen plays the level the menus chose.
    SetGameSceneOptions(options);
    return SceneIndex::SPLASH;
}
}  // namespace GameSetup
