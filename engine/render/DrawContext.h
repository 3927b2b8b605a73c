#pragma once
// What a render component draws with while the frame's list is built: copies of sprites and texts, and
// fills, appended in screen pixels (top-left origin), with the main camera's mapping from the world.
#include <string>

#include "engine/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLayout.h"

class Camera;
class DrawList;
class TextureCache;

class DrawContext {
public:
    DrawContext(DrawList& list, TextureCache& textures, TextLayout& text, const Camera* camera, Vec2 screen);

    float PixelsPerUnit() const { return ppu; }
    Vec2 WorldToScreen(Vec3 world) const;
    // The screen rect of a picture of `size` world units with its pivot (0..1 from the bottom-left) at
    // `position`, scaled by `scale`.
    Rect WorldRect(Vec3 position, Vec2 size, Vec2 pivot, Vec3 scale) const;

    // The sprite rasterised at texW x texH pixels and copied onto `dst`, turned by angleDeg (clockwise on
    // screen) about `pivot` (0..1 of dst from its top-left); a negative size mirrors it.
    void DrawSprite(const Sprite& sprite, Rect dst, float angleDeg, Vec2 pivot, Color tint, bool flipX,
                    int texW, int texH);
    void DrawFill(Rect dst, Color color);
    void DrawText(const std::string& text, Rect box, const TextStyle& style);

private:
    DrawList& list;
    TextureCache& textures;
    TextLayout& text;
    const Camera* camera;
    float ppu;
};
