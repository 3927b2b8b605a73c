#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/render/DrawContext.h"
#include "engine/render/PixelMath.h"

void SpriteRenderer::AppendDraw(DrawContext& ctx) {
    if (!sprite) return;
    const Transform& t = transform();
    const Vec3 scale = t.LossyScale();
    const Rect d = ctx.WorldRect(t.Position(), sprite->size, sprite->pivot, scale);
    const Vec2 pivot{sprite->pivot.x, 1.0f - sprite->pivot.y};
    if (std::fabs(scale.x - 1.0f) < 1e-4f && std::fabs(scale.y - 1.0f) < 1e-4f) {
        // At rest: a picture of exactly the size it covers, on whole pixels, so the copy needs no
        // scaling (crisper, and the fast path of every renderer).
        const Rect snapped = SnapToPixels(d);
        ctx.DrawSprite(sprite, snapped, -t.Rotation(), pivot, color, flipX, static_cast<int>(snapped.w),
                       static_cast<int>(snapped.h));
        return;
    }
    const float mag = std::max(std::fabs(scale.x), std::fabs(scale.y));
    const float k = mag >= 0.5f && mag < 1.0f ? 1.0f : mag;
    const float ppu = ctx.PixelsPerUnit();
    ctx.DrawSprite(sprite, d, -t.Rotation(), pivot, color, flipX, Bucket(std::fabs(sprite->size.x * ppu * k)),
                   Bucket(std::fabs(sprite->size.y * ppu * k)));
}
