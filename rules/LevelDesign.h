#pragma once
// What a level asks a player to reason about, measured over all its solutions with the real rules: how
// many distinct ways of placing the marbles solve it, how much the marbles depend on each other, which
// mechanics the solutions cannot do without, and which tempting cells lead nowhere. The level tool
// reports and checks these figures; level-gen keeps candidates by them.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/Enums.h"
#include "rules/LevelData.h"
#include "rules/Solver.h"

// "static", "rotate", "terminate", "move", "transparent", "wormhole".
std::string_view MechanicName(int mechanic);
// The mechanic of a name above, or -1.
int MechanicNamed(std::string_view name);

// The mechanics on a level's inner field.
MechanicMask MechanicsOnBoard(const LevelData& level);

struct DesignFigures {
    int marbles = 0;
    uint64_t solutions = 0;
    uint64_t assignments = 0;  // distinct (colour, cell) sets among the solutions
    bool assignmentsSaturated = false;
    // The fewest marbles of a solution that need an earlier marble's effect; -1 without a solution.
    int interaction = -1;
    MechanicMask present = 0;                   // on the board
    std::array<double, MECHANIC_COUNT> uses{};  // share of solutions whose runs arrive on it
    MechanicMask decoys = 0;                    // arrived on by some trap's run
    std::vector<Placement> traps;               // solo runs into a nest that no solution places
    std::vector<SoloRun> solo;                  // every level colour alone on every free launch cell
    uint64_t deadPartials = 0;  // marbles reaching their nest but leaving a board with no solution
    // Matching: nests of the level's colours that no launch cell reaches on the untouched board (a
    // player traces back from them and finds nothing), and launch cells into a colour's nests beyond
    // its number of marbles (a player must find out which to use).
    int blindNests = 0;
    int surplusCells = 0;
    uint64_t loops = 0;  // reachable placements that loop (SolverStats::loops)
    double searchBits = 0;
    double planBits = 0;
    double difficulty = 0;  // the solver's older score, SolverStats::Difficulty()
    double design = 0;      // see MeasureDesign

    // The mechanics worth reporting: those on the board, fixed mirrors only when a solution uses one.
    bool Reported(int mechanic) const;
    // Launch cells where colour reaches a nest of its colour alone on the untouched board.
    int SoloCells(int colour) const;
};

// Measures a playable level. design is in bits of reasoning: twice the planning bits (the chance that
// a player who only ever launches marbles into their nests spoils the level), 1.5 for each marble that
// must use an earlier marble's effect, log2(1 + traps) for the tempting cells, half of
// log2(1 + dead partial placements), log2(1 + blind nests) and log2(1 + surplus cells) for the
// matching, less half of log2(assignments) for the freedom several assignments leave. Never negative;
// infinite without a solution.
DesignFigures MeasureDesign(const LevelData& level);
// The same from what a Solver of the level's board and marble colours counted (CountAll's result and
// Stats()), for a caller that has already counted.
DesignFigures MeasureDesign(const LevelData& level, uint64_t solutions, const SolverStats& counted);

// The mechanics beyond the base every level may have (walls and fixed mirrors).
MechanicMask MechanicsBeyondBase(MechanicMask mechanics);

// Of the mechanics in `which`, those some solution does without although no trap's run arrives on
// them (a decoy is what a trap may go over).
MechanicMask BypassedMechanics(const DesignFigures& figures, MechanicMask which);

// The badge of a design figure.
Difficulty DesignBadge(double design);

// The cells the tutorial's markers stand on over the first three Earth levels (flow/TutorialControl
// places them by world position), with the marker's colour (0: grey, any colour). Those levels'
// stored solutions use exactly these cells.
struct MarkerCell {
    int colour;
    BoardIndex cell;
};
std::vector<MarkerCell> TutorialMarkerCells(int earthLevelIndex);

// "EASY", "NORMAL", "HARD".
const char* BadgeName(Difficulty badge);
