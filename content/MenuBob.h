#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

// Moves a UI element up and down around where it was placed, by `amount` canvas units.
class MenuBob : public Component {
public:
    float amount = 22;
    float speed = 5;
    void Start() override;
    void Update() override;

private:
    Vec2 home;
};
