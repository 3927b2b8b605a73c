#pragma once
// A short trail behind a running marble: the last `length` world units of its way, drawn by the
// object's LineRenderer. It grows while the marble moves and draws itself in behind the marble when the
// marble stands (at a worm hole, at the end of its run) at `shrinkSpeed` units a second of run time; a
// worm hole's jump starts it afresh.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

class LineRenderer;
class MarbleMovement;

class MarbleTrail : public Component {
public:
    float length = 0.55f;
    float shrinkSpeed = 2.5f;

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
