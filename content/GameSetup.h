#pragma once
// Wires the game into the engine: registers every scene builder and the state-dump sections, and says
// which scene a launch starts on.
#include <string>

class Runtime;

struct GameLaunch {
    std::string level;   // "Earth/3", "Stone", "Fun": straight to the game screen on that level
    std::string ads;     // "local": the stand-in phone ad service
    bool demo = false;   // the engine demo scene
    std::string puzzle;  // a share code: straight to the game screen on its board
    std::string daily;   // "YYYY-MM-DD": straight to the game screen on that day's puzzle
};

namespace GameSetup {
// Returns the scene to load first, or -1 with *error set (e.g. an unknown --level).
int Register(Runtime& runtime, const GameLaunch& launch, std::string* error);
}  // namespace GameSetup
