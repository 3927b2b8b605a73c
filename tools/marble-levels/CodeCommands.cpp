// marble-levels code / decode: levels to share codes and back.
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "Commands.h"
#include "LevelFiles.h"
#include "rules/PuzzleCode.h"
#include "rules/PuzzleRecipe.h"

namespace fs = std::filesystem;

namespace {

const char* CODE_HELP =
    "usage: marble-levels code [FILE...]\n"
    "Prints the share code of each level (without files, of every level under the level root), one\n"
    "line each: the code alone for one file, else \"FILE CODE\". The game opens a code with\n"
    "--puzzle CODE. Exit status 2 when a level does not load.\n";
const char* DECODE_HELP =
    "usage: marble-levels decode CODE [OUT.json]\n"
    "Writes the level a share code holds as a level file, to OUT.json or to stdout. A bad code (a\n"
    "foreign character, a wrong check character, an unknown version, a board the level format\n"
    "refuses) prints its one-line reason and exits with status 2.\n";

const char* DAILY_HELP =
    "usage: marble-levels daily YYYY-MM-DD\n"
    "Prints the share code of that UTC date's daily puzzle (the game's --daily opens it). Exit status\n"
    "2 for a malformed date, 1 when the generator finds no puzzle.\n";
const char* RANDOM_HELP =
    "usage: marble-levels random SEED easy|normal|hard [WORLD]\n"
    "Prints the share code of the random puzzle of that seed, difficulty and world (Water, Air or\n"
    "Fire; default Water). Exit status 2 for bad arguments, 1 when the generator finds no puzzle.\n";

// The common end of daily and random: both come down to a world, a difficulty and a seed, and this
// makes the puzzle from them and prints its code. The command name serves the error message alone.
int PrintPuzzle(const char* command, ElementTypes world, Difficulty difficulty, uint32_t seed) {
    const std::optional<LevelData> level = PuzzleRecipe::Make(world, difficulty, seed);
    if (!level) {
        std::cerr << "marble-levels " << command << ": the generator found no puzzle\n";
        return EXIT_FAILED;
    }
    std::cout << PuzzleCode::Encode(*level) << "\n";
    return EXIT_OK;
}

// Looks through the whole argument list, and the commands ask it first, so --help is answered even
// beside arguments that would be refused.
bool WantsHelp(const std::vector<std::string>& args) {
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") return true;
    return false;
}

}  // namespace

// A level that does not load is reported on stderr and skipped. The other codes are still printed,
// and the status stays EXIT_BAD_INPUT to the end.
int RunCode(const ToolOptions& options, const std::vector<std::string>& args) {
    if (WantsHelp(args)) {
        std::cout << CODE_HELP;
        return EXIT_OK;
    }
    std::vector<fs::path> files;
    files.reserve(args.size());
    for (const std::string& a : args)
        files.push_back(ResolveLevelArgument(a, options.levelRoot));
    if (args.empty()) files = FindLevelFiles(options.levelRoot);
    int status = EXIT_OK;
    for (const fs::path& file : files) {
        const LevelLoadResult loaded = LoadLevelForTool(file);
        if (!loaded) {
            std::cerr << "marble-levels code: " << loaded.error << "\n";
            status = EXIT_BAD_INPUT;
            continue;
        }
        const std::string code = PuzzleCode::Encode(*loaded.level);
        // Counts the files asked for, not those that loaded. With two files of which one fails,
        // the other is still printed with its name, so the output format depends on the request
        // alone.
        if (files.size() == 1) {
            std::cout << code << "\n";
        } else {
            std::cout << file.string() << " " << code << "\n";
        }
    }
    return status;
}

