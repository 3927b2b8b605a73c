// level-render: draws a level file as the game screen shows it into a PNG. Apart from marble-levels,
// whose rule commands link the rules alone, because this one runs the whole game screen headless.
#include <iostream>
#include <string>
#include <vector>

#include "LevelRender.h"

namespace {

const char* HELP =
    "usage: level-render FILE OUT.png\n"
    "Draws the level as the game screen shows it (540x960, after the pieces have grown in) into a PNG.\n";

constexpr int EXIT_OK = 0;
constexpr int EXIT_FAILED = 1;
constexpr int EXIT_BAD_INPUT = 2;

int Main(const std::vector<std::string>& args) {
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") {
            std::cout << HELP;
            return EXIT_OK;
        }
    if (args.size() != 2) {
        std::cerr << "level-render: expected FILE OUT.png (see --help)\n";
        return EXIT_BAD_INPUT;
    }
    const LevelLoadResult loaded = LoadLevelFile(args[0]);
    if (!loaded) {
        std::cerr << "level-render: " << loaded.error << "\n";
        return EXIT_BAD_INPUT;
    }
    std::string error;
    if (!RenderLevel(*loaded.level, args[1], &error)) {
        std::cerr << "level-render: " << error << "\n";
        return EXIT_FAILED;
    }
    return EXIT_OK;
}

}  // namespace

int main(int argc, char** argv) {
    return Main(std::vector<std::string>(argv + 1, argv + argc));
}
