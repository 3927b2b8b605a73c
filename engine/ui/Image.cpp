/*
 * Draws one UI image: works out its tint from the button state, fits its rect to the sprite's
 * aspect if asked, then draws the sprite at an exact or bucketed texture size, or a plain fill
 * without a sprite.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/render/DrawContext.h"
#include "engine/render/PixelMath.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRect.h"

void Image::AppendDraw(DrawContext& ctx, const UiFrame& f, Vec2 canvasScale, float fade) const {
    Color tint = color;
    tint.a *= fade;
    if (auto* b = GetComponent<Button>()) {
        if (!b->interactable)
            tint.a *= b->disabledAlpha;
        else if (b->IsPressed())
            tint = {tint.r * b->pressedTint, tint.g * b->pressedTint, tint.b * b->pressedTint, tint.a};
    }
    Rect d = f.Screen();
    if (preserveAspect && sprite && sprite->size.y > 0) {
        const float aspect = sprite->size.x / sprite->size.y;
        // A square sprite in a 200 x 100 rect: 2 > 1, so w becomes 100 and x moves by 50 to stay
        // centred.
        if (d.w / d.h > aspect) {
            const float w = d.h * aspect;
            d.x += (d.w - w) * 0.5f;
            d.w = w;
        } else {
            const float h = d.w / aspect;
            d.y += (d.h - h) * 0.5f;
            d.h = h;
        }
    }
    const float angle = -transform().localRotation;
    // Exact comparison works here because multiplying by a localScale of 1 leaves a float
    // unchanged.
    if (sprite && f.map.scale == canvasScale) {
        // Not scaled by any transform: exact size on whole pixels, as for world sprites.
        const Rect snapped = SnapToPixels(d);
        ctx.DrawSprite(sprite, snapped, angle, {0.5f, 0.5f}, tint, false, static_cast<int>(snapped.w),
                       static_cast<int>(snapped.h));
    } else if (sprite) {
        // A negative localScale makes the rect's sides negative; the texture size needs their
        // magnitude.
        ctx.DrawSprite(sprite, d, angle, {0.5f, 0.5f}, tint, false, Bucket(std::fabs(d.w)),
                       Bucket(std::fabs(d.h)));
    } else {
        ctx.DrawFill(d, tint);
    }
}
