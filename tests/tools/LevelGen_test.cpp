// The level-gen tool, run as a subprocess: the candidates it writes are levels the strict check passes
// and that hold what was asked of them, measured here with the rules themselves; --audit names what is
// wrong with a level.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "rules/LevelData.h"
#include "rules/LevelDesign.h"
#include "rules/PlainBoard.h"
#include "rules/Simulator.h"
#include "rules/Solver.h"
#include "tests/rules/TestLevels.h"
#include "tests/tools/ToolRun.h"

namespace fs = std::filesystem;
using namespace ItemConstants;

namespace {

// Runs level-gen in a scratch folder and judges its output independently of what the tool says.
// For each request the candidates go through marble-levels check --strict, are loaded again, and
// have their cells, stored solution, solution count and design figures measured against the
// request. A second run with the same seed must give the same bytes. The other tests compare exact
// error lines and the lines --audit prints for small hand-made levels. SetUp empties the folder
// before each test, so no test depends on files left by another.
class LevelGenTool : public ::testing::Test {
protected:
    void SetUp() override {
        // The candidates are judged by the second program, so both must be built. A fatal failure
        // in SetUp keeps the test body from running.
        for (const fs::path& program : {tool, checker})
            ASSERT_TRUE(fs::exists(program)) << program << " is not built";
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    ToolRun Run(const std::vector<std::string>& args) const { return RunTool(tool, args, dir); }
    std::string File(const std::string& name) const { return (dir / name).string(); }
    void Write(const std::string& name, CellValues cells) const {
        // The temporary stream closes at the end of the statement, so the file is complete on disk
        // before a tool is started on it.
        std::ofstream(dir / name) << LevelToJson(MakeLevel(cells));
    }

    const fs::path tool = fs::path(MARBLE_BINARY_DIR) / "level-gen";
    const fs::path checker = fs::path(MARBLE_BINARY_DIR) / "marble-levels";
    // The process id keeps test processes running at the same time out of each other's folder,
    // which SetUp and TearDown delete whole.
    const fs::path dir = fs::temp_directory_path() / ("level-gen-tool-test-" + std::to_string(getpid()));
};

std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files.push_back(entry.path().string());
    // Directory order is unspecified. Sorting puts the _1 file before the _2 file and lets two
    // runs be compared index by index.
    std::sort(files.begin(), files.end());
    return files;
}

// The board codes the stored solution's marbles arrive on (mirror kinds, worm holes, ...), each read as
// the marble arrives, before the cell reacts.
std::set<int> MetByStoredSolution(const LevelData& level) {
    PlainBoard board(level);
    // All marbles are set on the board before the first one runs, so a run meets the later marbles
    // still on their start cells. The runs then go in stored order on the same board, and each
    // sees what the earlier ones changed.
    const std::vector<Placement> placement = PlacementFromSolution(CreateOriginalSolution(level));
    for (const Placement& p : placement)
        board.SetAreaValue(p.colour, p.start.x, p.start.y);
    std::set<int> met;
    for (const Placement& p : placement)
        RunMarble(board, p.colour, p.start, [&](BoardIndex c) { met.insert(board.GetAreaValue(c.x, c.y)); });
    return met;
}

// The args go to the tool, and the fields after them say what is measured in its output. The two
// are not linked: an option changed in args needs its field changed too. The numeric limits left
// at their defaults are the loosest ones, apart from the exact counts levelIndex, marbles, colours
// and wormHoles.
struct Request {
    const char* name;
    std::vector<std::string> args;
    ElementTypes world;
    int levelIndex = 0;
    int marbles = 1;
    int colours = 1;
    // Checked for each mirror found, so an empty set would reject any mirror at all.
    std::set<int> allowedKinds;
    std::set<int> mustMeet;  // by the stored solution: mirror kinds and WORMHOLE
    // Counts cells, not pairs: a level with one pair has 2.
    int wormHoles = 0;
    uint64_t minSolutions = 1;
    uint64_t maxSolutions = UINT64_MAX;
    bool leftRight = false;  // every mirror has its mirror image across the vertical middle
    // Design figures (rules/LevelDesign), and every level's badge the one its figure gives.
    int minInteraction = 0;
    size_t minTraps = 0;
    uint64_t maxAssignments = UINT64_MAX;
    // Values from MechanicOfCode, used as indexes into DesignFigures::uses; they are not board
    // codes like those in mustMeet.
    std::set<int> usedByAll;  // mechanics
    bool noBypass = false;
};

}  // namespace

