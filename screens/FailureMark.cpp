/*
 * Draws the last failed run on the board and keeps its ring pulsing. The game controller's
 * failureChanged signal leads to Show, which discards the old mark and builds a trace and a ring
 * from the recorded path and cell. Update then animates the ring alone.
 */
#include "screens/FailureMark.h"

#include <cmath>
#include <cstdlib>

#include "board/AreaControl.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "flow/GameControl.h"

void FailureMark::Start() {
    gameControl = Ref<GameControl>(FindFirst<GameControl>());
    areaControl = Ref<AreaControl>(FindFirst<AreaControl>());
    if (gameControl) gameControl->failureChanged.Connect(this, [this] { Show(); });
    // Covers a failure recorded before this component connected to the signal.
    Show();
}

// The old objects go before the early return, so a cleared failure also removes its mark.
void FailureMark::Show() {
    if (GameObject* r = ring.Get()) Destroy(r);
    if (GameObject* t = trace.Get()) Destroy(t);
    ring = {};
    trace = {};
    if (!gameControl || !areaControl || !gameControl->LastFailure()) return;
    const RunFailure& failure = *gameControl->LastFailure();
    const AreaControl& area = *areaControl;

    GameObject* traceObject = CreateObject("Failure Trace", &transform());
    auto* line = traceObject->AddComponent<LineRenderer>();
    line->sprite = traceSprite;
    line->sortingLayerName = "Items";
    line->sortingOrder = 3;
    const Color colour = colourOf ? colourOf(failure.colour) : Color::White();
    line->startColor = colour.WithAlpha(0.2f);
    line->endColor = colour.WithAlpha(0.95f);
    line->startWidth = traceWidth * 0.6f;
    line->endWidth = traceWidth;
    for (size_t i = 0; i < failure.path.size(); ++i) {
        const BoardIndex c = failure.path[i];
        // A worm hole's jump is not part of the drawn way.
        const bool joined =
            i > 0 && std::abs(c.x - failure.path[i - 1].x) + std::abs(c.y - failure.path[i - 1].y) == 1;
        // Neighbouring cells differ by 1 in total: (2,3) to (2,4) continues the stroke, while
        // (2,3) to (5,3) gives 3 and opens a new one. The first cell always opens one, so back()
        // has a stroke to return.
        if (!joined) line->strokes.emplace_back();
        line->strokes.back().push_back(area.CellPosition(c.x, c.y));
    }
    trace = Ref<GameObject>(traceObject);

    GameObject* ringObject = CreateObject("Failure Ring", &transform());
    ringObject->transform.SetPosition(area.CellPosition(failure.cell.x, failure.cell.y));
    auto* sr = ringObject->AddComponent<SpriteRenderer>();
    sr->sprite = ringSprite;
    sr->sortingLayerName = "Marbles";
    sr->sortingOrder = 4;
    sr->color = ringColor;
    ring = Ref<GameObject>(ringObject);
    Runtime::Current().RequestRedraw();
}

void FailureMark::Update() {
    GameObject* r = ring.Get();
    if (!r) return;
    // The beat swings between 0 and 1, which moves the scale between 1 and 1.12 and the alpha
    // between 0.7 and 1.
    const float beat = 0.5f + 0.5f * std::sin(static_cast<float>(Time::time) * 5.0f);
    const float s = 1.0f + 0.12f * beat;
    r->transform.localScale = {s, s, 1};
    if (auto* sr = r->GetComponent<SpriteRenderer>()) sr->color = ringColor.WithAlpha(0.7f + 0.3f * beat);
    Runtime::Current().RequestRedraw();
}
