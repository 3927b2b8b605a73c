// marble-levels check --design, stats --json and badge, run as subprocesses on small level roots.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/rules/TestLevels.h"
#include "tests/tools/ToolRun.h"

namespace fs = std::filesystem;
using namespace ItemConstants;

namespace {

// One blue marble, two blue nests: up from (5, 0) the rotate mirror turns it into (9, 3); from (0, 6)
// it runs straight into (9, 6). Half the solutions bypass the rotate mirror.
const CellValues BYPASS = {{{5, 0}, 441}, {{5, 3}, 111}, {{9, 3}, NEST_BLUE}, {{9, 6}, NEST_BLUE}};
// Blue turned down into its nest by a rotate mirror.
const CellValues ROTATE_INTRO = {{{0, 5}, 441}, {{5, 5}, 110}, {{5, 0}, NEST_BLUE}};

// A breather: red from (0, 3) and blue from (0, 5) go home alone in either order; red from (5, 9)
// reaches its nest too, over the fragile mirror blue needs: a trap, and no marble needs another.
const CellValues BREATHER = {{{0, 3}, 411},      {{0, 5}, 442},      {{5, 5}, 120},
                             {{9, 3}, NEST_RED}, {{9, 5}, NEST_RED}, {{5, 0}, NEST_BLUE}};

class DesignCheck : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(tool)) << tool << " is not built";
        fs::remove_all(dir);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Writes a level under the root in the packaged layout, <World>/<n>.json.
    fs::path Put(ElementTypes world, int index, CellValues cells,
                 Difficulty difficulty = Difficulty::EASY) const {
        LevelData level = MakeLevel(cells);
        level.elementType = world;
        level.levelIndex = index;
        level.difficulty = difficulty;
        const fs::path file = root / ElementName(world) / (std::to_string(index) + ".json");
        fs::create_directories(file.parent_path());
        std::ofstream(file) << LevelToJson(level);
        return file;
    }
    ToolRun Run(std::vector<std::string> args) const {
        args.insert(args.begin(), {"--levels", root.string()});
        return RunTool(tool, args, dir);
    }
    static bool HasLine(const ToolRun& run, const std::string& prefix) {
        for (const std::string& line : Lines(run.out))
            if (line.rfind(prefix, 0) == 0) return true;
        return false;
    }

    const fs::path tool = fs::path(MARBLE_BINARY_DIR) / "marble-levels";
    const fs::path dir = fs::temp_directory_path() / ("marble-design-test-" + std::to_string(getpid()));
    const fs::path root = dir / "Levels";
};

}  // namespace

// Old copies of packaged levels that break the rules; an empty level root, so nothing earlier in
// their worlds counts.
TEST_F(DesignCheck, FailsTheOldLevelsWithTheRulesTheyBreak) {
    struct Case {
        const char* fixture;
        std::vector<const char*> broken;
        std::vector<const char*> kept;
    };
    const Case cases[] = {
        {"Water-3.json", {"interaction", "traps"}, {"assignments", "matching"}},
        {"Fire-4.json", {"one-at-a-time", "interaction", "assignments", "traps"}, {"finale"}},
        // Fixed mirrors alone leave no trap possible: Earth is judged by its matching.
        {"Earth-19.json", {"matching", "badge"}, {"traps", "interaction", "finale"}},
    };
    for (const Case& c : cases) {
        const std::string file = (fs::path(MARBLE_SOURCE_DIR) / "tests/fixtures/levels" / c.fixture).string();
        const ToolRun run = Run({"check", "--design", file});
        EXPECT_EQ(run.status, 1) << run.out;
        for (const char* rule : c.broken)
            EXPECT_TRUE(HasLine(run, file + ": " + rule + ": ")) << rule << "\n" << run.out;
        for (const char* rule : c.kept)
            EXPECT_FALSE(HasLine(run, file + ": " + rule + ": ")) << rule << "\n" << run.out;
        EXPECT_EQ(Lines(run.out).back().rfind("design: ", 0), 0u) << run.out;
    }
}

