#pragma once
// Levels written as a list of stored cell values at board cells (x, y); every other cell is empty.
// Also teaches GoogleTest to print the run's value types.
#include <initializer_list>
#include <ostream>
#include <utility>

#include "rules/BoardIndex.h"
#include "rules/LevelData.h"
#include "rules/PlainBoard.h"
#include "rules/Simulator.h"

using CellValues = std::initializer_list<std::pair<BoardIndex, int>>;

inline LevelData MakeLevel(CellValues cells) {
    LevelData level;
    for (const auto& [cell, value] : cells)
        level.SetValueAt(cell.x, cell.y, value);
    return level;
}

inline PlainBoard MakeBoard(CellValues cells) {
    return PlainBoard(MakeLevel(cells));
}

// Small levels the solver and the design figures are tried on.
// A terminate mirror clears the way for the marble a transparent mirror turns; blue launched first
// from (9, 6) reaches its nest but spoils the level.
inline const CellValues TRAP_LEVEL = {{{0, 6}, 411},
                                      {{9, 3}, 442},
                                      {{3, 6}, 120},
                                      {{3, 3}, 140},
                                      {{3, 0}, ItemConstants::NEST_RED},
                                      {{3, 9}, ItemConstants::NEST_BLUE}};
// A push mirror and a worm hole pair; red must move the mirror before blue can use it.
inline const CellValues PUSH_LEVEL = {{{0, 5}, 411},
                                      {{5, 9}, 442},
                                      {{9, 7}, 433},
                                      {{4, 5}, 130},
                                      {{4, 2}, 21},
                                      {{7, 7}, 21},
                                      {{7, 0}, ItemConstants::NEST_RED},
                                      {{9, 5}, ItemConstants::NEST_BLUE},
                                      {{0, 2}, ItemConstants::NEST_GREEN}};
// Two blue marbles through one rotate mirror, the bottom one first.
inline const CellValues ROTATE_LEVEL = {{{2, 0}, 441},
                                        {{4, 9}, 442},
                                        {{2, 3}, 101},
                                        {{4, 3}, 101},
                                        {{4, 5}, 110},
                                        {{0, 5}, ItemConstants::NEST_BLUE},
                                        {{9, 5}, ItemConstants::WALL}};

inline void PrintTo(const BoardIndex& c, std::ostream* os) {
    *os << "(" << c.x << ", " << c.y << ")";
}
inline void PrintTo(const Placement& p, std::ostream* os) {
    *os << p.colour << "@" << p.start.x << "," << p.start.y;
}
inline void PrintTo(RunOutcome o, std::ostream* os) {
    *os << OutcomeName(o);
}
inline void PrintTo(PlayResult r, std::ostream* os) {
    *os << PlayResultName(r);
}
