// The marble-levels and level-render tools, run as subprocesses on small level files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/rules/TestLevels.h"
#include "tests/tools/ToolRun.h"

namespace fs = std::filesystem;
using namespace ItemConstants;

namespace {

// Writes a handful of small levels before each test, each built to bring out one outcome, then
// runs the tools on them and compares exit status, stdout and stderr. The check tests also read
// the packaged levels and old fixtures, and the simulate and solve tests read each other's
// formats: a placement printed by solve is fed back to simulate. Across the cases status 0 means
// the command did its work, 1 that a level failed or has no solution, and 2 that the input could
// not be used. Tests may add levels, since the folder is emptied each time.
class MarbleLevelsTool : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(tool)) << tool << " is not built: build the marble-levels target first";
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Blue from (0, 5), turned down into its nest by the mirror on (5, 5).
        Write("good.json", {{{0, 5}, 441}, {{5, 5}, 100}, {{5, 0}, NEST_BLUE}});
        // Its stored solution runs straight into a wall.
        Write("wrong.json", {{{0, 4}, 441}, {{9, 4}, WALL}, {{5, 9}, NEST_BLUE}});
        // Red must push the mirror for blue; green takes the worm hole pair.
        Write("push.json", {{{0, 5}, 411},
                            {{5, 9}, 442},
                            {{9, 7}, 433},
                            {{4, 5}, 130},
                            {{4, 2}, 21},
                            {{7, 7}, 21},
                            {{7, 0}, NEST_RED},
                            {{9, 5}, NEST_BLUE},
                            {{0, 2}, NEST_GREEN}});
        // A wall inside: blue from (0, 4) stops on it.
        Write("stuck.json", {{{0, 6}, 441}, {{4, 4}, WALL}, {{9, 6}, NEST_BLUE}});
        // A nest on a corner is out of every run's reach.
        Write("none.json", {{{0, 6}, 411}, {{0, 0}, NEST_RED}});
        // Cut off after the first field, so parsing fails before any rule about levels is applied.
        std::ofstream(dir / "bad.json") << "{\"elementType\": 0,";
    }
    void TearDown() override { fs::remove_all(dir); }

    void Write(const std::string& name, CellValues cells) const {
        // Lets a name carry folders, as "Levels/Earth/3.json" does when a test needs the packaged
        // layout.
        fs::create_directories((dir / name).parent_path());
        // The stream is a temporary and closes here, so the tool started next reads a complete
        // file.
        std::ofstream(dir / name) << LevelToJson(MakeLevel(cells));
    }
    std::string File(const std::string& name) const { return (dir / name).string(); }

    ToolRun Run(const std::vector<std::string>& args) const { return RunProgram(tool, args); }
    ToolRun RunProgram(const fs::path& program, const std::vector<std::string>& args) const {
        return RunTool(program, args, dir);
    }

    const fs::path tool = fs::path(MARBLE_BINARY_DIR) / "marble-levels";
    // Named after the process, so that test programs running side by side do not delete each
    // other's levels.
    const fs::path dir = fs::temp_directory_path() / ("marble-levels-tool-test-" + std::to_string(getpid()));
};

}  // namespace

TEST_F(MarbleLevelsTool, CheckPrintsOneLinePerFileAndFailsWhenAnyFails) {
    // The failing files stand second and third: a line for each shows that check carries on after
    // a failure and keeps the order of its arguments.
    const ToolRun run = Run({"check", File("good.json"), File("bad.json"), File("wrong.json")});
    EXPECT_EQ(run.status, 1);
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 3u) << run.out;
    EXPECT_EQ(lines[0], File("good.json") + ": ok, 0 looping placements");
    EXPECT_EQ(lines[1].rfind(File("bad.json") + ": bad JSON: ", 0), 0u) << lines[1];
    // Marbles are numbered from 1 in the message. The stored value 441 is read as colour 44 in
    // turn 1, and the run ends on the wall's own cell, (9, 4).
    EXPECT_EQ(lines[2],
              File("wrong.json") + ": stored solution fails: marble 1 (44 from (0, 4)) ends at (9, 4): fail");

    EXPECT_EQ(Run({"check", File("good.json"), File("push.json")}).status, 0);
}

