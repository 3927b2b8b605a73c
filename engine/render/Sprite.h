#pragma once
// A picture drawn by code: its size at scale 1 (world units for world sprites; for UI images any
// rect it is stretched to) and a generator that draws it at an exact pixel size, so every sprite is
// crisp at the size it occupies on screen. A soft picture (light and blur, no edges) may also have a
// reduced generator: asked for w x h, it returns the same picture smaller, which a renderer that
// stretches at no cost (Backend::StretchesFreely) takes instead. A large picture may be drawn in row
// bands instead, which a frame with a drawing budget spreads over frames (it shows once whole). Sprites
// are shared, immutable values.
#include <functional>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/render/Pixmap.h"

class Raster;

// How a banded picture of w x h pixels is drawn: `paint` draws the whole picture onto a canvas of
// `scale` pixels a unit, called once a band of `bandRows` rows (Raster::DrawInBands, with its limits).
struct BandedPicture {
    int width = 0, height = 0;
    float scale = 1;
    int bandRows = 64;
    std::function<void(Raster&)> paint;
};

struct SpriteAsset {
    std::string name;
    Vec2 size{1, 1};
    Vec2 pivot{0.5f, 0.5f};  // 0..1 from the bottom-left
    std::function<Pixmap(int widthPx, int heightPx)> draw;
    std::function<Pixmap(int widthPx, int heightPx)> drawReduced;        // may be empty
    std::function<BandedPicture(int widthPx, int heightPx)> drawBanded;  // may be empty; `draw` agrees
};

using Sprite = std::shared_ptr<const SpriteAsset>;

inline Sprite MakeSprite(std::string name, Vec2 size, std::function<Pixmap(int, int)> draw,
                         Vec2 pivot = {0.5f, 0.5f}) {
    return std::make_shared<const SpriteAsset>(
        SpriteAsset{std::move(name), size, pivot, std::move(draw), {}, {}});
}

inline Sprite MakeSoftSprite(std::string name, Vec2 size, std::function<Pixmap(int, int)> draw,
                             std::function<Pixmap(int, int)> drawReduced) {
    return std::make_shared<const SpriteAsset>(
        SpriteAsset{std::move(name), size, {0.5f, 0.5f}, std::move(draw), std::move(drawReduced), {}});
}

// A sprite drawn in row bands: its `draw` draws every band at once.
Sprite MakeBandedSprite(std::string name, Vec2 size, std::function<BandedPicture(int, int)> bands);
