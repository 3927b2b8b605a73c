#pragma once
// The command line of marble-elements.
#include <cstdint>
#include <optional>
#include <string>

struct AppOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::string dataDir;  // empty: the platform's per-user directory
    int width = 540;
    int height = 960;
    std::optional<uint32_t> seed;
    std::string replayPath;
    std::string recordPath;
    std::string level;      // "Earth/3", "Stone", "Fun": open the game screen on that level
    std::string puzzle;     // a share code: open the game screen on its board
    std::string daily;      // "YYYY-MM-DD": open the game screen on that day's puzzle
    std::string ads;        // "local": stand-in phone ad service
    std::string renderer;   // "software", "accelerated", or empty: chosen by the window backend
    long long frames = -1;  // headless: stop after this many frames
    bool demo = false;
};

// Parses argv; on a bad argument returns nullopt with the reason in *error.
std::optional<AppOptions> ParseOptions(int argc, char** argv, std::string* error);
const char* UsageText();