TEST_F(MarbleLevelsTool, CheckDefaultsToEveryLevelUnderTheRootAndMatchesFilesToTheirPath) {
    const fs::path packaged = fs::path(MARBLE_SOURCE_DIR) / "assets" / "Levels";
    const ToolRun all = Run({"--levels", packaged.string(), "check"});
    EXPECT_EQ(all.status, 0) << all.out;
    const std::vector<std::string> lines = Lines(all.out);
    EXPECT_GE(lines.size(), 7u);
    // A warning line reads ": warning: " and not ": ok, ", so this also fails on any warning for a
    // packaged level.
    for (const std::string& line : lines)
        EXPECT_NE(line.find(": ok, "), std::string::npos) << line;
    // Two levels keep placements whose last marble loops (one as a fixture); they fail cleanly now.
    const fs::path fixtures = fs::path(MARBLE_SOURCE_DIR) / "tests/fixtures/levels";
    const std::string oldAir5 = (fixtures / "Air-5.json").string(),
                      oldFire6 = (fixtures / "Fire-6.json").string();
    // Loops are counted but do not fail the check. The wording follows the count: 4 "placements"
    // here, 1 "placement" on the next line.
    EXPECT_EQ(Run({"check", oldFire6}).out, oldFire6 + ": ok, 4 looping placements\n");
    EXPECT_EQ(Run({"check", oldAir5}).out, oldAir5 + ": ok, 1 looping placement\n");
    EXPECT_EQ(Run({"--levels", packaged.string(), "check", "--strict"}).status, 0) << "no warnings";
    // stats has the same count in its "loops" column.
    const ToolRun stats = Run({"--levels", packaged.string(), "stats", oldFire6, oldAir5});
    const std::vector<std::string> table = Lines(stats.out);
    // The header and one row for each file, in the order given.
    ASSERT_EQ(table.size(), 3u) << stats.out;
    // Takes the word at a zero-based position, splitting on whitespace, so the columns before it
    // must hold no spaces. A line with too few words gives its last word, which is why the header
    // is checked first.
    auto column = [](const std::string& line, size_t i) {
        std::istringstream in(line);
        std::string word;
        for (size_t k = 0; k <= i; ++k)
            in >> word;
        return word;
    };
    EXPECT_EQ(column(table[0], 5), "loops");
    EXPECT_EQ(column(table[1], 5), "4") << table[1];
    EXPECT_EQ(column(table[2], 5), "1") << table[2];

    // MakeLevel leaves levelIndex at 0, so storing the level as 3.json makes the file and its path
    // disagree.
    Write("Levels/Earth/3.json", {{{0, 5}, 441}, {{5, 5}, 100}, {{5, 0}, NEST_BLUE}});
    const ToolRun misfiled = Run({"--levels", (dir / "Levels").string(), "check"});
    EXPECT_EQ(misfiled.status, 1);
    EXPECT_NE(misfiled.out.find("levelIndex 0 but the file is Levels/Earth/3"), std::string::npos)
        << misfiled.out;
}

