// marble-levels code / decode: levels to share codes and back.
#include <fstream>
#include <iostream>

#include "Commands.h"
#include "LevelFiles.h"
#include "rules/PuzzleCode.h"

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

bool WantsHelp(const std::vector<std::string>& args) {
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") return true;
    return false;
}

}  // namespace

int RunCode(const ToolOptions& options, const std::vector<std::string>& args) {
    if (WantsHelp(args)) {
        std::cout << CODE_HELP;
        return EXIT_OK;
    }
    std::vector<fs::path> files;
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
        if (files.size() == 1) {
            std::cout << code << "\n";
        } else {
            std::cout << file.string() << " " << code << "\n";
        }
    }
    return status;
}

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
    std::ofstream out(args[1], std::ios::binary);
    out << text;
    out.close();
    if (!out) {
        std::cerr << "marble-levels decode: cannot write " << args[1] << "\n";
        return EXIT_BAD_INPUT;
    }
    return EXIT_OK;
}
