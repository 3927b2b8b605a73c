#pragma once
// Turns the current level of LevelLoader into a playable board: a piece for every nest, mirror, wall
// and worm hole at its cell, one marble per solution cell in the marble row, all recorded in the board
// model, then the row is shuffled. A first build grows the pieces in and pops the marbles in one after
// another; a rebuild shows everything at once.
#include <array>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "rules/MirrorKinds.h"

class AreaControl;
struct LevelData;

class AreaCreator : public Component {
public:
    std::array<Template, 7> templateMarbles;                  // index = colour code - 41
    std::array<Template, 7> templateNests;                    // index = nest code - 1
    std::array<Template, MIRROR_KIND_COUNT> templateMirrors;  // index = row of the kind in MIRROR_KINDS
    Template templateWall;
    Template templateWormHole;
    bool isFirstCreate = false;

    void Awake() override;
    void CreateArea(bool firstCreate);

private:
    // x, y are layout-grid coordinates: x the row r, y the entry c; the piece goes on cell (c, 9 - r).
    void CreateMarble(int value, int queueNumber, int x, int y);
    void CreateMirror(int value, int pos, int x, int y);
    void CreateNest(int value, int x, int y);
    void CreateWormHole(int value, int x, int y);
    void CreateWall(int value, int x, int y);
    GameObject* PlacePiece(const Template& t, int x, int y);
    Ref<AreaControl> areaControl;
};