// Legal but unusual cells are accepted, played, and named in warnings; --strict fails on them.
TEST_F(MarbleLevelsTool, CheckWarnsOfUnusualCellsAndStrictFailsOnThem) {
    // Orientation 7 is the other diagonal: it turns the marble up into its nest.
    Write("odd.json", {{{0, 5}, 441},
                       {{5, 5}, 107},
                       {{5, 9}, NEST_BLUE},
                       {{3, 3}, 57},
                       {{9, 7}, 120},
                       {{2, 2}, 21},
                       {{0, 8}, 21}});
    // Without --strict the warnings leave the status at 0.
    const ToolRun run = Run({"check", File("odd.json")});
    EXPECT_EQ(run.status, 0) << run.out;
    // The whole output is compared, so the order of the warnings counts too. The worm hole on (2,
    // 2) is off the ring and is not named, while its partner on (0, 8) is.
    EXPECT_EQ(Lines(run.out),
              (std::vector<std::string>{
                  File("odd.json") + ": ok, 0 looping placements",
                  File("odd.json") + ": warning: worm hole at (0, 8) is on the ring",
                  File("odd.json") + ": warning: mirror 120 at (9, 7) is on the ring",
                  File("odd.json") + ": warning: mirror 107 at (5, 5) has orientation 7 (drawn and "
                                     "played as 1)",
                  File("odd.json") + ": warning: code 57 at (3, 3) builds nothing",
              }));
    const ToolRun strict = Run({"check", "--strict", File("odd.json"), File("good.json")});
    EXPECT_EQ(strict.status, 1);
    // Five lines for odd.json, its result and four warnings, and one for good.json, which is
    // checked although the file before it failed.
    EXPECT_EQ(Lines(strict.out).size(), 6u) << strict.out;
}

TEST_F(MarbleLevelsTool, SimulateEndsAPackagedLoopAsAFailure) {
    struct Case {
        const char* level;
        const char* place;
    };
    // The macro is joined to the path by literal concatenation, so it must be a string literal;
    // the pointers then stay valid for the whole loop.
    for (const Case& c :
         {Case{MARBLE_SOURCE_DIR "/tests/fixtures/levels/Fire-6.json", "47@0,1;45@9,4;46@0,4"},
          Case{MARBLE_SOURCE_DIR "/tests/fixtures/levels/Air-5.json", "46@8,0;44@0,1;43@2,9;45@3,0"}}) {
        const fs::path packaged = fs::path(MARBLE_SOURCE_DIR) / "assets" / "Levels";
        const ToolRun run = Run({"--levels", packaged.string(), "simulate", c.level, "--place", c.place});
        // The status says that the simulation could be run, not that the level was solved: a
        // failed placement also gives 0.
        ASSERT_EQ(run.status, 0) << c.level << ": " << run.err;
        const auto out = nlohmann::json::parse(run.out);
        EXPECT_EQ(out["result"], "failed") << c.level;
        const auto& marbles = out["marbles"];
        ASSERT_FALSE(marbles.empty());
        // All but the last marble must get home, which shows that the loop comes only after their
        // runs have changed the board.
        for (size_t i = 0; i + 1 < marbles.size(); ++i)
            EXPECT_EQ(marbles[i]["outcome"], "nest") << c.level;
        EXPECT_EQ(marbles.back()["outcome"], "loop") << c.level;
        EXPECT_EQ(marbles.back()["reason"], "loop") << c.level;
        EXPECT_FALSE(marbles.front().contains("reason")) << "a marble home has none";
        EXPECT_EQ(marbles.back()["end"], marbles.back()["path"].back());
    }
}

