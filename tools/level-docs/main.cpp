// level-docs: writes docs/levels.md, the table of every packaged level with its idea and design
// figures, and a difficulty-curve picture per world beside it. It draws the pictures with the engine's
// rasteriser, so unlike marble-levels it links the game.
#include <iostream>
#include <string>
#include <vector>

#include "LevelDocs.h"

namespace {

const char* HELP =
    "usage: level-docs [--levels DIR] [--ideas DIR] [--out FILE]\n"
    "Writes FILE (default docs/levels.md) with every level of DIR (default assets/Levels), its idea\n"
    "from --ideas (default docs/ideas: <World>.txt, one line \"N: idea\" a level), mechanics and design\n"
    "figures, and the curve of each world as levels/<World>.png beside FILE. Run from the repository.\n";

int Main(const std::vector<std::string>& args) {
    DocsOptions options{"assets/Levels", "docs/ideas", "docs/levels.md"};
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::cout << HELP;
            return 0;
        }
        if ((a == "--levels" || a == "--ideas" || a == "--out") && i + 1 < args.size()) {
            const std::string& v = args[++i];
            (a == "--levels" ? options.levelRoot : a == "--ideas" ? options.ideas : options.out) = v;
            continue;
        }
        std::cerr << "level-docs: unexpected " << a << " (see --help)\n";
        return 2;
    }
    std::string notes;
    const std::string fault = WriteLevelDocs(options, notes);
    std::cerr << notes;
    if (!fault.empty()) {
        std::cerr << "level-docs: " << fault << "\n";
        return 1;
    }
    std::cout << "wrote " << options.out.string() << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return Main(std::vector<std::string>(argv + 1, argv + argc));
}
