#pragma once
// The board's sprites, drawn by code at the pixel size they occupy on screen. Every generator returns
// a picture of exactly the requested size (straight alpha); pieces that fill one cell expect the
// cell's size. Pictures that the engine tints (markers, spark) are drawn white.
#include <vector>

#include "engine/render/Pixmap.h"
#include "engine/render/Sprite.h"

// The whole 10 x 10 board as one square picture: cell (x, y) of the board index is column x and row
// 9 - y from the top, each sizePx / 10 pixels. The inner 8 x 8 field is a raised panel with a faint
// grid; free ring cells are recessed slots; the four corners are capped plates (never usable).
Pixmap DrawBoard(int sizePx);
// The same picture, drawn in row bands (the same bytes).
BandedPicture BoardBands(int sizePx);

// One recessed slot as on the board's ring, for the marble row beside the board.
Pixmap DrawSlot(int sizePx);

// A glossy marble of a colour code (41..47, or the nest codes 1..7), carrying its colour's symbol.
// The sphere's diameter is 0.84 of the picture; the corners are clear.
Pixmap DrawMarble(int colourCode, int sizePx);

// A nest: a coloured ring around a recessed cup showing the colour's symbol (codes 1..7 or 41..47).
// Notches on the ring make its spin visible.
Pixmap DrawNest(int colourCode, int sizePx);

// A mirror of a kind (a code of rules/MirrorKinds.h) in orientation 0: a bar from the cell's top-left
// corner to its bottom-right corner. Orientation 1 is this picture turned 90°. A transparent mirror that
// has turned fixed uses the MIRROR_STATIC picture. An empty picture for a kind without art.
Pixmap DrawMirror(int kind, int sizePx);

// Codes of the mirror table's kinds that have no picture.
std::vector<int> MirrorKindsWithoutArt();

// A stone wall block filling the cell.
Pixmap DrawWall(int sizePx);

// A worm hole vortex. Both holes of a pair share the look; variant 1 spins the other way, so a pair
// may be drawn as entrance and exit of one tunnel.
Pixmap DrawWormHole(int sizePx, int variant = 0);

// A small soft four-pointed spark, white, for the nest arrival effect (tint it).
Pixmap DrawSpark(int sizePx);

// A small dark pill behind a queue number.
Pixmap DrawQueueLabel(int widthPx, int heightPx);

// A white square frame over one ring cell, tinted and pulsed by the engine. V is used on the left and
// right columns, H on the top and bottom rows; small ticks mark the axis along which a marble set
// there enters the board.
Pixmap DrawMarkerV(int sizePx);
Pixmap DrawMarkerH(int sizePx);

// The keyboard's focus: a warm glowing ring, drawn on a square 1.4 cells wide, wide enough to circle a
// marble held enlarged on its cell.
Pixmap DrawKeyFocus(int sizePx);

// A white ring over one cell with a soft glow, tinted and pulsed by the engine: where a failed run ended.
Pixmap DrawFailRing(int sizePx);

// A white bar with round ends filling the picture, stretched along a line by the engine (trails, traces).
Pixmap DrawTraceBar(int widthPx, int heightPx);
