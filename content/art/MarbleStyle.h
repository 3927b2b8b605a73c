#pragma once
// The look of one of the seven marble colours: its shades and the symbol that marbles and nests of
// that colour carry, so that players who cannot tell the colours apart can still match them.
// Colour codes are the nest codes 1..7 or the marble codes 41..47 (41 is the colour of nest 1).
#include "engine/Math.h"
#include "engine/render/Raster.h"

enum class MarbleSymbol { CIRCLE, TRIANGLE, SQUARE, DIAMOND, STAR, CROSS, HEART };

struct MarbleStyle {
    Color base;   // the colour as named
    Color light;  // lit side and glints
    Color dark;   // shadow side
    MarbleSymbol symbol = MarbleSymbol::CIRCLE;
    bool isLightColour = false;  // symbols on it are drawn dark rather than white

    // The style of a colour code; an unknown code gets a neutral grey with no symbol of its own.
    static const MarbleStyle& For(int colourCode);
    static bool IsKnown(int colourCode);
};

// The symbol as a shape centred on `c`, fitting a circle of radius `r` (user units).
Sdf::Any SymbolShape(MarbleSymbol symbol, Vec2 c, float r);
