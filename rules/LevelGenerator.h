#pragma once
// Proposes levels under constraints. A candidate is grown the way a player would solve it: mirrors and
// walls first, then marble after marble is launched from a random free cell on the board as the
// earlier marbles left it, and its nest goes where that run ends. So every candidate has its stored
// solution by construction; the game's own solver, an audit and, when asked, the authoring rules then
// decide whether it is kept.
// Its draws come from RandomSource and its work is bounded by counted runs, never by time, so one seed
// and one set of constraints give one level on every platform.
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "rules/LevelData.h"
#include "rules/LevelDesign.h"
#include "rules/PuzzleAudit.h"
#include "rules/RandomSource.h"
#include "rules/Solver.h"

// Which images of a cell the board art repeats: mirrors and walls come in symmetric groups.
enum class BoardSymmetry { NONE, LEFT_RIGHT, UP_DOWN, HALF_TURN, FOUR_WAY, DIAGONAL };

struct GeneratorConstraints {
    ElementTypes world = ElementTypes::EARTH;
    int levelIndex = 0;
    int marbles = 1;
    int colours = 1;  // distinct colours among the marbles
    std::vector<std::pair<int, int>> kinds = {{ItemConstants::MIRROR_STATIC, 1}};  // mirror kind, weight
    int minMirrors = 4;
    int maxMirrors = 8;
    int minWalls = 0;  // ring cells, counted before symmetry
    int maxWalls = 0;
    bool wormHoles = false;
    BoardSymmetry symmetry = BoardSymmetry::NONE;
    double keepUnused =
        1.0;  // chance that a group of mirrors the stored solution never meets stays (to 1/1000)

    // Kept only when all of these hold.
    int minTurns = 1;         // mirror turns of every marble in the stored solution
    int minInteractions = 0;  // arrivals on cells changed by an earlier marble
    int maxUnused = 99;       // mirrors the stored solution never meets
    int maxNestsPerColour = 2;
    std::vector<int> requiredKinds;  // kinds the stored solution must meet
    bool requireWormHole = false;
    uint64_t minSolutions = 1;
    uint64_t maxSolutions = std::numeric_limits<uint64_t>::max();
    double minDifficulty = 0;
    double maxDifficulty = std::numeric_limits<double>::infinity();
    double minPlan = 0;
    // The design figures of rules/LevelDesign, as check --design judges them.
    MechanicMask usedByAll = 0;  // mechanics every solution must use
    bool noBypass = false;       // every mechanic beyond the base used by all, or a trap's decoy
    int minInteraction = 0;      // fewest marbles of a solution that need an earlier one's effect
    int minTraps = 0;
    uint64_t maxAssignments = std::numeric_limits<uint64_t>::max();
    double minDesign = 0;
    double maxDesign = std::numeric_limits<double>::infinity();
    // The rules the world levels are authored to (rules/DesignRules), the candidate judged as level
    // levelIndex of its world after levels that introduced these mechanics beyond the base.
    bool designRules = false;
    MechanicMask introducedBefore = 0;
    uint64_t maxSolveRuns = 400'000;  // marble runs of the solver counting every solution
    uint64_t runBudget = 3'000'000;   // audit walk
};

struct Candidate {
    LevelData level;
    PuzzleAudit audit;
    uint64_t solutions = 0;
    SolverStats stats;
    DesignFigures design;
};

class LevelGenerator {
public:
    LevelGenerator(GeneratorConstraints constraints, uint32_t seed);

    // One attempt: a candidate that meets every constraint, or nothing.
    std::optional<Candidate> Try();

private:
    using Group = std::vector<std::pair<BoardIndex, int>>;  // cells with their orientation

    Group ImagesOf(BoardIndex cell, int pos) const;
    int PickKind();
    void PlaceWalls(LevelData& level);
    void PlaceWormHoles(LevelData& level);
    std::vector<Group> PlaceMirrors(LevelData& level);
    bool PlaceMarbles(LevelData& level);
    void PruneUnused(LevelData& level, const std::vector<Group>& mirrors);

    GeneratorConstraints want;
    RandomSource rng;
};