TEST_F(LevelGenTool, CandidatesPassTheStrictCheckAndHoldTheRequestedConstraints) {
    const std::vector<Request> requests = {
        {.name = "defaults",
         .args = {"--marbles", "1"},
         .world = ElementTypes::EARTH,
         .marbles = 1,
         .colours = 1,
         .allowedKinds = {MIRROR_STATIC},
         .mustMeet = {MIRROR_STATIC}},
        {.name = "worm holes",
         .args = {"--world", "Water", "--index", "7", "--marbles", "3", "--colours", "2", "--kinds",
                  "static:2,rotate:1,move:1", "--wormholes", "--require", "rotate,wormhole", "--solutions",
                  "1-4"},
         .world = ElementTypes::WATER,
         .levelIndex = 7,
         .marbles = 3,
         .colours = 2,
         .allowedKinds = {MIRROR_STATIC, MIRROR_ROTATE, MIRROR_MOVE},
         .mustMeet = {MIRROR_ROTATE, WORMHOLE},
         .wormHoles = 2,
         .maxSolutions = 4},
        {.name = "symmetric",
         .args = {"--world", "Fire", "--index", "12", "--marbles", "3", "--kinds",
                  "terminate,transparent,static", "--symmetry", "lr", "--require", "terminate,transparent",
                  "--solutions", "1-2"},
         .world = ElementTypes::FIRE,
         .levelIndex = 12,
         .marbles = 3,
         .colours = 3,
         .allowedKinds = {MIRROR_TERMINATE, MIRROR_TRANSPARENT, MIRROR_STATIC},
         .mustMeet = {MIRROR_TERMINATE, MIRROR_TRANSPARENT},
         .maxSolutions = 2,
         .leftRight = true},
        {.name = "design",
         .args = {"--world", "Water", "--index", "6", "--marbles", "3", "--kinds",
                  "static:2,rotate:2,terminate:1", "--mirrors", "6-10", "--min-interaction", "1",
                  "--min-traps", "1", "--max-assignments", "2", "--use-all", "rotate", "--no-bypass"},
         .world = ElementTypes::WATER,
         .levelIndex = 6,
         .marbles = 3,
         .colours = 3,
         .allowedKinds = {MIRROR_STATIC, MIRROR_ROTATE, MIRROR_TERMINATE},
         .minInteraction = 1,
         .minTraps = 1,
         .maxAssignments = 2,
         .usedByAll = {MechanicOfCode(MIRROR_ROTATE)},
         .noBypass = true},
    };
    for (const Request& r : requests) {
        SCOPED_TRACE(r.name);
        std::vector<std::string> args = r.args;
        // The output folder has to stay the last argument, because the repeat run below replaces
        // args.back().
        args.insert(args.end(), {"--seed", "3", "--candidates", "2", "--out", File(r.name)});
        const ToolRun run = Run(args);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> files = FilesIn(File(r.name));
        ASSERT_EQ(files.size(), 2u);
        const std::string stem = std::string(ElementName(r.world)) + "_" + std::to_string(r.levelIndex);
        EXPECT_EQ(fs::path(files[0]).filename(), stem + "_1.json");
        EXPECT_EQ(fs::path(files[1]).filename(), stem + "_2.json");

        std::vector<std::string> check = {"check", "--strict"};
        check.insert(check.end(), files.begin(), files.end());
        // The two candidates are checked in one call, and a single one that fails or draws a
        // warning makes the status non-zero.
        const ToolRun checked = RunTool(checker, check, dir);
        EXPECT_EQ(checked.status, 0) << checked.out << checked.err;

        for (const std::string& file : files) {
            SCOPED_TRACE(file);
            const LevelLoadResult loaded = LoadLevelFile(file);
            ASSERT_TRUE(loaded) << loaded.error;
            const LevelData& level = *loaded.level;
            EXPECT_EQ(level.elementType, r.world);
            EXPECT_EQ(level.levelIndex, r.levelIndex);
            // One entry per marble, repeats included; the set below drops the repeats. The "worm
            // holes" request wants 3 marbles in 2 colours, so one colour appears twice.
            const std::vector<int> colours = LevelMarbleColours(level);
            EXPECT_EQ(colours.size(), static_cast<size_t>(r.marbles));
            EXPECT_EQ(std::set<int>(colours.begin(), colours.end()).size(), static_cast<size_t>(r.colours));
            int wormHoles = 0;
            for (int x = 0; x < AreaConstants::WIDTH; ++x)
                for (int y = 0; y < AreaConstants::HEIGHT; ++y) {
                    const StoredCell cell = ReadStoredCell(level.ValueAt(x, y));
                    if (cell.piece == CellPiece::MIRROR) {
                        EXPECT_TRUE(r.allowedKinds.contains(cell.code)) << cell.code;
                        if (r.leftRight) {
                            // On a board ten cells wide the image of column 2 is column 7. If that
                            // cell is empty or holds another kind, the code comparison fails.
                            const StoredCell image =
                                ReadStoredCell(level.ValueAt(AreaConstants::WIDTH - 1 - x, y));
                            EXPECT_EQ(image.code, cell.code) << "no image of (" << x << ", " << y << ")";
                            // A left-right reflection swaps the two diagonals. Position 0 is one
                            // diagonal and the other positions count as the second, so only being
                            // zero or not is compared, not the numbers themselves.
                            EXPECT_NE(image.pos == 0, cell.pos == 0) << "the image has the same diagonal";
                        }
                    }
                    wormHoles += cell.piece == CellPiece::WORM_HOLE;
                }
            EXPECT_EQ(wormHoles, r.wormHoles);
            // What the stored solution meets is replayed here, because a required piece could
            // stand on the board without any marble touching it.
            const std::set<int> met = MetByStoredSolution(level);
            for (int code : r.mustMeet)
                EXPECT_TRUE(met.contains(code)) << "the stored solution never meets " << code;
            // Solutions are counted afresh from the loaded level, so the limits given to
            // --solutions are tested against the file and not against the generator's own count.
            Solver solver(PlainBoard(level), colours);
            const uint64_t solutions = solver.CountAll();
            EXPECT_GE(solutions, r.minSolutions);
            EXPECT_LE(solutions, r.maxSolutions);
            const DesignFigures d = MeasureDesign(level);
            EXPECT_EQ(level.difficulty, DesignBadge(d.design));
            EXPECT_GE(d.interaction, r.minInteraction);
            EXPECT_GE(d.traps.size(), r.minTraps);
            EXPECT_LE(d.assignments, r.maxAssignments);
            // A use of 1.0 means that all solutions use the mechanic; at 0.5 half of them would
            // get by without it.
            for (int m : r.usedByAll)
                EXPECT_DOUBLE_EQ(d.uses[static_cast<size_t>(m)], 1.0) << MechanicName(m);
            if (r.noBypass) {
                EXPECT_EQ(BypassedMechanics(d, MechanicsBeyondBase(d.present)), 0u);
            }
        }

        // The seed decides the candidates.
        args.back() = File(std::string(r.name) + " again");
        // Only the folder differs from the first run. The files are then compared byte for byte,
        // so the same seed must also give the same order of candidates.
        ASSERT_EQ(Run(args).status, 0);
        const std::vector<std::string> again = FilesIn(File(std::string(r.name) + " again"));
        ASSERT_EQ(again.size(), files.size());
        for (size_t i = 0; i < files.size(); ++i)
            EXPECT_EQ(ReadAll(again[i]), ReadAll(files[i]));
    }
}

