#pragma once
// Grows its object into view: after a delay the scale jumps to zero and rises straight to 1 (or to 1.15
// and back to 1, the overshoot), at scaleSpeed scale units per second. The last marble of a first build
// hands the board input back when it has settled.
#include "engine/Component.h"

class ScaleItem : public Component {
public:
    float scaleSpeed = 10;
    bool isLastMarble = false;

    void ScaleEffect(float delay, bool inOutEffect, bool lastMarble);

private:
    Sequence ScaleIn(float delay, bool inOutEffect);
};
