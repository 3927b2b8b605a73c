/*
 * Builds the board from a stored level and makes the edits that touch both arrays. A cell's code
 * and orientation sit at the same slot in two arrays, so moving or clearing writes both; worm
 * holes also get a record.
 */
#include "rules/PlainBoard.h"

PlainBoard::PlainBoard(const LevelData& level) {
    // The same reading, in the same order, as board construction.
    for (int r = 0; r < AreaConstants::WIDTH; ++r) {
        for (int c = 0; c < AreaConstants::HEIGHT; ++c) {
            const StoredCell cell = ReadStoredCell(level.areaValue.rows[r].row[c]);
            const int x = c;
            // Stored rows run top to bottom while y grows upward: with a width of 10, row 0 lands
            // on y = 9 and row 9 on y = 0.
            const int y = AreaConstants::WIDTH - 1 - r;
            switch (cell.piece) {
                case CellPiece::NOTHING:
                case CellPiece::MARBLE:
                    break;
                case CellPiece::MIRROR:
                case CellPiece::NEST:
                case CellPiece::WALL:
                    SetAreaValue(cell.code, x, y);
                    SetAreaPos(cell.pos, x, y);
                    break;
                case CellPiece::WORM_HOLE:
                    AddWormHole({x, y});
                    break;
            }
        }
    }
}

void PlainBoard::MoveAreaItem(int fromX, int fromY, int toX, int toY) {
    values[Slot(toX, toY)] = values[Slot(fromX, fromY)];
    pos[Slot(toX, toY)] = pos[Slot(fromX, fromY)];
    // Clearing comes last because it wipes the source just copied.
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
