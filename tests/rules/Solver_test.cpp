/*
 * Tests the search for marble placements that solve a level: finding one, counting all and the
 * statistics per depth. Small boards are checked against numbers worked out by hand. The larger
 * levels are checked against CountByFullPlacements, which plays each ordered placement from
 * scratch, and a found solution is replayed with PlayPlacement. The order of a placement is its
 * launch order, so the same cells in another order count separately.
 */
#include "rules/Solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "TestLevels.h"

using namespace ItemConstants;

namespace {

std::vector<BoardIndex> FreeLaunchCells(const PlainBoard& board) {
    std::vector<BoardIndex> cells;
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) {
            if (RunRules::IsLaunchCell({x, y}) && board.GetAreaValue(x, y) == EMPTY) cells.push_back({x, y});
        }
    }
    return cells;
}

// Counts solutions the way the game plays them: every marble on the board before the first launch.
uint64_t CountByFullPlacements(const PlainBoard& board, std::vector<int> colours) {
    const std::vector<BoardIndex> cells = FreeLaunchCells(board);
    std::sort(colours.begin(), colours.end());
    uint64_t solved = 0;
    std::vector<Placement> placement(colours.size());
    std::vector<bool> used(cells.size());
    auto assign = [&](auto& self, size_t k) -> void {
        if (k == colours.size()) {
            // Playing changes the board, so each placement gets a fresh copy.
            PlainBoard played = board;
            solved += PlayPlacement(played, placement) == PlayResult::SOLVED;
            return;
        }
        for (size_t i = 0; i < cells.size(); ++i) {
            if (used[i]) continue;
            used[i] = true;
            placement[k] = {colours[k], cells[i]};
            self(self, k + 1);
            // Frees the cell again so that the next choice for marble k leaves it open to later
            // marbles.
            used[i] = false;
        }
    };
    do {
        assign(assign, 0);
    } while (std::next_permutation(colours.begin(), colours.end()));
    return solved;
}

}  // namespace

TEST(Solver, FindsTheOnlySolutionOfASingleMarbleLevel) {
    // Blue enters at (0, 5) heading RIGHT, turns DOWN at the mirror on (5, 5) and ends in the nest
    // at (5, 0). The nest takes one of the 32 launch cells, which leaves 31.
    const LevelData level = MakeLevel({{{0, 5}, 441}, {{5, 5}, 100}, {{5, 0}, NEST_BLUE}});
    Solver solver(PlainBoard(level), LevelMarbleColours(level));
    EXPECT_EQ(solver.FindOne(), (std::vector<Placement>{{MARBLE_BLUE, {0, 5}}}));
    EXPECT_EQ(solver.CountAll(), 1u);
    EXPECT_EQ(solver.Stats().depths[0].runs, 31u) << "one colour on 31 free launch cells";
    EXPECT_EQ(solver.Stats().depths[0].deadEnds, 30u);
}

TEST(Solver, MarblesOfOneColourAreInterchangeable) {
    const PlainBoard board = MakeBoard({{{9, 4}, NEST_BLUE}, {{9, 6}, NEST_BLUE}});
    // Launch cells (0, 4) and (0, 6) in either order; swapping the two marbles is no new solution.
    EXPECT_EQ(Solver(board, {MARBLE_BLUE, MARBLE_BLUE}).CountAll(), 2u);
    const PlainBoard twoColours = MakeBoard({{{9, 4}, NEST_BLUE}, {{9, 6}, NEST_RED}});
    EXPECT_EQ(Solver(twoColours, {MARBLE_RED, MARBLE_BLUE}).CountAll(), 2u);
}

TEST(Solver, LaunchOrderSearchAgreesWithPlayingEveryFullPlacement) {
    for (const CellValues& cells : {TRAP_LEVEL, PUSH_LEVEL, ROTATE_LEVEL}) {
        const LevelData level = MakeLevel(cells);
        const PlainBoard board(level);
        Solver solver(board, LevelMarbleColours(level));
        const uint64_t count = solver.CountAll();
        EXPECT_GT(count, 0u);
        EXPECT_EQ(count, CountByFullPlacements(board, LevelMarbleColours(level)));

        const auto found = solver.FindOne();
        ASSERT_TRUE(found);
        // Replayed on a fresh copy, so the check does not rest on the solver's own bookkeeping.
        PlainBoard played = board;
        EXPECT_EQ(PlayPlacement(played, *found), PlayResult::SOLVED);
    }
}

TEST(Solver, StatsCountTrapsAndDeadEndsPerDepth) {
    const LevelData level = MakeLevel(TRAP_LEVEL);
    Solver solver{PlainBoard(level), LevelMarbleColours(level)};
    ASSERT_EQ(solver.CountAll(), 1u);
    const SolverStats& stats = solver.Stats();
    ASSERT_EQ(stats.depths.size(), 2u);
    EXPECT_EQ(stats.depths[0].boards, 1u);
    EXPECT_EQ(stats.depths[0].runs, 2u * 30u) << "two colours on 30 free launch cells";
    // 60 runs less the 2 that arrive leaves 58 dead ends. Red turns DOWN at (3, 6) and passes the
    // transparent mirror at (3, 3), which then turns blue, coming from (9, 3), UP to its nest.
    EXPECT_EQ(stats.depths[0].deadEnds, stats.depths[0].runs - 2)
        << "red from (0, 6) and blue from (9, 6) arrive";
    EXPECT_EQ(stats.depths[0].traps, 1u) << "blue from (9, 6) removes the mirror red needs";
    EXPECT_DOUBLE_EQ(stats.planBits, 1.0);
    EXPECT_GT(stats.searchBits, stats.planBits);
    EXPECT_EQ(stats.runs, stats.depths[0].runs + stats.depths[1].runs);
}

TEST(Solver, AnUnreachableNestMeansNoSolution) {
    // A corner can only be reached along the ring, and runs end on the first ring cell.
    const PlainBoard board = MakeBoard({{{0, 0}, NEST_RED}, {{4, 4}, 100}});
    Solver solver(board, {MARBLE_RED});
    EXPECT_FALSE(solver.FindOne());
    EXPECT_EQ(solver.CountAll(), 0u);
    EXPECT_TRUE(std::isinf(solver.Stats().Difficulty()));
}
