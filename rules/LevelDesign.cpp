/*
 * Turns solver results into the figures a level's design is judged by, and answers questions about
 * them. One MeasureDesign solves the level and hands the count and statistics to the other, which
 * does the measuring; a caller that has already solved the level can go straight to the second.
 * Sets of mechanics travel as bit masks, one bit per mechanic number. The badge limits and the
 * tutorial's marker cells are kept here too.
 */
#include "rules/LevelDesign.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "rules/PlainBoard.h"
#include "rules/Simulator.h"

namespace {

constexpr std::string_view WORM_HOLE_NAME = "wormhole";

bool Has(MechanicMask mask, int mechanic) {
    return ((mask >> mechanic) & 1u) != 0;
}

// Nests of the given colours that no free launch cell's run ends in, on the untouched board. A run's
// way does not depend on its colour.
int BlindNests(const PlainBoard& board, const std::vector<int>& colours) {
    if (colours.empty()) return 0;
    std::vector<BoardIndex> reached;
    for (const BoardIndex cell : RunRules::LaunchCells()) {
        if (board.GetAreaValue(cell.x, cell.y) != ItemConstants::EMPTY) continue;
        // Each run gets a fresh copy, so the marble placed for one probe is gone before the next.
        PlainBoard copy = board;
        copy.SetAreaValue(colours.front(), cell.x, cell.y);
        reached.push_back(RunMarble(copy, colours.front(), cell).end);
    }
    int blind = 0;
    for (const BoardIndex cell : RunRules::LaunchCells()) {
        const int value = board.GetAreaValue(cell.x, cell.y);
        const bool levelNest = std::any_of(colours.begin(), colours.end(),
                                           [&](int c) { return RunRules::TargetNestOf(c) == value; });
        // A nest of a colour the level lacks is not counted; two unreached nests of one colour
        // count as two.
        if (levelNest && std::find(reached.begin(), reached.end(), cell) == reached.end()) ++blind;
    }
    return blind;
}

}  // namespace

std::string_view MechanicName(int mechanic) {
    if (mechanic >= 0 && mechanic < MIRROR_KIND_COUNT)
        return MIRROR_KINDS[static_cast<size_t>(mechanic)].name;
    return mechanic == WORM_HOLE_MECHANIC ? WORM_HOLE_NAME : std::string_view("?");
}

int MechanicNamed(std::string_view name) {
    for (int m = 0; m < MECHANIC_COUNT; ++m)
        if (MechanicName(m) == name) return m;
    return -1;
}

bool DesignFigures::Reported(int mechanic) const {
    if (!Has(present, mechanic)) return false;
    // Fixed mirrors are reported only if some solution uses them, other mechanics as soon as they
    // are on the board.
    const bool fixed = mechanic == MechanicOfCode(ItemConstants::MIRROR_STATIC);
    return !fixed || uses[static_cast<size_t>(mechanic)] > 0;
}

int DesignFigures::SoloCells(int colour) const {
    return static_cast<int>(std::count_if(solo.begin(), solo.end(),
                                          [&](const SoloRun& r) { return r.colour == colour && r.nest; }));
}

MechanicMask MechanicsOnBoard(const LevelData& level) {
    const PlainBoard board(level);
    MechanicMask present = 0;
    for (int x = 1; x < AreaConstants::WIDTH - 1; ++x) {
        for (int y = 1; y < AreaConstants::HEIGHT - 1; ++y) {
            const int m = MechanicOfCode(board.GetAreaValue(x, y));
            // A negative number marks a cell without a mechanic, and shifting by it would be
            // undefined.
            if (m >= 0) present |= static_cast<MechanicMask>(1u << m);
        }
    }
    return present;
}

DesignFigures MeasureDesign(const LevelData& level) {
    Solver solver(PlainBoard(level), LevelMarbleColours(level));
    // Kept in its own statement because C++ leaves the order of call arguments open, and the
    // statistics are to be read after the count.
    const uint64_t solutions = solver.CountAll();
    return MeasureDesign(level, solutions, solver.Stats());
}

