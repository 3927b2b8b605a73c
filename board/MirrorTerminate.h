#pragma once
// A mirror that turns one marble and vanishes: the cell is empty at once, the picture fades out
// (alpha per second) and stays in the scene, invisible, until the board is rebuilt.
#include "board/Mirror.h"
#include "engine/Ref.h"

class SpriteRenderer;

class MirrorTerminate : public Mirror {
public:
    float hideSpeed = 5;
    void Awake() override;
    void Hide(int indexX, int indexY);
    bool React(Directions arrival, int indexX, int indexY) override;

private:
    Sequence Fade();
    Ref<SpriteRenderer> spriteRenderer;
};
