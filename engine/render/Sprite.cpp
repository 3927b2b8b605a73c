/*
 * Builds a sprite from a band generator and derives its whole-picture `draw` from that same
 * generator, so both ways of drawing give one picture.
 */
#include "engine/render/Sprite.h"

#include "engine/render/Raster.h"

Sprite MakeBandedSprite(std::string name, Vec2 size, std::function<BandedPicture(int, int)> bands) {
    auto draw = [bands](int w, int h) {
        const BandedPicture b = bands(w, h);
        return Raster::DrawInBands(b.width, b.height, b.scale, b.bandRows, b.paint);
    };
    return std::make_shared<const SpriteAsset>(
        SpriteAsset{std::move(name), size, {0.5f, 0.5f}, std::move(draw), {}, std::move(bands)});
}
