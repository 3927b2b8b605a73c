// level-docs, run as a subprocess on a small level root: the page lists each level with its idea and
// figures, and each world's curve is a picture beside it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "tests/rules/TestLevels.h"
#include "tests/tools/ToolRun.h"

namespace fs = std::filesystem;
using namespace ItemConstants;

// Sets up one good Water level, one malformed one and an ideas file, runs level-docs over them
// once, then reads back what it wrote. One run covers the note on stderr, the table rows and the
// pictures. Each step needs the one before it, so a non-zero status stops the test before the page
// is read.
TEST(LevelDocsTool, ListsLevelsWithTheirIdeasAndDrawsEachWorldsCurve) {
    const fs::path tool = fs::path(MARBLE_BINARY_DIR) / "level-docs";
    ASSERT_TRUE(fs::exists(tool)) << tool << " is not built";
    const fs::path dir = fs::temp_directory_path() / ("level-docs-test-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "Levels/Water");
    fs::create_directories(dir / "ideas");
    LevelData level = MakeLevel({{{0, 5}, 441}, {{5, 5}, 110}, {{5, 0}, NEST_BLUE}});
    level.elementType = ElementTypes::WATER;
    level.levelIndex = 1;
    std::ofstream(dir / "Levels/Water/1.json") << LevelToJson(level);
    // Truncated JSON: level 2 must become a "does not load" row while the run still ends with
    // status 0.
    std::ofstream(dir / "Levels/Water/2.json") << "{";
    // The bar in the idea would split the table cell, so the page must hold it as \|. The second
    // line has no number and is reported as Water.txt:2.
    std::ofstream(dir / "ideas/Water.txt") << "1: the mirror | turns\nnot an idea line\n";

    const ToolRun run = RunTool(tool,
                                {"--levels", (dir / "Levels").string(), "--ideas", (dir / "ideas").string(),
                                 "--out", (dir / "docs/levels.md").string()},
                                dir);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("Water.txt:2: not \"N: idea\""), std::string::npos) << run.err;
    const std::string page = ReadAll(dir / "docs/levels.md");
    EXPECT_NE(page.find("| 1 | the mirror \\| turns | rotate | 1 | 1 | 1 | 0 | 0 | 0.0 | EASY |"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("| 2 |  | does not load: "), std::string::npos) << page;
    EXPECT_NE(page.find("| 0 |  | does not load: "), std::string::npos) << "a missing level is a row too";
    EXPECT_NE(page.find("](levels/Water.png)"), std::string::npos);
    for (const char* world : {"Earth", "Water", "Air", "Fire"}) {
        std::ifstream png(dir / "docs/levels" / (std::string(world) + ".png"), std::ios::binary);
        // Zeroed so that a picture that cannot be opened fails the comparison. The letters PNG are
        // bytes 1 to 3 of the signature.
        char magic[4] = {};
        png.read(magic, 4);
        EXPECT_EQ(std::string(magic + 1, 3), "PNG") << world;
    }
    EXPECT_FALSE(fs::exists(dir / "docs/levels/Stone.png")) << "a single level has no curve";
    fs::remove_all(dir);
}
