/*
 * Turns colour codes into marble styles and marble symbols into distance shapes. Nest codes and
 * marble codes are both reduced to one row number by StyleIndex, so a nest and the marble that
 * belongs to it share colours and symbol. MarbleStyle::For and IsKnown both rely on that number,
 * and a code outside the two ranges gets the grey fallback style. SymbolShape is independent of
 * the table and scales with the radius it is given.
 */
#include "content/art/MarbleStyle.h"

#include <array>

#include "core/Constants.h"

namespace {
// Hues well apart and lightness spread from yellow (lightest) to blue and brown (darkest); blue and
// brown share a lightness but sit on opposite sides of the colour wheel.
const std::array<MarbleStyle, 7> STYLES = {{
    {Color::Hex(0xE3342F), Color::Hex(0xFF9A88), Color::Hex(0x6E0C0E), MarbleSymbol::HEART, false},
    {Color::Hex(0xF7C51E), Color::Hex(0xFFF6B0), Color::Hex(0x946000), MarbleSymbol::STAR, true},
    {Color::Hex(0x35A846), Color::Hex(0xA5EC96), Color::Hex(0x0F4F1B), MarbleSymbol::TRIANGLE, false},
    {Color::Hex(0x2F5FE0), Color::Hex(0x9DBBFF), Color::Hex(0x0C1D66), MarbleSymbol::DIAMOND, false},
    {Color::Hex(0x22CFC6), Color::Hex(0xB8FFF8), Color::Hex(0x05615C), MarbleSymbol::CIRCLE, true},
    {Color::Hex(0x8E5A2C), Color::Hex(0xD9A878), Color::Hex(0x35200C), MarbleSymbol::SQUARE, false},
    {Color::Hex(0xF47CBE), Color::Hex(0xFFD0EA), Color::Hex(0x8A1F5C), MarbleSymbol::CROSS, true},
}};
const MarbleStyle UNKNOWN = {Color::Hex(0x9098A4), Color::Hex(0xE4E8EE), Color::Hex(0x3A3F48),
                             MarbleSymbol::CIRCLE, true};

// The result is the code's distance from the first of its range, so the rows of STYLES must stay
// in the order of the codes. Nest code 1 and marble code 41 both give 0, and 7 and 47 give 6; -1
// means neither range.
int StyleIndex(int colourCode) {
    if (colourCode >= ItemConstants::NEST_RED && colourCode <= ItemConstants::NEST_PINK)
        return colourCode - 1;
    if (colourCode >= ItemConstants::MARBLE_RED && colourCode <= ItemConstants::MARBLE_PINK)
        return colourCode - ItemConstants::MARBLE_RED;
    return -1;
}
}  // namespace

const MarbleStyle& MarbleStyle::For(int colourCode) {
    // The reference returned points to a constant of this file, so callers may keep it while the
    // program runs.
    const int i = StyleIndex(colourCode);
    return i < 0 ? UNKNOWN : STYLES[static_cast<size_t>(i)];
}

bool MarbleStyle::IsKnown(int colourCode) {
    // For also answers unknown codes, so this is the way to tell a real style from the fallback.
    return StyleIndex(colourCode) >= 0;
}

// The cases build different shape types; wrapping them in Any gives callers a single type to fill
// or glow. The symbols reach roughly r from c.
Sdf::Any SymbolShape(MarbleSymbol symbol, Vec2 c, float r) {
    using namespace Sdf;
    switch (symbol) {
        case MarbleSymbol::CIRCLE:
            // A ring, not a disc: it covers radii from 0.46 to 0.9 of r.
            return Any::Of(Stroke<Circle>{{c, r * 0.68f}, r * 0.22f});
        case MarbleSymbol::TRIANGLE:
            // Shrunk, then grown back: the same size with softened tips.
            return Any::Of(Grow<Polygon>{
                Polygon::Regular(c + Vec2{0, r * 0.12f}, r * 0.92f, 3, -RASTER_PI / 2), r * 0.1f});
        case MarbleSymbol::SQUARE:
            return Any::Of(RoundRect{c, {r * 0.7f, r * 0.7f}, r * 0.14f});
        case MarbleSymbol::DIAMOND:
            // The corners are at 0.92 of r and growing by 0.06 rounds them, so the tips end at
            // 0.98.
            return Any::Of(Grow<Polygon>{Polygon({c + Vec2{0, -r * 0.92f}, c + Vec2{r * 0.64f, 0},
                                                  c + Vec2{0, r * 0.92f}, c + Vec2{-r * 0.64f, 0}}),
                                         r * 0.06f});
        case MarbleSymbol::STAR:
            return Any::Of(Grow<Polygon>{
                Polygon::Star(c + Vec2{0, r * 0.06f}, r * 0.98f, r * 0.42f, 5, -RASTER_PI / 2), r * 0.05f});
        case MarbleSymbol::CROSS:
            return Any::Of(Union<RoundRect, RoundRect>{{c, {r * 0.88f, r * 0.27f}, r * 0.1f},
                                                       {c, {r * 0.27f, r * 0.88f}, r * 0.1f}});
        case MarbleSymbol::HEART: {
            // Two lobes over a rounded point.
            const Polygon point({c + Vec2{-r * 0.92f, -r * 0.2f}, c + Vec2{0, r * 0.9f},
                                 c + Vec2{r * 0.92f, -r * 0.2f}, c + Vec2{0, -r * 0.3f}});
            using Lobes = Union<Circle, Circle>;
            // The lobes' centres are 0.46 of r either side of the middle and their radius is 0.5,
            // so they overlap slightly there. The polygon fills the space beneath them down to the
            // point.
            return Any::Of(Union<Lobes, Grow<Polygon>>{Lobes{{c + Vec2{-r * 0.46f, -r * 0.32f}, r * 0.5f},
                                                             {c + Vec2{r * 0.46f, -r * 0.32f}, r * 0.5f}},
                                                       Grow<Polygon>{point, r * 0.02f}});
        }
    }
    // Reached only when the value matches none of the cases, such as a number cast to the enum; a
    // plain disc is drawn then.
    return Any::Of(Circle{c, r});
}
