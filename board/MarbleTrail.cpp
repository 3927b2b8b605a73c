/*
 * Keeps a list of the points the marble has passed, oldest first, and hands it to the
 * LineRenderer. Update reads the run state from MarbleMovement, adds the present position while
 * the marble moves, and lets `kept`, the length to show, grow or shrink; Trim then cuts the old
 * end to that length.
 */
#include "board/MarbleTrail.h"

#include <algorithm>

#include "board/MarbleMovement.h"
#include "board/RunClock.h"
#include "core/Constants.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/render/LineRenderer.h"

void MarbleTrail::Awake() {
    movement = Ref<MarbleMovement>(GetComponent<MarbleMovement>());
    line = Ref<LineRenderer>(GetComponent<LineRenderer>());
}

void MarbleTrail::Update() {
    if (!movement || !line) return;
    const bool running = movement->State() == MarbleMovement::RunState::RUNNING;
    // With nothing to draw and no run, no redraw is requested either.
    if (points.empty() && !running) return;
    const Vec3 p = transform().Position();
    // A jump longer than a step is a worm hole's: the way does not run across the board.
    if (!points.empty() && Distance(points.back(), p) > 1.5f * AreaConstants::PIXEL) points.clear();
    const float moved = points.empty() ? 0.0f : Distance(points.back(), p);
    if (points.empty()) {
        if (running) points.push_back(p);
        kept = 0;
    } else if (running && moved > 0) {
        points.push_back(p);
        // Capped at Length(), so lowering the run speed also shortens the trail at the next
        // movement.
        kept = std::min(Length(), kept + moved);
    } else {
        kept = std::max(0.0f, kept - shrinkSpeed * RunClock::DeltaTime());
    }
    if (kept > 0)
        Trim();
    else if (running)
        points.erase(points.begin(), points.end() - 1);  // the head alone, where the trail grows from
    else
        points.clear();
    line->endAtObject = running;
    line->strokes.assign(1, points);
    Runtime::Current().RequestRedraw();
}

// With the default length this gives 1.2 at 1x, 1.8 at 2x and 3.0 at 4x.
float MarbleTrail::Length() const {
    return length * (1 + 0.5f * (RunClock::Scale() - 1));
}

// Walks back from the head, adding up segments until `kept` is reached. With points at 0, 0.5 and
// 1.0 and 0.7 kept, the last segment gives 0.5, the other 0.2 comes from the first, and the tail
// moves to 0.3.
void MarbleTrail::Trim() {
    float total = 0;
    for (size_t i = points.size(); i-- > 1;) {
        const float segment = Distance(points[i - 1], points[i]);
        if (total + segment >= kept) {
            // The tail ends inside this segment.
            points[i - 1] = points[i] + (points[i - 1] - points[i]) * ((kept - total) / segment);
            points.erase(points.begin(), points.begin() + static_cast<long>(i - 1));
            return;
        }
        total += segment;
    }
}
