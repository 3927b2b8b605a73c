/*
 * Holds MeasureDesign to account by counting the same figures a second way. ListSolutions searches
 * depth first: it launches the remaining marbles one after another from empty launch cells,
 * carries the changed board into the next launch and records a solution once no marble is left.
 * The first test compares the two results on three built-in levels and the small packaged ones.
 * The others pin the figures of hand-made boards, among them the terms that add up to the design
 * score.
 */
#include "rules/LevelDesign.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "TestLevels.h"

using namespace ItemConstants;
namespace fs = std::filesystem;

namespace {

// The figures worked out the long way: every solution listed, each judged on its own.
struct Listed {
    // Counts launch orders, so one assignment that works in two orders adds two here and one to
    // assignments.
    uint64_t solutions = 0;
    std::set<std::multiset<std::pair<int, int>>> assignments;  // (colour, cell slot)
    // The fewest marbles in a solution that miss their nest when run alone; stays -1 without a
    // solution.
    int interaction = -1;
    // Per mechanic, the number of solutions in which some run arrives on it; two arrivals within
    // one solution still add one.
    std::array<uint64_t, MECHANIC_COUNT> using_{};
    std::set<std::pair<int, int>> placed;
};

// The whole placement stands on the board, but only p runs. The other marbles can still block it,
// while the mirrors are as the level has them, not as earlier runs left them.
bool ReachesNestAlone(const PlainBoard& board, const std::vector<Placement>& all, const Placement& p) {
    PlainBoard alone = board;
    for (const Placement& q : all)
        alone.SetAreaValue(q.colour, q.start.x, q.start.y);
    return RunMarble(alone, p.colour, p.start).outcome == RunOutcome::NEST;
}

Listed ListSolutions(const LevelData& level) {
    const PlainBoard start(level);
    std::vector<int> remaining = LevelMarbleColours(level);
    // Sorting puts equal colours side by side, which the duplicate check in the loop relies on.
    std::sort(remaining.begin(), remaining.end());
    Listed out;
    std::vector<Placement> chosen;
    std::vector<MechanicMask> masks;
    auto walk = [&](auto& self, const PlainBoard& board) -> void {
        if (remaining.empty()) {
            ++out.solutions;
            std::multiset<std::pair<int, int>> set;
            int needing = 0;
            MechanicMask used = 0;
            for (size_t k = 0; k < chosen.size(); ++k) {
                // A cell becomes one number, y * 10 + x, so (9, 6) is 69. The multiset ignores
                // launch order, so red then blue equals blue then red.
                set.insert({chosen[k].colour, chosen[k].start.y * 10 + chosen[k].start.x});
                out.placed.insert({chosen[k].colour, chosen[k].start.y * 10 + chosen[k].start.x});
                needing += !ReachesNestAlone(start, chosen, chosen[k]);
                used |= masks[k];
            }
            out.assignments.insert(set);
            out.interaction = out.interaction < 0 ? needing : std::min(out.interaction, needing);
            for (int m = 0; m < MECHANIC_COUNT; ++m)
                out.using_[static_cast<size_t>(m)] += (used >> m) & 1u;
            return;
        }
        for (size_t i = 0; i < remaining.size(); ++i) {
            // Marbles of one colour are interchangeable. With two reds and a blue left, the second
            // red is skipped; otherwise the same launch would be counted twice.
            if (i > 0 && remaining[i] == remaining[i - 1]) continue;
            const int colour = remaining[i];
            for (BoardIndex cell : RunRules::LaunchCells()) {
                if (board.GetAreaValue(cell.x, cell.y) != EMPTY) continue;
                // A run can change mirrors, so it gets its own copy and the next cell tried starts
                // from the unchanged board.
                PlainBoard next = board;
                next.SetAreaValue(colour, cell.x, cell.y);
                MechanicMask mask = 0;
                const auto arrive = [&](BoardIndex at) {
                    const int m = MechanicOfCode(next.GetAreaValue(at.x, at.y));
                    if (m >= 0) mask |= static_cast<MechanicMask>(1u << m);
                };
                // One marble that misses its nest ends this branch, so chosen holds only
                // successful launches.
                if (RunMarble(next, colour, cell, arrive).outcome != RunOutcome::NEST) continue;
                remaining.erase(remaining.begin() + static_cast<long>(i));
                chosen.push_back({colour, cell});
                masks.push_back(mask);
                self(self, next);
                masks.pop_back();
                chosen.pop_back();
                // Back at the same index, the colour restores both the sorted order and the
                // positions the loop is stepping through.
                remaining.insert(remaining.begin() + static_cast<long>(i), colour);
            }
        }
    };
    walk(walk, start);
    return out;
}

std::vector<LevelData> SmallLevels() {
    std::vector<LevelData> levels = {MakeLevel(TRAP_LEVEL), MakeLevel(PUSH_LEVEL), MakeLevel(ROTATE_LEVEL)};
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(MARBLE_SOURCE_DIR) / "assets/Levels")) {
        const LevelLoadResult loaded = LoadLevelFile(entry.path());
        // The listing tries launch orders times cells, so four marbles is the limit. The check on
        // loaded comes first because the level is dereferenced right after it.
        if (loaded && LevelMarbleColours(*loaded.level).size() <= 4) levels.push_back(*loaded.level);
    }
    return levels;
}

}  // namespace

