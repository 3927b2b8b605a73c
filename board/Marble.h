#pragma once
// Where one marble is (marble row or board) and what colour it is. Written by the board model and
// the placement operations; it has no behaviour of its own.
#include "engine/Component.h"
#include "rules/BoardIndex.h"

class Marble : public Component {
public:
    int MARBLE_INDEX = -1;       // colour code 41..47
    int TARGET_NEST_INDEX = -1;  // nest code 1..7 of the same colour
    int MarbleAreaIndex = 0;     // row slot while in the row
    BoardIndex AreaIndex{0, 0};  // board cell while on the board; (0, 0) after returning to the row
    bool MarbleOnArea = false;
};
