#pragma once
// The board model without scene objects: a cell code and an orientation per cell and the worm hole
// pair, exactly what board construction records. Small and trivially copyable, so the simulator and
// the solver copy it freely. Satisfies RunBoard.
#include <array>
#include <cstdint>

#include "core/Constants.h"
#include "rules/BoardIndex.h"
#include "rules/LevelData.h"

class PlainBoard {
public:
    struct WormHoleRecord {
        BoardIndex INDEX;
        constexpr bool operator==(const WormHoleRecord&) const = default;
    };
    static constexpr int CELLS = AreaConstants::WIDTH * AreaConstants::HEIGHT;

    // Every cell EMPTY with POS_DEFAULT, no worm holes.
    PlainBoard() = default;
    // What construction builds: mirror kinds with POS, nests, walls, worm holes in grid order; the
    // solution's marble cells stay empty.
    explicit PlainBoard(const LevelData& level);

    int GetAreaValue(int x, int y) const { return values[Slot(x, y)]; }
    void SetAreaValue(int value, int x, int y) { values[Slot(x, y)] = static_cast<int8_t>(value); }
    int GetAreaPos(int x, int y) const { return pos[Slot(x, y)]; }
    void SetAreaPos(int p, int x, int y) { pos[Slot(x, y)] = static_cast<int8_t>(p); }
    void MoveAreaItem(int fromX, int fromY, int toX, int toY);
    void ClearAreaItem(int x, int y);

    // A board with a single worm hole answers its record for both indices, so a marble passes it
    // straight; validated levels have none or two.
    const WormHoleRecord& GetWormHole(int index) const {
        return wormHoles[index < wormHoleCount ? index : 0];
    }
    int WormHoleCount() const { return wormHoleCount; }
    // Appends a worm hole record and puts the worm hole code on its cell; beyond two it only sets the
    // code, and every entry there leads to the first record.
    void AddWormHole(BoardIndex cell);

    // Codes then orientations, cell by cell: the whole state a run can change.
    const int8_t* ValueBytes() const { return values.data(); }
    const int8_t* PosBytes() const { return pos.data(); }
    bool operator==(const PlainBoard&) const = default;

private:
    static constexpr int Slot(int x, int y) { return y * AreaConstants::WIDTH + x; }

    std::array<int8_t, CELLS> values{};
    std::array<int8_t, CELLS> pos{};
    std::array<WormHoleRecord, 2> wormHoles{};
    int wormHoleCount = 0;
};
