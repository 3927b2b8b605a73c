/*
 * Decodes a level's stored rows into item codes and orientations per cell, and moves, clears or
 * adds single items afterwards. A cell's code and orientation are changed together when an item
 * moves or goes.
 */
#include "run/PlainBoard.h"

PlainBoard::PlainBoard(const LevelData& level) {
    using namespace ItemConstants;
    // The same dispatch, in the same order, as board construction.
    for (int r = 0; r < AreaConstants::WIDTH; ++r) {
        for (int c = 0; c < AreaConstants::HEIGHT; ++c) {
            const int v = level.areaValue.rows[r].row[c];
            const int x = c;
            // Rows are stored top down while y grows upwards, so row 0 gets the highest y.
            const int y = AreaConstants::WIDTH - 1 - r;
            if (v == EMPTY || v >= MARBLE_ROOT) continue;
            if (v >= MIRROR_ROOT) {
                // The last digit is the orientation and the rest the item code: 123 would split
                // into 12 and 3.
                const int p = v % 10;
                SetAreaValue((v - p) / 10, x, y);
                SetAreaPos(p, x, y);
            } else if (v >= NEST_RED && v <= NEST_PINK) {
                SetAreaValue(v, x, y);
            } else if (v == WALL) {
                SetAreaValue(WALL, x, y);
            } else if (v == WORMHOLE) {
                AddWormHole({x, y});
            }
        }
    }
}

void PlainBoard::MoveAreaItem(int fromX, int fromY, int toX, int toY) {
    values[Slot(toX, toY)] = values[Slot(fromX, fromY)];
    pos[Slot(toX, toY)] = pos[Slot(fromX, fromY)];
    // Clearing comes last, so source and target must differ or the item is lost.
    ClearAreaItem(fromX, fromY);
}

void PlainBoard::ClearAreaItem(int x, int y) {
    values[Slot(x, y)] = ItemConstants::EMPTY;
    pos[Slot(x, y)] = AreaConstants::POS_DEFAULT;
}

void PlainBoard::AddWormHole(BoardIndex cell) {
    SetAreaValue(ItemConstants::WORMHOLE, cell.x, cell.y);
    if (wormHoleCount < 2) wormHoles[wormHoleCount++] = {cell};
}
