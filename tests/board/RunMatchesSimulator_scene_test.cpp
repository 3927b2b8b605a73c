// The animated game and the plain simulator of the level tool share one set of rules, so the same
// placement must end the same way in both: the outcome, every marble's end cell and step count, and the
// board the run leaves behind. Played for every packaged level's stored solution and for a few other
// placements of its marbles, most of which fail, and on random boards.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <random>

#include "board/LevelLoader.h"
#include "flow/GameControl.h"
#include "rules/MirrorKinds.h"
#include "screens/PanelPopup.h"
#include "support/GameScene.h"

namespace {
struct PackagedLevel {
    std::string name;  // "Earth/0"
    ElementTypes element;
    int index;
};
void PrintTo(const PackagedLevel& level, std::ostream* os) {
    *os << level.name;
}

std::vector<PackagedLevel> PackagedLevels() {
    std::vector<PackagedLevel> levels;
    const std::filesystem::path root = std::filesystem::path(MARBLE_SOURCE_DIR) / "assets" / "Levels";
    for (int e = 0; e < ELEMENT_TYPES_COUNT; ++e) {
        const auto element = static_cast<ElementTypes>(e);
        const auto dir = root / ElementName(element);
        if (!std::filesystem::is_directory(dir)) continue;
        for (const auto& file : std::filesystem::directory_iterator(dir)) {
            if (file.path().extension() != ".json") continue;
            const std::string stem = file.path().stem().string();
            levels.push_back({std::string(ElementName(element)) + "/" + stem, element, std::stoi(stem)});
        }
    }
    std::sort(levels.begin(), levels.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return levels;
}

MarbleMovement::RunState GameStateOf(RunOutcome outcome) {
    switch (outcome) {
        case RunOutcome::NEST:
            return MarbleMovement::RunState::NEST;
        case RunOutcome::FAIL:
            return MarbleMovement::RunState::FAILED;
        case RunOutcome::STUCK:
            return MarbleMovement::RunState::STUCK;
        case RunOutcome::LOOP:
            return MarbleMovement::RunState::LOOPED;
    }
    return MarbleMovement::RunState::IDLE;
}

std::string Describe(std::span<const Placement> placement) {
    std::string text;
    for (const Placement& p : placement)
        text += std::to_string(p.colour) + "@" + std::to_string(p.start.x) + "," + std::to_string(p.start.y) +
                " ";
    return text;
}

// Placements of the level's marbles other than its solution: launched in reverse, and each marble on the
// next one's cell.
std::vector<std::vector<Placement>> OtherPlacements(const LevelData& level,
                                                    const std::vector<Placement>& solution) {
    std::vector<std::vector<Placement>> out;
    const PlainBoard board(level);
    const std::vector<int> colours = LevelMarbleColours(level);
    std::vector<Placement> reversed(solution.rbegin(), solution.rend());
    std::vector<Placement> shifted = solution;
    for (size_t i = 0; i < shifted.size(); ++i)
        shifted[i].start = solution[(i + 1) % solution.size()].start;
    for (const auto& candidate : {reversed, shifted}) {
        if (candidate == solution || !CheckPlacement(board, colours, candidate).empty()) continue;
        if (std::find(out.begin(), out.end(), candidate) == out.end()) out.push_back(candidate);
    }
    return out;
}

// Plays the placement on the current level of a fresh game screen, made current by `useLevel`.
void ExpectSameRun(const std::string& name, const std::function<bool(GameScene&)>& useLevel,
                   std::span<const Placement> placement) {
    SCOPED_TRACE(name + ": " + Describe(placement));
    GameScene scene;
    ASSERT_TRUE(useLevel(scene));
    const SimulationResult expected = SimulatePlacement(PlainBoard(scene.CurrentLevel()), placement);
    scene.Build(false);
    ASSERT_TRUE(scene.PlaceAll(placement));
    const RunReport run = scene.Play();
    ASSERT_TRUE(run.decided) << "the animated run did not end";
    EXPECT_EQ(run.result, expected.result);
    ASSERT_EQ(run.marbles.size(), expected.marbles.size()) << "marbles launched";
    for (size_t i = 0; i < run.marbles.size(); ++i) {
        SCOPED_TRACE("marble " + std::to_string(i + 1));
        EXPECT_EQ(run.marbles[i].start, expected.marbles[i].start);
        EXPECT_EQ(run.marbles[i].state, GameStateOf(expected.marbles[i].outcome));
        EXPECT_EQ(run.marbles[i].end, expected.marbles[i].end);
        EXPECT_EQ(run.marbles[i].path, expected.marbles[i].path);
        EXPECT_EQ(run.marbles[i].steps, expected.marbles[i].steps);
    }
    for (int x = 0; x < AreaConstants::WIDTH; ++x)
        for (int y = 0; y < AreaConstants::HEIGHT; ++y) {
            EXPECT_EQ(scene.Value({x, y}), expected.board.GetAreaValue(x, y))
                << "code of (" << x << ", " << y << ")";
            EXPECT_EQ(scene.Pos({x, y}), expected.board.GetAreaPos(x, y))
                << "POS of (" << x << ", " << y << ")";
        }
    // The failure the game reports is the one the simulator finds: where, why, and the way there.
    const auto& failure = scene.Game().LastFailure();
    ASSERT_EQ(failure.has_value(), expected.result == PlayResult::FAILED);
    if (failure) {
        const MarbleRecord& last = expected.marbles.back();
        EXPECT_EQ(failure->cell, last.end);
        EXPECT_EQ(failure->reason, last.reason) << RunRules::FailReasonName(failure->reason);
        EXPECT_EQ(failure->colour, last.colour);
        EXPECT_EQ(failure->path, last.path);
    }
    scene.Frames(1);
    EXPECT_EQ(scene.Popup().OpenPopup(), expected.result == PlayResult::SOLVED   ? "complete"
                                         : expected.result == PlayResult::FAILED ? "fail"
                                                                                 : "");
}

void ExpectSameRun(const PackagedLevel& level, std::span<const Placement> placement) {
    ExpectSameRun(
        level.name,
        [&](GameScene&) { return LevelLoader::Instance()->LoadLevel(level.element, level.index); },
        placement);
}

// A board no one designed, using the whole cell table: mirrors of every kind with orientations 0 to 9,
// walls, nests and codes that build nothing, inside and on the ring (corners too); a worm hole pair half
// of the time, anywhere; one to five marbles of three of the seven colours launched from where the
// level puts them, two ring nests of each of those colours.
LevelCells RandomLevel(std::mt19937& rng) {
    auto below = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const int nothing[] = {8, 19, 22, 40, 99, MIRROR_STORED_END, 255, 399, -1, -400};
    LevelCells cells;
    std::vector<BoardIndex> free, launch;
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y) {
            const BoardIndex c{x, y};
            if (RunRules::IsLaunchCell(c) && below(3) > 0) {
                launch.push_back(c);  // kept for marbles and nests
                continue;
            }
            const int roll = below(100);
            if (roll < 18)
                cells.push_back({c, ItemConstants::MIRROR_ROOT + 10 * below(MIRROR_KIND_COUNT) + below(10)});
            else if (roll < 20)
                cells.push_back({c, ItemConstants::WALL});
            else if (roll < 23)
                cells.push_back({c, nothing[below(10)]});
            else if (roll < 24)
                cells.push_back({c, 1 + below(7)});
            else
                free.push_back(c);
        }
    std::shuffle(free.begin(), free.end(), rng);
    if (below(2) == 0)
        for (int i = 0; i < 2; ++i)
            cells.push_back({free[static_cast<size_t>(i)], ItemConstants::WORMHOLE});
    std::vector<int> colours = {41, 42, 43, 44, 45, 46, 47};
    std::shuffle(colours.begin(), colours.end(), rng);
    std::shuffle(launch.begin(), launch.end(), rng);
    size_t next = 0;
    const int marbles = 1 + below(5);
    for (int k = 1; k <= marbles; ++k)
        cells.push_back({launch[next++], colours[static_cast<size_t>(below(3))] * 10 + k});
    for (int i = 0; i < 3; ++i)
        for (int n = 0; n < 2; ++n)
            cells.push_back({launch[next++], colours[static_cast<size_t>(i)] - 40});
    return cells;
}

class RunMatchesSimulator : public ::testing::TestWithParam<PackagedLevel> {};
}  // namespace

