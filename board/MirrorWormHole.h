#pragma once
// A worm hole: the marble fades out, reappears at the other hole of the pair and fades in, then runs on
// with its heading. Alpha changes by moveSpeed * 1.7 per second. The board model does not change.
#include "board/AreaControl.h"
#include "board/Mirror.h"
#include "engine/Ref.h"

class MirrorWormHole : public Mirror {
public:
    Ref<GameObject> marble;
    ::WormHole wormHoleIn;
    ::WormHole wormHoleOut;
    float moveSpeed = 2;
    void WormHole(GameObject* marbleObject, Directions arrival, int indexX, int indexY);

private:
    Sequence Carry();
};
