/*
 * Holds the fixed texts for the board pieces and builds their pictures from the board's drawing
 * functions. The kind code ties them together: it is stored in each entry, and passing it on
 * yields the matching sprite or a finished tile.
 */
#include "content/PieceGuide.h"

#include <algorithm>

#include "content/UiKit.h"
#include "content/art/BoardArt.h"
#include "core/Constants.h"

const std::vector<PieceGuideEntry>& PieceGuide() {
    using namespace ItemConstants;
    static const std::vector<PieceGuideEntry> guide = {
        {MIRROR_STATIC, "Fixed mirror", "Turns every marble, always the same way"},
        {MIRROR_ROTATE, "Turning mirror", "Turns every marble, then flips"},
        {MIRROR_TERMINATE, "Fragile mirror", "Turns one marble, then breaks"},
        {MIRROR_MOVE, "Push mirror", "Turns a marble, then slides one cell on"},
        {MIRROR_TRANSPARENT, "Ghost mirror", "Lets one marble through, then turns fixed"},
        {WORMHOLE, "Worm holes", "A marble in one comes out of the other"},
    };
    return guide;
}

Sprite PieceGuidePicture(int kindCode) {
    // The kind code is part of the sprite's name because pictures are told apart by name and size.
    // The smaller side is used, so a 120 x 100 request draws a piece of 100.
    return MakeSprite("piece-guide" + std::to_string(kindCode), {1, 1}, [kindCode](int w, int h) {
        const int size = std::min(w, h);
        return kindCode == ItemConstants::WORMHOLE ? DrawWormHole(size, 0) : DrawMirror(kindCode, size);
    });
}

GameObject* AddPieceGuidePicture(GameObject* parent, const std::string& name, int kindCode, Vec2 anchor,
                                 Vec2 offset, float size, Image** piece) {
    using namespace UiKit;
    GameObject* cell = Element(name, parent, anchor, offset, {size, size});
    // A tile of the board's inner field, the piece on it as on its cell.
    AddImage(cell, ButtonSprite(false), Color::Hex(0x26304f), false);
    // The inset grows with the tile: a size of 100 gives 16.
    Image* image = AddImage(Stretch(name + " Piece", cell, size * 0.16f), PieceGuidePicture(kindCode),
                            Color::White(), false);
    if (piece) *piece = image;
    return cell;
}
