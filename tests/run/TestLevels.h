#pragma once
// Levels written as a list of stored cell values at board cells (x, y); every other cell is empty.
#include <initializer_list>
#include <utility>

#include "board/LevelData.h"
#include "run/BoardIndex.h"
#include "run/PlainBoard.h"

using CellValues = std::initializer_list<std::pair<BoardIndex, int>>;

inline LevelData MakeLevel(CellValues cells) {
    LevelData level;
    for (const auto& [cell, value] : cells) level.SetValueAt(cell.x, cell.y, value);
    return level;
}

inline PlainBoard MakeBoard(CellValues cells) { return PlainBoard(MakeLevel(cells)); }
