#pragma once
// A line through world points, drawn as one stretched copy of `sprite` per segment: the copy spans the
// segment's length plus the width (so round ends overlap at the joints) and is turned along it. Colour
// and width go from the start values at the line's first point to the end values at its last, over its
// drawn length. A line may be broken into strokes; the gap between two strokes is not drawn. With
// endAtObject the last stroke goes on to the object's position as it is when drawn (a trail).
#include <functional>
#include <vector>

#include "engine/render/RenderComponent.h"
#include "engine/render/Sprite.h"

class LineRenderer : public RenderComponent {
public:
    LineRenderer() : RenderComponent("Items", 0) {}

    Sprite sprite;  // drawn along +x, its height across the line
    std::vector<std::vector<Vec3>> strokes;
    bool endAtObject = false;
    Color startColor = Color::White();
    Color endColor = Color::White();
    float startWidth = 0.1f, endWidth = 0.1f;  // world units

    float Length() const;  // of the drawn segments
    void AppendDraw(DrawContext& context) override;

private:
    void ForEachSegment(const std::function<void(Vec3, Vec3)>& fn) const;
};
