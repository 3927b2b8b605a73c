/*
 * Parses the command line, answers --help and --version without starting the game, and otherwise
 * returns RunApp's status; a bad command line gives 2.
 */
#include <cstdio>

#include "app/App.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    std::string error;
    const auto options = ParseOptions(argc, argv, &error);
    if (!options) {
        std::fprintf(stderr, "marble-elements: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("marble-elements %s\n", MARBLE_VERSION);
        return 0;
    }
    return RunApp(*options);
}
