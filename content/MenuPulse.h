#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

// Breathes its object's scale about 1 by `amount`, and its image's alpha between the placed alpha and
// `fade` less of it, at `speed` radians a second, in `stepsPerSecond` steps. The menus' animations
// step together, so the frames between steps show the same picture and are not drawn. A large soft
// glow breathes by alpha alone, in fewer steps: its copy then stays unscaled and cheap to repaint.
class MenuPulse : public Component {
public:
    static constexpr float STEPS_PER_SECOND = 20;  // of every menu animation, unless set otherwise
    static constexpr float GLOW_STEPS_PER_SECOND = 10;

    float amount = 0.05f;
    float fade = 0;
    float speed = 3.0f;
    float phase = 0;
    float stepsPerSecond = STEPS_PER_SECOND;
    void Start() override;
    void Update() override;

private:
    float alpha = 1;
};
