// marble-levels: the level authors' tool. Checks, simulates, solves and measures level files with the
// game's own rules. It links the rules alone; drawing a level is level-render's work.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "Commands.h"

namespace {

// Turns the command line into one subcommand call and its result into the exit status. Main takes
// the level root option out of the arguments, treats the first word left as the command, and hands
// the remaining words, in order, to the matching Run function with the options. The status that
// function returns goes back unchanged through main, which also turns an escaping standard
// exception into one line on stderr and a bad-input status.
const char* HELP =
    "usage: marble-levels [--levels DIR] COMMAND [ARGS...]\n"
    "\n"
    "commands:\n"
    "  check [FILE...]                 validate levels and play their stored solutions\n"
    "  simulate FILE --place PLACEMENT run a placement such as \"41@0,4;44@9,2\", print JSON\n"
    "  solve FILE [--all]              find a solution, or count them all\n"
    "  check --design [FILE...]        judge levels by the authoring rules\n"
    "  stats [--json] [FILE...]        table of marbles, mechanics, solutions and design figures\n"
    "  badge [--write] [FILE...]       difficulty fields against the design figure, or rewrite them\n"
    "  render FILE OUT.png             draw a level\n"
    "  code [FILE...]                  print share codes\n"
    "  decode CODE [OUT.json]          write the level a share code holds\n"
    "  daily YYYY-MM-DD                print the code of that date's daily puzzle\n"
    "  random SEED easy|normal|hard [WORLD]  print the code of a random puzzle\n"
    "\n"
    "FILE is a level file, or a resource path such as Earth/3 under the level root.\n"
    "--levels DIR sets the level root (default: the build's assets/Levels).\n"
    "COMMAND --help describes a command. level-render FILE OUT.png draws a level.\n";

// The asset folder is a macro fixed at build time, so the default does not follow the executable
// or the working directory; --levels overrides it.
std::filesystem::path DefaultLevelRoot() {
    return std::filesystem::path(MARBLE_DEFAULT_ASSET_DIR) / "Levels";
}

int Main(const std::vector<std::string>& argv) {
    ToolOptions options{DefaultLevelRoot()};
    std::vector<std::string> rest;
    // The whole line is scanned before any dispatch, so --levels works before or after the
    // command, and the last one given wins. For example, "check --levels d Earth/3" leaves "check"
    // and "Earth/3" in rest.
    for (size_t i = 0; i < argv.size(); ++i) {
        if (argv[i] == "--levels") {
            if (i + 1 >= argv.size()) {
                std::cerr << "marble-levels: --levels needs a folder\n";
                return EXIT_BAD_INPUT;
            }
            // Takes the next word whatever it looks like, and the increment keeps it out of rest.
            options.levelRoot = argv[++i];
        } else if (argv[i].rfind("--levels=", 0) == 0) {
            // 9 is the length of "--levels=".
            options.levelRoot = argv[i].substr(9);
        } else {
            rest.push_back(argv[i]);
        }
    }
    if (rest.empty()) {
        std::cerr << HELP;
        return EXIT_BAD_INPUT;
    }
    // Must be a copy: the erase below shifts the elements, so a reference would then name the
    // first argument.
    const std::string command = rest.front();
    rest.erase(rest.begin());
    // Only the first word is tested here; "check --help" reaches RunCheck with --help as its
    // argument.
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << HELP;
        return EXIT_OK;
    }
    if (command == "check") return RunCheck(options, rest);
    if (command == "simulate") return RunSimulate(options, rest);
    if (command == "solve") return RunSolve(options, rest);
    if (command == "stats") return RunStats(options, rest);
    if (command == "badge") return RunBadge(options, rest);
    if (command == "code") return RunCode(options, rest);
    if (command == "decode") return RunDecode(options, rest);
    if (command == "daily") return RunDaily(options, rest);
    if (command == "random") return RunRandom(options, rest);
    std::cerr << "marble-levels: unknown command \"" << command << "\" (see marble-levels --help)\n";
    return EXIT_BAD_INPUT;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Main(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        // Nothing should get here; if it does, the user still gets one line and a status.
        std::cerr << "marble-levels: " << e.what() << "\n";
        return EXIT_BAD_INPUT;
    }
}
