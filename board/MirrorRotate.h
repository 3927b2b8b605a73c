#pragma once
// A mirror that flips to the other diagonal when hit, turning a quarter turn on screen (degrees/s).
#include "board/Mirror.h"

class MirrorRotate : public Mirror {
public:
    float targetRotation = 0;  // degrees about z
    float rotateSpeed = 340;
    void Rotate(Directions arrival, int indexX, int indexY);
    bool React(Directions arrival, int indexX, int indexY) override;

private:
    Sequence Turn();
};
