#pragma once
// The board model of the level being played: what stands on each of the 100 cells and in each of the
// 8 marble-row slots, the worm holes in construction order, the marble counters, and the "GAME ITEMS"
// container every piece and marble hangs under (one destruction clears the level).
// Board indices are (x, y), x the column from the left, y the row from the bottom; accessors trust them.
// Between player actions: every marble is in exactly one place (a row slot or a board cell holding its
// colour code); MARBLE_ON_AREA counts those on the board; the row is compacted; VALUE 0 has no OBJECT.
// It satisfies the run rules' board contract, so the rules change this model directly.
#include <array>
#include <vector>

#include "core/Constants.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "rules/BoardIndex.h"

class QueueControl;
class Marble;

struct AreaItem {
    Ref<GameObject> OBJECT;
    int VALUE = 0;
    int POS = 0;
};

struct WormHole {
    BoardIndex INDEX;
    Vec3 POSITION;
};

class AreaControl : public Component {
public:
    Ref<GameObject> areaBottomLeft;        // centre of cell (0, 0)
    Ref<GameObject> marbleAreaCenterLeft;  // centre of row slot 0
    // true when the last marble is placed on the board, false when one leaves it for the row.
    Event<bool> allPlaced;

    void Awake() override;

    // Model
    void ResetArea();
    void SetAreaControl();
    void ChangeAreaObject(int areaIndexX, int areaIndexY, GameObject* obj, int value, int pos);
    void ChangeMarbleAreaObject(int areaIndex, GameObject* obj, int value);
    int GetAreaValue(int indexX, int indexY) const { return AREA_ITEMS[indexX][indexY].VALUE; }
    void SetAreaValue(int value, int indexX, int indexY) { AREA_ITEMS[indexX][indexY].VALUE = value; }
    int GetAreaPos(int indexX, int indexY) const { return AREA_ITEMS[indexX][indexY].POS; }
    void SetAreaPos(int pos, int indexX, int indexY) { AREA_ITEMS[indexX][indexY].POS = pos; }
    GameObject* GetAreaObject(int indexX, int indexY) const {
        return AREA_ITEMS[indexX][indexY].OBJECT.Get();
    }
    void SetAreaObject(GameObject* obj, int indexX, int indexY) {
        AREA_ITEMS[indexX][indexY].OBJECT = Ref<GameObject>(obj);
    }
    WormHole GetWormHole(int index) const { return WORM_HOLES.at(static_cast<size_t>(index)); }
    // Board contract of the run rules: code, POS and object move together.
    void MoveAreaItem(int fromX, int fromY, int toX, int toY);
    void ClearAreaItem(int x, int y);

    // World centres
    Vec3 CellPosition(int x, int y) const;
    Vec3 SlotPosition(int slot) const;
    Vec3 AreaBottomLeft() const;
    Vec3 MarbleAreaCenterLeft() const;

    // Placement (player drops, hints, solutions)
    bool DropMarble(GameObject* selectedMarble);
    void MarbleMoveMarbleAreaToArea(int marbleAreaIndex, int targetIndexX, int targetIndexY,
                                    bool isSlideOtherMarble, bool isSlideFast);

    // Construction
    void ShuffleMarbleArea(bool isFirstCreate);
    void SwitchMarbleAreaItems(int marbleAreaIndex0, int marbleAreaIndex1);

    std::array<std::array<AreaItem, AreaConstants::HEIGHT>, AreaConstants::WIDTH> AREA_ITEMS{};  // [x][y]
    std::array<AreaItem, AreaConstants::MARBLE_AREA_LENGHT> MARBLE_AREA_ITEMS{};
    std::vector<WormHole> WORM_HOLES;
    int TOTAL_MARBLE = 0;
    int MARBLE_ON_AREA = 0;
    Ref<GameObject> GameItemsParent;
    QueueControl* Queue() const { return queueControl.Get(); }

private:
    bool DropArea(GameObject* selectedMarble);
    bool IsTargetAreaAvailable(float pX, float pY, int indexX, int indexY) const;
    bool DropMarbleArea(GameObject* selectedMarble);
    void MarbleMoveOnArea(AreaItem areaItem, int targetIndexX, int targetIndexY);
    void MarbleMoveAreaToMarbleArea(Marble* marble, int targetMarbleAreaIndex);
    void SetCurrentPosition(GameObject* marble, Vec3 position);

    Ref<QueueControl> queueControl;
};
