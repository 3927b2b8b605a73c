/*
 * Walks the line's segments and draws the sprite once along each that has a length. Length and
 * AppendDraw both take their segments from ForEachSegment, so the total that the colour and width
 * gradient is measured against matches what is drawn.
 */
#include "engine/render/LineRenderer.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/render/DrawContext.h"
#include "engine/render/PixelMath.h"

void LineRenderer::ForEachSegment(const std::function<void(Vec3, Vec3)>& fn) const {
    for (const auto& stroke : strokes)
        for (size_t i = 1; i < stroke.size(); ++i)
            fn(stroke[i - 1], stroke[i]);
    // A last stroke of one point has no segment of its own but is still joined to the object.
    if (endAtObject && !strokes.empty() && !strokes.back().empty())
        fn(strokes.back().back(), transform().Position());
}

float LineRenderer::Length() const {
    float length = 0;
    ForEachSegment([&](Vec3 a, Vec3 b) { length += Distance(a, b); });
    return length;
}

void LineRenderer::AppendDraw(DrawContext& ctx) {
    const float total = Length();
    if (!sprite || total <= 0) return;
    const float ppu = ctx.PixelsPerUnit();
    float along = 0;
    ForEachSegment([&](Vec3 a, Vec3 b) {
        const float length = Distance(a, b);
        if (length <= 0) return;
        // Colour and width are taken at the segment's middle: lengths 1 and 3 give t = 0.5 / 4 =
        // 0.125 and 2.5 / 4 = 0.625.
        const float t = (along + length * 0.5f) / total;
        along += length;
        const float width = Lerp(startWidth, endWidth, t);
        const Vec2 size{length + width, width};
        const Rect d = ctx.WorldRect((a + b) * 0.5f, size, {0.5f, 0.5f}, {1, 1, 1});
        const float angle = std::atan2(b.y - a.y, b.x - a.x) * 57.29578f;
        // atan2 counts anticlockwise with y up and DrawSprite clockwise, so the angle is negated.
        ctx.DrawSprite(sprite, d, -angle, {0.5f, 0.5f}, Lerp(startColor, endColor, t), false,
                       Bucket(size.x * ppu), Bucket(size.y * ppu));
    });
}
