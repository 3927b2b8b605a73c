#pragma once
// Grows its object into view: after a delay the scale jumps to zero and rises straight to 1 (or to 1.15
// and back to 1, the overshoot), at scaleSpeed scale units per second, then calls `done` if given.
#include <functional>

#include "engine/Component.h"

class ScaleItem : public Component {
public:
    float scaleSpeed = 10;

    void ScaleEffect(float delay, bool inOutEffect, std::function<void()> done = {});

private:
    Sequence ScaleIn(float delay, bool inOutEffect);
    std::function<void()> onDone;
};