// The options go unnamed because decoding does not use the level root; OUT is taken as an ordinary
// path.
int RunDecode(const ToolOptions&, const std::vector<std::string>& args) {
    if (WantsHelp(args)) {
        std::cout << DECODE_HELP;
        return EXIT_OK;
    }
    if (args.empty() || args.size() > 2) {
        std::cerr << "marble-levels decode: give one CODE and at most one OUT file (see decode --help)\n";
        return EXIT_BAD_INPUT;
    }
    const PuzzleCode::DecodeResult decoded = PuzzleCode::Decode(args[0]);
    if (!decoded) {
        std::cerr << "marble-levels decode: " << decoded.error << "\n";
        return EXIT_BAD_INPUT;
    }
    const std::string text = LevelToJson(*decoded.level);
    if (args.size() == 1) {
        std::cout << text;
        return EXIT_OK;
    }
    // Binary mode keeps the line ends as LevelToJson made them on platforms that would translate
    // them.
    std::ofstream out(args[1], std::ios::binary);
    out << text;
    // Closed before the test because closing writes out what is still buffered. The one check
    // below then covers a failed open, a failed write and a disk that fills up at the end.
    out.close();
    if (!out) {
        std::cerr << "marble-levels decode: cannot write " << args[1] << "\n";
        return EXIT_BAD_INPUT;
    }
    return EXIT_OK;
}

int RunDaily(const ToolOptions&, const std::vector<std::string>& args) {
    if (WantsHelp(args)) {
        std::cout << DAILY_HELP;
        return EXIT_OK;
    }
    // A wrong number of arguments becomes the same empty value as a malformed date, so one message
    // serves both.
    const std::optional<PuzzleRecipe::Date> date =
        args.size() == 1 ? PuzzleRecipe::ParseDate(args[0]) : std::nullopt;
    if (!date) {
        std::cerr << "marble-levels daily: give one date as YYYY-MM-DD (see daily --help)\n";
        return EXIT_BAD_INPUT;
    }
    const PuzzleRecipe::Daily daily = PuzzleRecipe::DailyOf(*date);
    return PrintPuzzle("daily", daily.world, daily.difficulty, daily.seed);
}

int RunRandom(const ToolOptions&, const std::vector<std::string>& args) {
    if (WantsHelp(args)) {
        std::cout << RANDOM_HELP;
        return EXIT_OK;
    }
    // Prints the message and hands back the status, so each bad argument below can end the command
    // with a single return.
    const auto usage = [] {
        std::cerr << "marble-levels random: give SEED easy|normal|hard [WORLD] (see random --help)\n";
        return EXIT_BAD_INPUT;
    };
    if (args.size() < 2 || args.size() > 3) return usage();
    char* end = nullptr;
    const unsigned long long seed = std::strtoull(args[0].c_str(), &end, 10);
    // Each test stops something std::strtoull lets through. An empty text reads as 0, "12x" stops
    // at the x, and a minus sign wraps around, so "-18446744073709551615" would read as 1. A
    // number too long for 64 bits comes back as the largest value and fails the last test, which
    // takes seeds up to 4294967295.
    if (args[0].empty() || *end != '\0' || args[0][0] == '-' || seed > 0xffffffffULL) return usage();
    const std::string& d = args[1];
    Difficulty difficulty = Difficulty::EASY;
    if (d == "normal") {
        difficulty = Difficulty::NORMAL;
    } else if (d == "hard") {
        difficulty = Difficulty::HARD;
    } else if (d != "easy") {
        return usage();
    }
    // Stays in force when no world is given. Stone and Fun are not in the list below, so naming
    // them is a bad argument.
    ElementTypes world = ElementTypes::WATER;
    if (args.size() == 3) {
        bool found = false;
        for (const ElementTypes e :
             {ElementTypes::EARTH, ElementTypes::WATER, ElementTypes::AIR, ElementTypes::FIRE})
            if (args[2] == ElementName(e)) {
                world = e;
                found = true;
            }
        if (!found) return usage();
    }
    // The cast loses nothing, because larger seeds were refused above.
    return PrintPuzzle("random", world, difficulty, static_cast<uint32_t>(seed));
}
