/*
 * Converts a label's world position and font size to screen pixels, then queues its optional
 * backdrop followed by its text through DrawContext.
 */
#include "engine/render/TextRenderer.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/render/DrawContext.h"
#include "engine/render/PixelMath.h"

void TextRenderer::AppendDraw(DrawContext& ctx) {
    if (text.empty()) return;
    const Transform& t = transform();
    const Vec3 scale = t.LossyScale();
    if (background) {
        const Rect d = ctx.WorldRect(t.Position(), background->size, background->pivot, scale);
        // Alphas multiply: a backdrop at 0.5 behind text at 0.5 is drawn at 0.25.
        const Color tint = backgroundColor.WithAlpha(backgroundColor.a * color.a);
        ctx.DrawSprite(background, d, -t.Rotation(), {0.5f, 0.5f}, tint, false, Bucket(std::fabs(d.w)),
                       Bucket(std::fabs(d.h)));
    }
    // One line in a wide box about its anchor, aligned to the anchor on its side.
    const float ppu = ctx.PixelsPerUnit();
    const float px = fontSize * ppu * std::fabs(scale.y);
    const Vec2 sp = ctx.WorldToScreen(t.Position());
    const float boxW = 4096;
    // For an anchor at x = 500 the box starts at 500, -1548 or -3596, so its left edge, centre or
    // right edge lies on the anchor.
    const float x0 = alignment == TextAlign::Left     ? sp.x
                     : alignment == TextAlign::Center ? sp.x - boxW * 0.5f
                                                      : sp.x - boxW;
    ctx.DrawText(
        text, {x0, sp.y - px, boxW, px * 2},
        {px, ppu * std::fabs(scale.y), color, alignment, TextVAlign::Middle, bold, outlineColor, 1.0f});
}
