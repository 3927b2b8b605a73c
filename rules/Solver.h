#pragma once
// Searches the placements of a level with the real rules, marble by marble in launch order: at each
// depth it picks one of the remaining colours and a free launch cell, runs that marble on the board as
// the earlier marbles left it, and goes deeper only when it reached its nest.
//
// Why marble k needs only the board left by marbles 1..k-1, although in the game all marbles stand on
// the board before the first one is launched:
// - A run reads the inner cells it crosses and the one ring cell it ends on. It never crosses a ring
//   cell, since the first ring cell it arrives on ends it.
// - Reactions change only inner cells (a pushed mirror stays inside the inner field), and start cells
//   are ring cells. So the inner field at launch k is the work of runs 1..k-1 alone, wherever the
//   still-waiting marbles stand.
// - A waiting marble can therefore matter only as the cell run k ends on. That cell was empty in the
//   level (marbles go on empty cells only), so the game sees a marble code there and the search sees
//   an empty ring cell: neither is the marble's nest, and both are a failure. The search gets the
//   same outcome without knowing where later marbles go; a run ending where a later marble would
//   stand is refused like any failure, and no later marble can choose a nest cell.
// - Cells taken by marbles 1..k-1 hold their colour codes on the search board, so they are refused
//   as launch cells, and a run ending on one fails as it does in the game (its own start cell too).
// The outcome of a placement is thus decided prefix by prefix, which is what makes the depth-first
// search exact, and it lets equal boards at equal depth share one result.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/Enums.h"
#include "rules/MirrorKinds.h"
#include "rules/Simulator.h"

// What a run can use: the mirror kinds in MIRROR_KINDS order, then the worm hole pair.
inline constexpr int MECHANIC_COUNT = MIRROR_KIND_COUNT + 1;
inline constexpr int WORM_HOLE_MECHANIC = MIRROR_KIND_COUNT;
using MechanicMask = uint8_t;  // bit m: the run arrived on mechanic m
static_assert(MECHANIC_COUNT <= 8, "MechanicMask holds one bit a mechanic");

// The mechanic of a board-model code, or -1.
constexpr int MechanicOfCode(int code) {
    if (const MirrorKind* kind = FindMirrorKind(code)) return static_cast<int>(MirrorKindRow(*kind));
    return code == ItemConstants::WORMHOLE ? WORM_HOLE_MECHANIC : -1;
}

// One marble launched alone on the untouched board (the level as built, no other marble run yet).
struct SoloRun {
    int colour = 0;
    BoardIndex cell;
    bool nest = false;           // it ends in a nest of its colour
    MechanicMask mechanics = 0;  // what it arrived on
};

// Search counts at one launch position.
struct SolverDepthStats {
    uint64_t boards = 0;    // distinct boards expanded here
    uint64_t runs = 0;      // marbles launched (one per colour and free launch cell)
    uint64_t deadEnds = 0;  // runs that did not reach their nest
    uint64_t traps = 0;     // runs that reached their nest but left a board with no solution
};

struct SolverStats {
    uint64_t runs = 0;
    bool cutShort = false;  // FindOne reached its run limit before it decided
    uint64_t boardsExpanded = 0;
    uint64_t memoHits = 0;
    // Reachable placements that loop: every remaining colour on every free launch cell of every distinct
    // board the earlier marbles can leave (complete after CountAll).
    uint64_t loops = 0;
    std::vector<SolverDepthStats> depths;  // index = 0-based launch position
    // -log2 of the chance that picking a remaining colour and a free launch cell at random, marble
    // after marble, solves the level: the effort of finding paths by trial.
    double searchBits = 0;
    // -log2 of the same chance for a player who only ever picks marbles that reach their nest: the
    // planning the level asks for, 0 when no locally good move can spoil it.
    double planBits = 0;

    // Filled by CountAll, over the solutions it counts:
    std::vector<SoloRun> solo;  // every level colour on every free launch cell, colours ascending
    // Solutions in which some run arrives on mechanic m (exact below 2^53).
    std::array<double, MECHANIC_COUNT> solutionsUsing{};
    // The fewest marbles of one solution that need the board the earlier ones left: launched first,
    // alone, from the same cell, they would not reach their nest. -1 without a solution.
    int fewestNeeding = -1;
    // Distinct sets of (colour, cell) among the solutions, launch order ignored; counting stops at
    // ASSIGNMENT_LIMIT (assignmentsSaturated).
    static constexpr uint64_t ASSIGNMENT_LIMIT = 4096;
    uint64_t assignments = 0;
    bool assignmentsSaturated = false;
    std::vector<Placement> solutionCells;  // every (colour, cell) some solution uses, colours ascending

    // One figure for the difficulty: tracing paths is routine, a trap is what makes a level hard, so
    // one bit of planning weighs as eight of search. Infinite when there is no solution.
    double Difficulty() const { return searchBits / 4 + 2 * planBits; }
};

// The badge the measured difficulty suggests.
Difficulty SuggestedBadge(double difficulty);

class Solver {
public:
    Solver(const PlainBoard& board, std::vector<int> marbleColours);

    // The first solution in search order (colours ascending, launch cells in a fixed order), if any.
    // The search stops after maxRuns marble runs; Stats().cutShort then tells a stop from no solution.
    std::optional<std::vector<Placement>> FindOne(uint64_t maxRuns = UINT64_MAX);

    // The number of distinct solutions, as sequences of (colour, cell); marbles of one colour are
    // interchangeable. Saturates at UINT64_MAX. Fills Stats() in full.
    uint64_t CountAll();

    const SolverStats& Stats() const { return stats; }

private:
    struct Impl;

    PlainBoard board;
    std::vector<int> colours;
    SolverStats stats;
};
