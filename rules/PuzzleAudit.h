#pragma once
// What a level asks of the player beyond being solvable, measured with the game's own run rules:
// every solution walked (up to a budget), whether any of them lets a marble reach its nest without
// being turned by a mirror, and how much the marbles of the stored solution depend on each other.
#include <cstdint>
#include <vector>

#include "rules/LevelData.h"
#include "rules/Simulator.h"

struct PuzzleAudit {
    bool complete = false;      // the walk finished within its budget; the figures below are exact
    uint64_t solutions = 0;     // as sequences of (colour, cell), like the solver counts them
    bool straightShot = false;  // some solution has a marble that no mirror turns
    int interactions = 0;       // stored solution: arrivals on a cell an earlier marble changed
    int mirrorsMet = 0;         // stored solution: distinct mirror cells arrived on
    int mirrorsUnused = 0;      // mirrors of the level that the stored solution never arrives on
    int fewestTurns = 0;        // stored solution: mirror turns of its least-turned marble
    std::vector<int> kindsMet;  // stored solution: mirror kinds (10..14) arrived on, ascending
    bool usesWormHole = false;  // stored solution: a marble passes the worm holes
};

// Walks at most runBudget marble runs; a walk cut short leaves complete false.
PuzzleAudit AuditLevel(const LevelData& level, uint64_t runBudget);
