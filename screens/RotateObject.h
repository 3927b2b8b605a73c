#pragma once
// Turns its object about z by rotateSpeed degrees per second (positive: counter-clockwise).
#include "engine/Component.h"
#include "engine/Time.h"
#include "engine/Transform.h"

class RotateObject : public Component {
public:
    float rotateSpeed = 2;
    void Update() override;
};