TEST_P(RunMatchesSimulator, StoredSolutionAndOtherPlacements) {
    const PackagedLevel& level = GetParam();
    std::vector<Placement> solution;
    LevelData data;
    {
        GameScene scene;
        ASSERT_TRUE(LevelLoader::Instance()->LoadLevel(level.element, level.index));
        data = scene.CurrentLevel();
        solution = PlacementFromSolution(LevelLoader::Instance()->GetOriginalSolution());
    }
    ASSERT_FALSE(solution.empty());
    ASSERT_EQ(SimulatePlacement(PlainBoard(data), solution).result, PlayResult::SOLVED)
        << "the stored solution solves";
    ExpectSameRun(level, solution);
    for (const std::vector<Placement>& placement : OtherPlacements(data, solution))
        ExpectSameRun(level, placement);
}

INSTANTIATE_TEST_SUITE_P(PackagedLevels, RunMatchesSimulator, ::testing::ValuesIn(PackagedLevels()),
                         [](const ::testing::TestParamInfo<PackagedLevel>& p) {
                             std::string name = p.param.name;
                             std::replace(name.begin(), name.end(), '/', '_');
                             return name;
                         });

// The stored solution with its first marble moved to another free launch cell, for every such cell.
std::vector<std::vector<Placement>> FirstMarbleMoved(const LevelData& level,
                                                     const std::vector<Placement>& solution) {
    std::vector<std::vector<Placement>> out;
    const PlainBoard board(level);
    const std::vector<int> colours = LevelMarbleColours(level);
    for (const BoardIndex cell : RunRules::LaunchCells()) {
        std::vector<Placement> moved = solution;
        moved[0].start = cell;
        if (moved != solution && CheckPlacement(board, colours, moved).empty()) out.push_back(moved);
    }
    return out;
}

