#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

// Carries a UI element round a circle of `radius` canvas units about `centre`.
class MenuOrbit : public Component {
public:
    Vec2 centre;
    float radius = 300;
    float speed = 0.25f;  // radians a second
    float phase = 0;
    void Update() override;
};
