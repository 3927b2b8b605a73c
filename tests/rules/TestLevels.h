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