TEST_F(LevelGenTool, BadOptionsAndUnmetConstraintsFailWithOneLine) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    // Status 2 is for options that cannot be understood or are out of range, status 1 for a valid
    // search that finds nothing. The whole of stderr is compared, so an extra line or a missing
    // newline fails.
    const std::vector<Case> cases = {
        {{"--marbles", "9"}, 2, "level-gen: --marbles must be 1..8\n"},
        {{"--kinds", "static,wobbly"}, 2, "level-gen: unknown mirror kind wobbly\n"},
        {{"--mirrors"}, 2, "level-gen: --mirrors needs a value\n"},
        {{"--marbles", "two"}, 2, "level-gen: a number is malformed\n"},
        // Every candidate has its stored solution, so none has no solution.
        {{"--solutions", "0-0", "--tries", "50", "--out", File("none")},
         1,
         "level-gen: no candidate in 50 tries\n"},
    };
    for (const Case& c : cases) {
        const ToolRun run = Run(c.args);
        EXPECT_EQ(run.status, c.status) << c.args[0];
        EXPECT_EQ(run.err, c.err) << c.args[0];
    }
    // A search without a result must not leave its --out folder behind.
    EXPECT_FALSE(fs::exists(File("none")));
}

TEST_F(LevelGenTool, AuditNamesAStraightShotAnUnusedMirrorAndNoSolution) {
    // Blue from (0, 5), turned down into its nest by the mirror on (5, 5).
    Write("turned.json", {{{0, 5}, 441}, {{5, 5}, 100}, {{5, 0}, NEST_BLUE}});
    // Blue runs straight into its nest; the mirror on (3, 3) is met by nothing.
    Write("straight.json", {{{0, 5}, 441}, {{9, 5}, NEST_BLUE}, {{3, 3}, 100}});
    // A nest on a corner is out of every run's reach.
    Write("none.json", {{{0, 6}, 411}, {{0, 0}, NEST_RED}});
    std::ofstream(dir / "bad.json") << "{\"elementType\": 0,";

    const ToolRun run = Run({"--audit", File("turned.json"), File("straight.json"), File("none.json")});
    // An audit describes and does not judge: none.json has no solution, yet the status is 0.
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 3u) << run.out;
    // Searching backwards from position 0 can match only at the start, so this tests a prefix and
    // leaves the later columns open.
    EXPECT_EQ(lines[0].rfind(File("turned.json") + ": solutions 1 straight no turns>=1 ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(" unused 0 kinds static "), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1].rfind(File("straight.json") + ": solutions 1 straight YES turns>=0 ", 0), 0u)
        << lines[1];
    // The mirror on (3, 3) is counted as unused, and the kinds column shows a dash because the
    // solution meets no mirror.
    EXPECT_NE(lines[1].find(" unused 1 kinds - "), std::string::npos) << lines[1];
    EXPECT_EQ(lines[2].rfind(File("none.json") + ": solutions 0 ", 0), 0u) << lines[2];

    // An unreadable file is named on stderr and fails the run; the others are audited all the same.
    const ToolRun bad = Run({"--audit", File("bad.json"), File("turned.json")});
    // The unreadable file comes first on purpose: the line for turned.json shows that the audit
    // went on after it.
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err.rfind(File("bad.json") + ": bad JSON: ", 0), 0u) << bad.err;
    EXPECT_EQ(Lines(bad.out).size(), 1u) << bad.out;
}
