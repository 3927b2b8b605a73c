#pragma once
// A mirror pushed one cell along the marble's arrival heading when hit, unless the inner field's edge or
// an occupied cell blocks it (the marble is turned either way). World units per second.
#include "board/Mirror.h"
#include "engine/Math.h"

class MirrorMove : public Mirror {
public:
    Vec3 targetPosition;
    float moveSpeed = 2;
    void Move(Directions arrival, int indexX, int indexY);
    bool React(Directions arrival, int indexX, int indexY) override;

private:
    Sequence Push();
};
