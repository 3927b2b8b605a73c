#pragma once
// A trail behind a running marble: the last Length() world units of its way, drawn by the object's
// LineRenderer. The marble runs small, so the trail is what the eye follows: about half a second of the
// way at 1x, and longer in units at the faster speeds, where a second covers more of the board. It grows
// while the marble moves and draws itself in behind the marble when the marble stands (at a worm hole, at the
// end of its run) at `shrinkSpeed` units a second of run time; a worm hole's jump starts it afresh.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

class LineRenderer;
class MarbleMovement;

class MarbleTrail : public Component {
public:
    float length = 1.2f;  // at 1x
    float shrinkSpeed = 2.5f;

    // The length at the run's present speed: half as long again for each step above 1x.
    float Length() const;

    void Awake() override;
    void Update() override;
    float KeptLength() const { return kept; }

private:
    void Trim();
    Ref<MarbleMovement> movement;
    Ref<LineRenderer> line;
    std::vector<Vec3> points;
    float kept = 0;
};
