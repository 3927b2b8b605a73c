#pragma once
// A nest: the first marble of its colour to arrive sets it spinning (degrees per second) for the rest of
// the board's life; every arrival spawns the arrival effect, which is destroyed 3 seconds later.
#include "engine/Component.h"
#include "engine/GameObject.h"

class Nest : public Component {
public:
    Template nestEffect;
    float rotateSpeed = 130;
    bool isActive = false;
    void Activate();
    void Update() override;
};