TEST_F(MarbleLevelsTool, SimulatePrintsTheRunAsOneJsonObject) {
    // The order of the list is the order of the runs, and matches the stored turns 411, 442 and
    // 433. Red has to go first to push the mirror into blue's column.
    const ToolRun run = Run({"simulate", File("push.json"), "--place", "41@0,5;44@5,9;43@9,7"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto out = nlohmann::json::parse(run.out);
    EXPECT_EQ(out["result"], "solved");
    ASSERT_EQ(out["marbles"].size(), 3u);
    const auto& green = out["marbles"][2];
    EXPECT_EQ(green["colour"], 43);
    EXPECT_EQ(green["start"], nlohmann::json::parse("[9, 7]"));
    // Green runs left from (9, 7), enters the hole on (7, 7), comes out on (4, 2) and keeps going
    // left to its nest. Both holes are listed as cells of the path.
    EXPECT_EQ(green["path"], nlohmann::json::parse("[[9,7],[8,7],[7,7],[4,2],[3,2],[2,2],[1,2],[0,2]]"))
        << "the exit hole follows the entry hole";
    EXPECT_EQ(green["end"], nlohmann::json::parse("[0, 2]"));
    EXPECT_EQ(green["outcome"], "nest");
    // Rows top first: red pushed the mirror right to (5, 5), blue pushed it down to (5, 4).
    const auto& values = out["board"]["values"];
    ASSERT_EQ(values.size(), 10u);
    // Row 0 is y = 9, so (5, 4) is read as row 9 - 4 = 5, column 5.
    EXPECT_EQ(values[9 - 4][5], MIRROR_MOVE);
    // The mirror's first cell, (4, 5), is left empty once red has pushed it away.
    EXPECT_EQ(values[9 - 5][4], EMPTY);
    EXPECT_EQ(values[9 - 5][0], MARBLE_RED) << "the start cell holds the marble's code";
    EXPECT_EQ(out["board"]["pos"][9 - 4][5], 0);

    // With blue first the mirror is still on (4, 5), so nothing stands in column 5 and blue runs
    // from (5, 9) down to (5, 0), where there is no nest.
    const auto failed =
        nlohmann::json::parse(Run({"simulate", File("push.json"), "--place", "44@5,9;41@0,5;43@9,7"}).out);
    EXPECT_EQ(failed["result"], "failed");
    ASSERT_EQ(failed["marbles"].size(), 1u) << "marbles after the one that stopped the run are not listed";
    EXPECT_EQ(failed["marbles"][0]["end"], nlohmann::json::parse("[5, 0]"));

    // A wall inside the board gives "stuck", unlike the "failed" of a marble that reaches the edge
    // without its nest. The end is the wall's cell, not the one before it.
    const auto stuck = nlohmann::json::parse(Run({"simulate", File("stuck.json"), "--place", "44@0,4"}).out);
    EXPECT_EQ(stuck["result"], "stuck");
    EXPECT_EQ(stuck["marbles"][0]["end"], nlohmann::json::parse("[4, 4]"));
}

TEST_F(MarbleLevelsTool, BadInputGivesOneLineOnStderrAndANonZeroStatus) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* fragment;
    };
    // The placements fail at different stages: the text is malformed, the start cell is a corner,
    // occupied or inside the board, or the colours do not match the level's. Colours are compared
    // with repeats, so 44 twice is refused where the level has one 44. An empty --place value and
    // a --place left out have separate messages.
    const Case cases[] = {
        {{"simulate", File("good.json"), "--place", "44@0"}, 2, "\"44@0\" is not colour@x,y"},
        {{"simulate", File("good.json"), "--place", "44@0,x"}, 2, "is not colour@x,y"},
        {{"simulate", File("good.json"), "--place", ""}, 2, "the placement is empty"},
        {{"simulate", File("good.json"), "--place", "44@0,0"}, 2, "(0, 0) is a corner"},
        {{"simulate", File("good.json"), "--place", "44@5,0"}, 2, "(5, 0) is not empty"},
        {{"simulate", File("good.json"), "--place", "44@4,4"}, 2, "(4, 4) is not an edge cell"},
        {{"simulate", File("good.json"), "--place", "41@0,5"},
         2,
         "the level's marbles are 44, the placement has 41"},
        {{"simulate", File("good.json"), "--place", "44@0,5;44@0,4"}, 2, "the placement has 44 44"},
        {{"simulate", File("missing.json"), "--place", "44@0,5"}, 2, "missing.json: no such level file"},
        {{"simulate", File("bad.json"), "--place", "44@0,5"}, 2, "bad.json: bad JSON"},
        {{"simulate", File("good.json")}, 2, "no --place"},
        {{"simulate", File("good.json"), "--place"}, 2, "--place needs a value"},
        {{"solve", File("missing.json")}, 2, "no such level file"},
        {{"solve", File("good.json"), "--fast"}, 2, "unknown option --fast"},
        {{"check", "--lenient"}, 2, "unknown option --lenient"},
        {{"launch"}, 2, "unknown command \"launch\""},
        {{"--levels"}, 2, "--levels needs a folder"},
    };
    for (const Case& c : cases) {
        const ToolRun run = Run(c.args);
        EXPECT_EQ(run.status, c.status) << c.fragment;
        EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
        EXPECT_NE(run.err.find(c.fragment), std::string::npos)
            << "expected \"" << c.fragment << "\" in " << run.err;
        // Errors go to stderr alone, so a program reading stdout does not take a message for a
        // result.
        EXPECT_EQ(run.out, "");
    }
}