TEST(LevelDesign, FiguresAgreeWithListingEverySolution) {
    for (const LevelData& level : SmallLevels()) {
        SCOPED_TRACE(LevelToJson(level));
        const DesignFigures f = MeasureDesign(level);
        const Listed listed = ListSolutions(level);
        // Stops here on a mismatch, since the comparisons below build on the same set of
        // solutions.
        ASSERT_EQ(f.solutions, listed.solutions);
        EXPECT_EQ(f.assignments, listed.assignments.size());
        EXPECT_EQ(f.interaction, listed.interaction);
        for (int m = 0; m < MECHANIC_COUNT; ++m) {
            // Without solutions the share is 0, which avoids dividing zero by zero.
            const double share = listed.solutions
                                     ? static_cast<double>(listed.using_[static_cast<size_t>(m)]) /
                                           static_cast<double>(listed.solutions)
                                     : 0;
            EXPECT_DOUBLE_EQ(f.uses[static_cast<size_t>(m)], share) << MechanicName(m);
        }
        std::set<std::pair<int, int>> traps;
        for (const Placement& t : f.traps)
            traps.insert({t.colour, t.start.y * 10 + t.start.x});
        for (const SoloRun& run : f.solo) {
            const std::pair<int, int> pair{run.colour, run.cell.y * 10 + run.cell.x};
            // Checked in both directions: a pair is a trap exactly when its lone run reaches a
            // nest and no solution contains it.
            EXPECT_EQ(traps.contains(pair), run.nest && !listed.placed.contains(pair));
        }
    }
}

TEST(LevelDesign, TheTrapLevel) {
    const DesignFigures f = MeasureDesign(MakeLevel(TRAP_LEVEL));
    EXPECT_EQ(f.solutions, 1u);
    EXPECT_EQ(f.assignments, 1u);
    EXPECT_EQ(f.interaction, 1) << "blue is turned by the mirror red made fixed";
    EXPECT_EQ(f.traps, (std::vector<Placement>{{MARBLE_BLUE, {9, 6}}}));
    // A mask with one bit per mechanic, so equality also rules out any further decoy.
    EXPECT_EQ(f.decoys, 1u << MechanicOfCode(MIRROR_TERMINATE))
        << "blue from (9, 6) takes the fragile mirror";
    EXPECT_EQ(f.deadPartials, 1u);
    // 2 * 1 plan bit + 1.5 for blue + log2(2) for the trap + log2(2) / 2 for the dead end.
    EXPECT_DOUBLE_EQ(f.design, 2 + 1.5 + 1 + 0.5);
    // The terms above add up to 5.
    EXPECT_EQ(DesignBadge(f.design), Difficulty::NORMAL);
}

TEST(LevelDesign, FixedMirrorsAreReportedOnlyWhenASolutionUsesThem) {
    // The fixed mirror on (4, 4) stands where no run passes.
    const DesignFigures f =
        MeasureDesign(MakeLevel({{{0, 6}, 411}, {{9, 6}, NEST_RED}, {{4, 4}, 100}, {{6, 6}, 141}}));
    EXPECT_FALSE(f.Reported(MechanicOfCode(MIRROR_STATIC)));
    EXPECT_TRUE(f.Reported(MechanicOfCode(MIRROR_TRANSPARENT)));
    // A share of 1.0 means that all solutions have a run arriving on the transparent mirror.
    EXPECT_DOUBLE_EQ(f.uses[static_cast<size_t>(MechanicOfCode(MIRROR_TRANSPARENT))], 1.0);
}

TEST(LevelDesign, ALevelWithoutSolution) {
    const DesignFigures f = MeasureDesign(MakeLevel({{{0, 6}, 411}, {{0, 0}, NEST_RED}}));
    EXPECT_EQ(f.solutions, 0u);
    EXPECT_EQ(f.interaction, -1);
    EXPECT_TRUE(std::isinf(f.design));
}

// Fixed mirrors alone: the reasoning is in the matching. Red may use either of two open nests (a
// surplus cell), and a third red nest is blind: its only way in starts on a wall.
TEST(LevelDesign, MatchingCountsSurplusCellsAndBlindNests) {
    const DesignFigures f = MeasureDesign(MakeLevel(
        {{{0, 6}, 411}, {{9, 6}, NEST_RED}, {{9, 3}, NEST_RED}, {{9, 8}, NEST_RED}, {{0, 8}, WALL}}));
    // Rows 6 and 3 are open, so red gets home from (0, 6) and (0, 3). One red marble for two cells
    // leaves a surplus of one.
    EXPECT_EQ(f.SoloCells(MARBLE_RED), 2);
    EXPECT_EQ(f.surplusCells, 1);
    EXPECT_EQ(f.blindNests, 1);
    EXPECT_TRUE(f.traps.empty()) << "every cell into a red nest belongs to a solution";
    EXPECT_EQ(f.assignments, 2u);
    // log2(2) for the blind nest + log2(2) for the surplus cell - log2(2) / 2 for the two assignments.
    EXPECT_DOUBLE_EQ(f.design, 1 + 1 - 0.5);
}