// The solution count and statistics must come from this same level, as its board and colours are
// read again here and combined with them.
DesignFigures MeasureDesign(const LevelData& level, uint64_t solutions, const SolverStats& stats) {
    DesignFigures f;
    const PlainBoard board(level);
    const std::vector<int> colours = LevelMarbleColours(level);
    f.marbles = static_cast<int>(colours.size());
    f.present = MechanicsOnBoard(level);
    f.solutions = solutions;
    f.assignments = stats.assignments;
    f.assignmentsSaturated = stats.assignmentsSaturated;
    f.interaction = stats.fewestNeeding;
    f.solo = stats.solo;
    f.searchBits = stats.searchBits;
    f.planBits = stats.planBits;
    f.loops = stats.loops;
    f.difficulty = stats.Difficulty();
    for (const SolverDepthStats& d : stats.depths)
        f.deadPartials += d.traps;
    if (f.solutions > 0) {
        for (size_t m = 0; m < f.uses.size(); ++m)
            f.uses[m] = stats.solutionsUsing[m] / static_cast<double>(f.solutions);
    }
    for (const SoloRun& run : f.solo) {
        if (!run.nest) continue;
        const Placement pair{run.colour, run.cell};
        // A trap is a colour and launch cell that lead home alone but are not among the solution
        // cells. The mechanics on its way become decoys, which BypassedMechanics accepts in place
        // of full use.
        if (std::find(stats.solutionCells.begin(), stats.solutionCells.end(), pair) !=
            stats.solutionCells.end())
            continue;
        f.traps.push_back(pair);
        f.decoys |= run.mechanics;
    }
    f.blindNests = BlindNests(board, colours);
    std::vector<int> distinct = colours;
    // The list has one entry per marble, so repeats would add a colour's surplus twice. Two blue
    // marbles with five cells leading home give a surplus of 3.
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    for (const int c : distinct)
        f.surplusCells +=
            std::max(0, f.SoloCells(c) - static_cast<int>(std::count(colours.begin(), colours.end(), c)));
    if (f.solutions == 0) {
        f.design = std::numeric_limits<double>::infinity();
        return f;
    }
    // The 1 added inside a logarithm makes a zero count add nothing. With planBits 1, interaction
    // 1, three traps, one blind nest, four assignments and the other counts 0, this is 2 + 1.5 + 2
    // + 1 - 1 = 5.5, a NORMAL badge.
    const double design = 2 * f.planBits + 1.5 * f.interaction +
                          std::log2(1.0 + static_cast<double>(f.traps.size())) +
                          0.5 * std::log2(1.0 + static_cast<double>(f.deadPartials)) +
                          std::log2(1.0 + f.blindNests) + std::log2(1.0 + f.surplusCells) -
                          0.5 * std::log2(static_cast<double>(std::max<uint64_t>(f.assignments, 1)));
    f.design = std::max(0.0, design);
    return f;
}

MechanicMask MechanicsBeyondBase(MechanicMask mechanics) {
    return static_cast<MechanicMask>(mechanics & ~(1u << MechanicOfCode(ItemConstants::MIRROR_STATIC)));
}

MechanicMask BypassedMechanics(const DesignFigures& figures, MechanicMask which) {
    MechanicMask bypassed = 0;
    for (int m = 0; m < MECHANIC_COUNT; ++m) {
        // A mechanic used by 3 of 4 solutions has 0.75 and can be avoided, so it is bypassed
        // unless a trap's run meets it.
        if (Has(which, m) && figures.uses[static_cast<size_t>(m)] < 1 && !Has(figures.decoys, m))
            bypassed |= static_cast<MechanicMask>(1u << m);
    }
    return bypassed;
}

std::vector<MarkerCell> TutorialMarkerCells(int earthLevelIndex) {
    switch (earthLevelIndex) {
        case 0:
            return {{ItemConstants::MARBLE_BLUE, {0, 5}}};
        case 1:
            return {{ItemConstants::MARBLE_BLUE, {0, 2}}, {ItemConstants::MARBLE_RED, {9, 2}}};
        case 2:
            // Colour 0 leaves the marble's colour open. CheckLevelDesign compares these cells with
            // the stored solutions of the first Earth levels, so the two must change together.
            return {{0, {0, 6}}, {0, {6, 9}}, {0, {3, 0}}};
        default:
            return {};
    }
}

// Each limit belongs to the harder badge: 3 is NORMAL and 7 is HARD, as is an infinite design.
Difficulty DesignBadge(double design) {
    if (design < 3) return Difficulty::EASY;
    if (design < 7) return Difficulty::NORMAL;
    return Difficulty::HARD;
}

const char* BadgeName(Difficulty badge) {
    switch (badge) {
        case Difficulty::EASY:
            return "EASY";
        case Difficulty::NORMAL:
            return "NORMAL";
        case Difficulty::HARD:
            return "HARD";
    }
    return "?";
}