TEST_F(MarbleLevelsTool, SolveFindsAPlacementThatSimulateSolves) {
    const ToolRun solved = Run({"solve", File("push.json")});
    ASSERT_EQ(solved.status, 0) << solved.err;
    ASSERT_EQ(Lines(solved.out).size(), 1u);
    // The line is passed on unchanged, which ties solve's output to the syntax --place accepts.
    // Which solution it finds is left open; it only has to work.
    const std::string placement = Lines(solved.out)[0];
    const auto replay = nlohmann::json::parse(Run({"simulate", File("push.json"), "--place", placement}).out);
    EXPECT_EQ(replay["result"], "solved") << placement;

    const ToolRun all = Run({"solve", File("good.json"), "--all"});
    EXPECT_EQ(all.status, 0);
    // With --all the output is the number of solutions and no placement.
    EXPECT_EQ(all.out, "1\n");

    const ToolRun none = Run({"solve", File("none.json")});
    // Status 1 is for a readable level that cannot be solved; a file that does not exist gives 2.
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("no solution"), std::string::npos);
    const ToolRun noneAll = Run({"solve", File("none.json"), "--all"});
    EXPECT_EQ(noneAll.status, 1);
    // The count is still printed when it is 0, and only the status marks the failure.
    EXPECT_EQ(noneAll.out, "0\n");
}

TEST_F(MarbleLevelsTool, StatsTabulatesEveryLevelGiven) {
    const ToolRun run = Run({"stats", File("good.json"), File("push.json")});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 3u) << run.out;
    EXPECT_EQ(lines[0].rfind("level", 0), 0u);
    // Row 2 is push.json: its mechanics are joined by a comma without a space, which keeps them
    // one word in the table.
    EXPECT_NE(lines[2].find("move,wormhole"), std::string::npos) << lines[2];
    EXPECT_NE(lines[0].find("loops"), std::string::npos) << lines[0];

    EXPECT_EQ(Run({"stats", File("none.json")}).status, 1) << "a level without solution fails";
}

TEST_F(MarbleLevelsTool, EveryCommandHasHelp) {
    for (const char* command : {"check", "simulate", "solve", "stats"}) {
        const ToolRun help = Run({command, "--help"});
        EXPECT_EQ(help.status, 0) << command;
        // The help must begin with the usage line of the command asked for, not with the general
        // help.
        EXPECT_EQ(help.out.rfind(std::string("usage: marble-levels ") + command, 0), 0u) << help.out;
    }
    EXPECT_EQ(Run({"--help"}).status, 0);
    // marble-levels has no render command, so the word is refused like any unknown one, even with
    // two valid arguments.
    EXPECT_EQ(Run({"render", File("good.json"), File("out.png")}).status, 2) << "drawing is level-render's";
}

TEST_F(MarbleLevelsTool, LevelRenderWritesThePicture) {
    const fs::path renderTool = fs::path(MARBLE_BINARY_DIR) / "level-render";
    ASSERT_TRUE(fs::exists(renderTool)) << renderTool << " is not built";
    const ToolRun render = RunProgram(renderTool, {File("good.json"), File("out.png")});
    EXPECT_EQ(render.status, 0) << render.err;
    std::ifstream png(File("out.png"), std::ios::binary);
    // Starts as zeros, so a picture that was not written fails the comparison below instead of
    // reading stray memory.
    char magic[8] = {};
    png.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    // An input that does not exist and an output path left out both count as unusable input and
    // give 2, as in marble-levels.
    EXPECT_EQ(RunProgram(renderTool, {File("missing.json"), File("x.png")}).status, 2);
    EXPECT_EQ(RunProgram(renderTool, {File("good.json")}).status, 2);
    EXPECT_EQ(RunProgram(renderTool, {"--help"}).status, 0);
}
