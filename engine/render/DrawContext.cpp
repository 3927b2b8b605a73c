/*
 * Turns sprites, fills and texts into DrawCommands and pushes them onto the frame's DrawList;
 * nothing reaches the screen here. WorldRect makes screen rectangles that DrawSprite can take, a
 * negative scale passing through as a negative size. The scale is read from the camera once, at
 * construction, so a later change of the camera's size does not reach it.
 */
#include "engine/render/DrawContext.h"

#include <SDL.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/PixelMath.h"
#include "engine/render/TextureCache.h"

// Without a camera the scale is a tenth of the screen's height, as with a camera of half-height 5.
DrawContext::DrawContext(DrawList& l, TextureCache& t, TextLayout& tx, const Camera* cam, Vec2 screen)
    : list(l), textures(t), text(tx), camera(cam), ppu(cam ? cam->PixelsPerUnit() : screen.y / 10.0f) {}

Vec2 DrawContext::WorldToScreen(Vec3 p) const {
    return camera ? camera->WorldToScreenPoint(p) : Vec2{p.x * ppu, p.y * ppu};
}

Rect DrawContext::WorldRect(Vec3 position, Vec2 size, Vec2 pivot, Vec3 scale) const {
    const Vec2 sp = WorldToScreen(position);
    const float w = size.x * scale.x * ppu, h = size.y * scale.y * ppu;
    // The pivot counts from the bottom and the rectangle from the top, hence 1 - pivot.y: a
    // picture 128 pixels high with pivot.y 0 at screen y 640 starts at 512 and stands on the
    // point.
    return Rect{sp.x - pivot.x * w, sp.y - (1.0f - pivot.y) * h, w, h};
}

void DrawContext::DrawSprite(const Sprite& sprite, Rect dst, float angleDeg, Vec2 pivot, Color tint,
                             bool flipX, int texW, int texH) {
    if (tint.a <= 0.001f || dst.w == 0 || dst.h == 0) return;
    const TextureEntry* e = textures.SpriteTexture(sprite, texW, texH);
    if (!e) return;
    DrawCommand c;
    c.kind = DrawKind::Copy;
    c.texture = e->texture;
    c.textureId = e->id;
    c.r = ToByte(tint.r);
    c.g = ToByte(tint.g);
    c.b = ToByte(tint.b);
    c.a = ToByte(tint.a);
    c.blend = !(e->opaque && c.a == 255);
    c.x = dst.x;
    c.y = dst.y;
    c.w = dst.w;
    c.h = dst.h;
    // DrawList drops sizes of zero or less, so a mirrored one is made positive: x 200 with width
    // -50 becomes x 150, width 50 and a flip.
    if (c.w < 0) {
        c.x += c.w;
        c.w = -c.w;
        c.flip |= SDL_FLIP_HORIZONTAL;
    }
    if (c.h < 0) {
        c.y += c.h;
        c.h = -c.h;
        c.flip |= SDL_FLIP_VERTICAL;
    }
    // Exclusive or, so flipX on a sprite already mirrored by its size turns it back.
    if (flipX) c.flip ^= SDL_FLIP_HORIZONTAL;
    // The plain copy is the fast path of every renderer (the software one rotates through a slow
    // general routine even for a zero angle), so only turned or mirrored sprites take the other.
    const float turn = std::fmod(angleDeg, 360.0f);
    if (std::fabs(turn) >= 0.01f) c.angle = angleDeg;
    c.centerX = pivot.x * c.w;
    c.centerY = pivot.y * c.h;
    c.exact = c.flip == 0 && c.angle == 0 && std::lround(c.w) == e->w && std::lround(c.h) == e->h;
    list.Push(c);
}

void DrawContext::DrawFill(Rect dst, Color color) {
    if (color.a <= 0.001f) return;
    DrawCommand c;
    c.x = dst.x;
    c.y = dst.y;
    c.w = dst.w;
    c.h = dst.h;
    c.r = ToByte(color.r);
    c.g = ToByte(color.g);
    c.b = ToByte(color.b);
    c.a = ToByte(color.a);
    c.blend = c.a < 255;
    list.Push(c);
}

void DrawContext::DrawText(const std::string& s, Rect box, const TextStyle& style) {
    for (const TextLayout::Placed& p : text.Layout(s, box, style)) {
        // Colour and blend keep their defaults, so only the placed piece's alpha is applied.
        DrawCommand c;
        c.kind = DrawKind::Copy;
        c.texture = p.texture->texture;
        c.textureId = p.texture->id;
        c.x = p.x;
        c.y = p.y;
        c.w = static_cast<float>(p.texture->w);
        c.h = static_cast<float>(p.texture->h);
        c.a = ToByte(p.alpha);
        list.Push(c);
    }
}
