#pragma once
// A board cell (x, y): x the column from 0 (left) to 9 (right), y the row from 0 (bottom) to 9 (top).

struct BoardIndex {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const BoardIndex&) const = default;
};