// A mechanic the world has met before must be used by every solution, unless a trap runs over it.
TEST_F(DesignCheck, NoBypassNeedsTheWorldsEarlierLevels) {
    const fs::path bypass = Put(ElementTypes::WATER, 1, BYPASS);
    EXPECT_FALSE(HasLine(Run({"check", "--design", bypass.string()}), "Water/1: no-bypass: "))
        << "the rotate mirror is new to the world here";

    Put(ElementTypes::WATER, 0, ROTATE_INTRO);
    const ToolRun run = Run({"check", "--design", bypass.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(HasLine(run, "Water/1: no-bypass: rotate used by 50 % of solutions")) << run.out;

    // A file in the packaged layout takes its world from its own folder, not from --levels.
    const fs::path other = dir / "other" / "Water";
    fs::create_directories(other);
    fs::rename(root / "Water" / "0.json", other / "0.json");
    fs::copy_file(bypass, other / "1.json");
    EXPECT_TRUE(HasLine(Run({"check", "--design", (other / "1.json").string()}), "Water/1: no-bypass: "));
}

TEST_F(DesignCheck, TheWholeSetFindsNearCopiesAWeakStoneAndMissedMarkers) {
    Put(ElementTypes::EARTH, 0, ROTATE_INTRO);
    // The same board mirrored left to right, the mirror on the other diagonal, another colour.
    Put(ElementTypes::WATER, 0, {{{9, 5}, 411}, {{4, 5}, 111}, {{4, 0}, NEST_RED}});
    Put(ElementTypes::STONE, 0, {{{0, 5}, 441}, {{9, 5}, NEST_BLUE}, {{3, 8}, 100}});
    // Earth 1's markers stand on (0, 2) and (9, 2); Earth 0's on (0, 5), where its blue marble is.
    Put(ElementTypes::EARTH, 1, BYPASS);
    const ToolRun run = Run({"check", "--design"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(HasLine(run, "Earth/1: markers: ")) << run.out;
    EXPECT_FALSE(HasLine(run, "Earth/0: markers: ")) << run.out;
    EXPECT_TRUE(HasLine(run, "Water/0: near-copy: 100 % of its pieces as on Earth/0")) << run.out;
    EXPECT_TRUE(HasLine(run, "Stone/0: stone: design 0.0")) << run.out;
    EXPECT_FALSE(HasLine(run, "Stone/0: near-copy")) << run.out;
}

// Twenty levels of one world, all the same breather.
TEST_F(DesignCheck, AWorldHasAtMostThreeBreathersAndARisingCurve) {
    for (int i = 0; i < 20; ++i)
        Put(ElementTypes::WATER, i, BREATHER);
    const ToolRun run = Run({"check", "--design"});
    EXPECT_EQ(run.status, 1);
    for (int i = 3; i <= 5; ++i)
        EXPECT_FALSE(HasLine(run, "Water/" + std::to_string(i) + ": interaction: ")) << run.out;
    EXPECT_TRUE(HasLine(run, "Water/6: interaction: interaction 0, breather 4 of its world (at most 3)"))
        << run.out;
    EXPECT_TRUE(HasLine(run, "Water/19: interaction: ")) << run.out;
    EXPECT_TRUE(HasLine(run, "Water: curve: mean design of levels 0-4, 5-9, 10-14, 15-19: ")) << run.out;
    EXPECT_TRUE(HasLine(run, "Water/15: finale: interaction 0 (at least 2)")) << run.out;
}

TEST_F(DesignCheck, StatsJsonCarriesTheFigures) {
    const fs::path bypass = Put(ElementTypes::WATER, 1, BYPASS);
    const ToolRun run = Run({"stats", "--json", bypass.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json rows = nlohmann::json::parse(run.out);
    ASSERT_EQ(rows.size(), 1u);
    const nlohmann::json& row = rows[0];
    EXPECT_EQ(row["solutions"], 2);
    EXPECT_EQ(row["assignments"], 2);
    EXPECT_EQ(row["interaction"], 0);
    EXPECT_DOUBLE_EQ(row["uses"]["rotate"].get<double>(), 0.5);
    EXPECT_TRUE(row["traps"].empty());
    EXPECT_EQ(row["measured"], "EASY");
}

// badge --write changes the difficulty value alone and leaves the rest of the file as it was.
TEST_F(DesignCheck, BadgeWriteRewritesOnlyTheDifficulty) {
    const fs::path file = Put(ElementTypes::WATER, 1, BYPASS, Difficulty::HARD);
    const std::string before = ReadAll(file);
    const ToolRun dry = Run({"badge", file.string()});
    EXPECT_EQ(dry.out, "Water/1: HARD -> EASY (design 0.5)\n");
    EXPECT_EQ(ReadAll(file), before);

    const ToolRun write = Run({"badge", "--write", file.string()});
    EXPECT_EQ(write.status, 0) << write.err;
    std::string expected = before;
    expected.replace(expected.find("\"difficulty\": 2"), 15, "\"difficulty\": 0");
    EXPECT_EQ(ReadAll(file), expected);
    EXPECT_EQ(Run({"badge", file.string()}).out, "");
}