// Random boards and placements on them end alike in the game and in the simulator, whatever the
// cells hold. Besides each of the first boards' stored solutions, placements found by the simulator to
// loop or to bring their first marble home are played too, so that every outcome is met.
TEST(RunMatchesSimulatorRandom, RandomBoardsEndAlike) {
    std::mt19937 rng(20261223);
    std::map<RunOutcome, int> outcomes;
    int loopsPlayed = 0, nestsPlayed = 0;
    for (int board = 0; board < 400; ++board) {
        const std::string json = GameScene::LevelJson(RandomLevel(rng));
        const LevelLoadResult level = ParseLevelJson(json, "random board");
        ASSERT_TRUE(level) << level.error;
        const std::vector<Placement> solution = PlacementFromSolution(CreateOriginalSolution(*level.level));
        std::vector<std::vector<Placement>> plays;
        if (board < 60) plays.push_back(solution);
        for (const std::vector<Placement>& moved : FirstMarbleMoved(*level.level, solution)) {
            const RunOutcome first = SimulatePlacement(PlainBoard(*level.level), moved).marbles[0].outcome;
            if (first == RunOutcome::LOOP && loopsPlayed < 6) {
                ++loopsPlayed;
                plays.push_back(moved);
            } else if (first == RunOutcome::NEST && nestsPlayed < 6) {
                ++nestsPlayed;
                plays.push_back(moved);
            }
        }
        for (const std::vector<Placement>& placement : plays) {
            for (const MarbleRecord& m : SimulatePlacement(PlainBoard(*level.level), placement).marbles)
                ++outcomes[m.outcome];
            ExpectSameRun(
                "random board " + std::to_string(board) + "\n" + json,
                [&](GameScene& s) { return s.UseLevelJson(json); }, placement);
        }
    }
    for (const RunOutcome o : {RunOutcome::NEST, RunOutcome::FAIL, RunOutcome::STUCK, RunOutcome::LOOP})
        EXPECT_GT(outcomes[o], 0) << "no random run ended as " << OutcomeName(o);
}

// A worm hole on the ring whose exit points off the board: the run fails on the exit hole.
TEST(RunMatchesSimulatorRandom, AnExitHoleOnTheRingPointingOffTheBoard) {
    const std::string json = GameScene::LevelJson({{{9, 5}, 411},
                                                   {{4, 5}, ItemConstants::WORMHOLE},
                                                   {{0, 2}, ItemConstants::WORMHOLE},
                                                   {{4, 9}, ItemConstants::NEST_RED}});
    const LevelLoadResult level = ParseLevelJson(json, "exit off the board");
    ASSERT_TRUE(level) << level.error;
    const std::vector<Placement> placement = PlacementFromSolution(CreateOriginalSolution(*level.level));
    ASSERT_EQ(SimulatePlacement(PlainBoard(*level.level), placement).marbles[0].end, (BoardIndex{0, 2}));
    ExpectSameRun(
        "exit off the board", [&](GameScene& s) { return s.UseLevelJson(json); }, placement);
}
