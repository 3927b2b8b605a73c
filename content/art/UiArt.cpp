/*
 * Draws the interface's pictures from signed-distance shapes. Each generator turns away
 * non-positive sizes, opens a canvas whose view maps small unit coordinates to pixels, lets
 * helpers paint shapes back to front, and returns the raster as a pixmap. Coordinates grow
 * rightwards and downwards, so an angle of -PI / 2 points up and positive sweeps run clockwise on
 * screen. Paint order matters throughout: later fills cover earlier ones, and erasing cuts
 * whatever its layer already holds. The generators share no state, and the helpers hand everything
 * on through the raster they are given.
 */
#include "content/art/UiArt.h"

#include <cmath>

#include "content/art/ArtKit.h"

using namespace ArtKit;

namespace {

constexpr float PI = RASTER_PI;

// ---- glyphs: drawn in the unit square of the canvas's current view ---------------------------

void PaintPlay(Raster& r, Color col) {
    // A regular triangle's tip lies twice as far from its centre as its back edge, 0.3 against
    // 0.15 here, so the shape is not balanced around its centre point. Growing it by 0.06 also
    // rounds the corners.
    r.Fill(Sdf::Grow<Sdf::Polygon>{Sdf::Polygon::Regular({0.46f, 0.5f}, 0.3f, 3, 0), 0.06f}, col);
}

void PaintRestart(Raster& r, Color col) {
    const Vec2 c{0.5f, 0.52f};
    // The arc starts 0.55 rad right of the top and runs clockwise for about 5.03 rad, leaving a
    // gap of 1.25 rad (about 72 degrees) that reaches 0.7 rad left of the top. The arrow head
    // needs that gap.
    const float start = -PI / 2 + 0.55f, sweep = 2 * PI - 1.25f;
    r.Fill(Sdf::Arc{c, 0.27f, start, sweep, 0.065f}, col);
    // The head sits at the open end, pointing along the turn.
    const float a = start;
    // Despite its name this is the middle of the head's base, on the ring's centre line. The
    // head's point lies 0.17 further back along the tangent.
    const Vec2 tip = c + Vec2{std::cos(a), std::sin(a)} * 0.27f;
    // The direction of growing angle, clockwise on screen. The head subtracts it, so it points
    // counter-clockwise, away from the arc's body and into the gap.
    const Vec2 tangent{-std::sin(a), std::cos(a)};
    const Vec2 out{std::cos(a), std::sin(a)};
    // Traced: the base is centred near (0.64, 0.29) and the point lands near (0.50, 0.20). The
    // base reaches 0.14 to each side of the ring's line, which makes the head clearly wider than
    // the stroke.
    r.Fill(
        Sdf::Grow<Sdf::Polygon>{Sdf::Polygon({tip - tangent * 0.17f, tip + out * 0.14f, tip - out * 0.14f}),
                                0.02f},
        col);
}

void PaintHint(Raster& r, Color col) {
    const Vec2 c{0.5f, 0.4f};
    const Sdf::Circle glass{c, 0.22f};
    const Sdf::Polygon neck({{0.36f, 0.5f}, {0.64f, 0.5f}, {0.59f, 0.68f}, {0.41f, 0.68f}});
    // Glass and neck are joined before filling, so they form one silhouette without an inner seam.
    // This fill has to come before the erasing strokes, which cut into what is already on the
    // layer.
    r.Fill(Sdf::Grow<Sdf::Union<Sdf::Circle, Sdf::Polygon>>{{glass, neck}, 0.005f}, col);
    // Filament, cut out of the glass.
    r.Fill(Sdf::Arc{c + Vec2{0, 0.05f}, 0.07f, PI, PI, 0.022f}, col, 1, Raster::Blend::ERASE);
    // The two legs start at x 0.43 and 0.57, exactly where the half circle above them ends (centre
    // 0.5, radius 0.07). Move the arc and the legs together.
    r.Fill(Sdf::Capsule{{0.43f, 0.45f}, {0.43f, 0.6f}, 0.022f}, col, 1, Raster::Blend::ERASE);
    r.Fill(Sdf::Capsule{{0.57f, 0.45f}, {0.57f, 0.6f}, 0.022f}, col, 1, Raster::Blend::ERASE);
    // Screw base.
    r.Fill(Sdf::Capsule{{0.41f, 0.73f}, {0.59f, 0.73f}, 0.028f}, col);
    r.Fill(Sdf::Capsule{{0.43f, 0.8f}, {0.57f, 0.8f}, 0.028f}, col);
    r.Fill(Sdf::Capsule{{0.47f, 0.86f}, {0.53f, 0.86f}, 0.025f}, col);
    // Rays.
    for (int k = -2; k <= 2; ++k) {
        // Five rays fan out around straight up, 0.62 rad apart, so the outer ones lean about 71
        // degrees to each side. They begin 0.3 from the bulb's centre, clear of the glass, whose
        // radius is 0.22.
        const float a = -PI / 2 + k * 0.62f;
        const Vec2 d{std::cos(a), std::sin(a)};
        r.Fill(Sdf::Capsule{c + d * 0.3f, c + d * 0.38f, 0.025f}, col);
    }
}

void PaintSolution(Raster& r, Color col) {
    // An eye: two arcs meeting at the corners, with the iris cut out and the pupil left in.
    const Sdf::Intersect<Sdf::Circle, Sdf::Circle> lens{{{0.5f, 0.83f}, 0.52f}, {{0.5f, 0.17f}, 0.52f}};
    // The two circles of radius 0.52 overlap from y 0.31 to 0.69, and their outlines cross near x
    // 0.10 and 0.90, which gives the corners of the eye.
    r.Fill(lens, col);
    // These three steps alternate and cannot be swapped: cut the iris, put the smaller pupil back
    // into the hole, then cut a glint out of the pupil. The iris radius of 0.16 stays inside the
    // lens, which is 0.19 high on each side of its middle.
    r.Fill(Sdf::Circle{{0.5f, 0.5f}, 0.16f}, col, 1, Raster::Blend::ERASE);
    r.Fill(Sdf::Circle{{0.5f, 0.5f}, 0.1f}, col);
    r.Fill(Sdf::Circle{{0.535f, 0.465f}, 0.03f}, col, 1, Raster::Blend::ERASE);
}

void PaintBack(Raster& r, Color col) {
    // The shaft starts at x 0.3, inside the joint of the two head strokes at x 0.26, so its round
    // end does not stick out past the arrow's point.
    r.Fill(Sdf::Capsule{{0.3f, 0.5f}, {0.76f, 0.5f}, 0.07f}, col);
    r.Fill(Sdf::Capsule{{0.26f, 0.5f}, {0.5f, 0.26f}, 0.07f}, col);
    r.Fill(Sdf::Capsule{{0.26f, 0.5f}, {0.5f, 0.74f}, 0.07f}, col);
}

void PaintSpeaker(Raster& r, Color col) {
    r.Fill(
        Sdf::Grow<Sdf::Polygon>{
            Sdf::Polygon(
                {{0.16f, 0.4f}, {0.3f, 0.4f}, {0.48f, 0.23f}, {0.48f, 0.77f}, {0.3f, 0.6f}, {0.16f, 0.6f}}),
            0.025f},
        col);
}

void PaintSoundOn(Raster& r, Color col) {
    PaintSpeaker(r, col);
    // Both waves share one centre and are symmetric about angle 0: a start of -0.8 with a sweep of
    // 1.6 ends at +0.8. They therefore open to the right, away from the speaker.
    r.Fill(Sdf::Arc{{0.46f, 0.5f}, 0.14f, -0.8f, 1.6f, 0.045f}, col);
    r.Fill(Sdf::Arc{{0.46f, 0.5f}, 0.27f, -0.85f, 1.7f, 0.045f}, col);
}

void PaintSoundOff(Raster& r, Color col) {
    PaintSpeaker(r, col);
    // Two strokes crossing at (0.72, 0.5) form an X beside the speaker, in the space where the
    // other sound glyph has its waves.
    r.Fill(Sdf::Capsule{{0.6f, 0.38f}, {0.84f, 0.62f}, 0.05f}, col);
    r.Fill(Sdf::Capsule{{0.6f, 0.62f}, {0.84f, 0.38f}, 0.05f}, col);
}

void PaintLock(Raster& r, Color col) {
    // The upper half circle ends at x 0.35 and 0.65, where the two straight legs take over. The
    // legs run down to y 0.5, below the body's top edge at 0.44, so no gap shows between shackle
    // and body.
    r.Fill(Sdf::Arc{{0.5f, 0.4f}, 0.15f, PI, PI, 0.055f}, col);
    r.Fill(Sdf::Capsule{{0.35f, 0.4f}, {0.35f, 0.5f}, 0.055f}, col);
    r.Fill(Sdf::Capsule{{0.65f, 0.4f}, {0.65f, 0.5f}, 0.055f}, col);
    r.Fill(Sdf::RoundRect{{0.5f, 0.63f}, {0.25f, 0.19f}, 0.06f}, col);
    // The keyhole is erased after the body is filled; in the opposite order the body would cover
    // the hole again.
    r.Fill(Sdf::Circle{{0.5f, 0.6f}, 0.05f}, col, 1, Raster::Blend::ERASE);
    r.Fill(Sdf::Capsule{{0.5f, 0.6f}, {0.5f, 0.7f}, 0.025f}, col, 1, Raster::Blend::ERASE);
}

void PaintCheck(Raster& r, Color col) {
    // Both strokes share the point (0.42, 0.7), so their round ends merge into a smooth elbow.
    r.Fill(Sdf::Capsule{{0.24f, 0.52f}, {0.42f, 0.7f}, 0.075f}, col);
    r.Fill(Sdf::Capsule{{0.42f, 0.7f}, {0.77f, 0.3f}, 0.075f}, col);
}

void PaintSkip(Raster& r, Color col) {
    using Tri = Sdf::Grow<Sdf::Polygon>;
    r.Fill(Tri{Sdf::Polygon({{0.16f, 0.28f}, {0.46f, 0.5f}, {0.16f, 0.72f}}), 0.035f}, col);
    // The second triangle is the first one moved right by 0.3, so its back edge stands at the
    // first one's tip. Its rounded tip reaches about x 0.795 and runs into the end bar, which
    // starts at 0.78.
    r.Fill(Tri{Sdf::Polygon({{0.46f, 0.28f}, {0.76f, 0.5f}, {0.46f, 0.72f}}), 0.035f}, col);
    r.Fill(Sdf::RoundRect{{0.82f, 0.5f}, {0.04f, 0.24f}, 0.03f}, col);
}

void PaintInfo(Raster& r, Color col) {
    r.Fill(Sdf::Stroke<Sdf::Circle>{{{0.5f, 0.5f}, 0.36f}, 0.05f}, col);
    r.Fill(Sdf::Circle{{0.5f, 0.32f}, 0.055f}, col);
    r.Fill(Sdf::RoundRect{{0.5f, 0.57f}, {0.045f, 0.14f}, 0.02f}, col);
    // The upper serif spans x 0.405 to 0.545, flush with the stem's right edge, so it juts out to
    // the left alone. The foot below spans 0.4 to 0.6 and juts out on both sides.
    r.Fill(Sdf::RoundRect{{0.475f, 0.445f}, {0.07f, 0.035f}, 0.02f}, col);
    r.Fill(Sdf::RoundRect{{0.5f, 0.7f}, {0.1f, 0.035f}, 0.02f}, col);
}

void PaintStar(Raster& r, Color col) {
    // The centre sits below the middle because a star standing on two points reaches 0.36 up but
    // only about 0.29 down. At y 0.53 the top and bottom gaps come out nearly equal.
    r.Fill(Sdf::Grow<Sdf::Polygon>{Sdf::Polygon::Star({0.5f, 0.53f}, 0.36f, 0.16f, 5, -PI / 2), 0.03f}, col);
}

void PaintShare(Raster& r, Color col) {
    const Vec2 a{0.7f, 0.27f}, b{0.3f, 0.5f}, c{0.7f, 0.73f};
    r.Fill(Sdf::Capsule{a, b, 0.04f}, col);
    r.Fill(Sdf::Capsule{b, c, 0.04f}, col);
    // The dots go over the ends of the links; b is the corner that both links share.
    for (const Vec2 p : {a, b, c})
        r.Fill(Sdf::Circle{p, 0.105f}, col);
}

void PaintCalendar(Raster& r, Color col) {
    // The page's frame, its binding rings, and the days as a grid of small squares.
    r.Fill(Sdf::Stroke<Sdf::RoundRect>{{{0.5f, 0.55f}, {0.31f, 0.27f}, 0.05f}, 0.035f}, col);
    // A filled band from y 0.29 to 0.45 forms the page's head inside the frame. The rings end
    // within it in the same colour, so just the parts above the page stand out as tabs.
    r.Fill(Sdf::RoundRect{{0.5f, 0.37f}, {0.31f, 0.08f}, 0.03f}, col);
    r.Fill(Sdf::Capsule{{0.36f, 0.2f}, {0.36f, 0.32f}, 0.035f}, col);
    r.Fill(Sdf::Capsule{{0.64f, 0.2f}, {0.64f, 0.32f}, 0.035f}, col);
    // Columns fall at x 0.36, 0.5 and 0.64, the outer two in line with the rings, and rows at y
    // 0.57 and 0.7. A square is 0.09 wide, so a step of 0.14 leaves a gap of 0.05.
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            r.Fill(Sdf::RoundRect{{0.36f + 0.14f * static_cast<float>(column),
                                   0.57f + 0.13f * static_cast<float>(row)},
                                  {0.045f, 0.04f},
                                  0.01f},
                   col);
}

// Picks the painter for an icon. There is no default branch: a value without a case paints
// nothing, so a new enumerator needs a case here as well as its own painter.
void PaintGlyph(Raster& r, Icon icon, Color col) {
    switch (icon) {
        case Icon::PLAY:
            return PaintPlay(r, col);
        case Icon::RESTART:
            return PaintRestart(r, col);
        case Icon::HINT:
            return PaintHint(r, col);
        case Icon::SOLUTION:
            return PaintSolution(r, col);
        case Icon::BACK:
            return PaintBack(r, col);
        case Icon::SOUND_ON:
            return PaintSoundOn(r, col);
        case Icon::SOUND_OFF:
            return PaintSoundOff(r, col);
        case Icon::LOCK:
            return PaintLock(r, col);
        case Icon::CHECK:
            return PaintCheck(r, col);
        case Icon::SKIP:
            return PaintSkip(r, col);
        case Icon::INFO:
            return PaintInfo(r, col);
        case Icon::STAR:
            return PaintStar(r, col);
        case Icon::SHARE:
            return PaintShare(r, col);
        case Icon::CALENDAR:
            return PaintCalendar(r, col);
    }
}

// Draws a glyph on its own layer (its cut-outs must not cut what is under it) into the square of
// `size` user units at `at`.
void PaintGlyphAt(Raster& r, Icon icon, Color col, Vec2 at, float size, float opacity = 1) {
    // The layer's view is nested in the caller's: a glyph point p lands at `at` + p * `size` in
    // the caller's units. The glyph thus follows whatever scale and offset the caller has set.
    Raster layer = r.BlankLike();
    layer.SetView(r.Scale() * size, r.Offset() + at * r.Scale());
    PaintGlyph(layer, icon, col);
    // Opacity is applied to the finished layer, so overlapping strokes of a glyph fade as one
    // picture instead of showing their overlaps.
    r.Composite(layer, opacity);
}

// ---- element emblems: a medallion with the element's sign, units 0..1 ------------------------

// The colours of a medallion: metal rim, face from centre to edge, and the halo around it.
struct Medal {
    Color rim, inner, outer, glow;
};

// Lays the ground for an emblem, so it must run before the sign is painted: its face would cover
// anything drawn earlier. The rim is a disc of radius 0.42 with the face of radius 0.36 painted
// over it, which leaves a metal ring 0.06 wide.
void PaintMedal(Raster& r, const Medal& m) {
    const Vec2 c{0.5f, 0.5f};
    r.Glow(Sdf::Circle{c, 0.4f}, m.glow.WithAlpha(0.35f), 0.08f);
    r.SoftFill(Sdf::Circle{c + Vec2{0, 0.02f}, 0.42f}, Hex(0x000000, 0.5f), 0.02f);
    const Sdf::Circle disc{c, 0.42f};
    r.Fill(disc,
           Paint::Linear{{0.5f, 0.08f},
                         {0.5f, 0.92f},
                         {{0, Mix(m.rim, Hex(0xFFFFFF), 0.45f)}, {0.5f, m.rim}, {1, Shade(m.rim, 0.45f)}}});
    const Sdf::Circle face{c, 0.36f};
    // The gradient's centre lies 0.1 above the face's centre. The top edge is then 0.26 away and
    // still partly inner colour, while the bottom edge is 0.46 away, past the radius of 0.42, and
    // has the full outer colour.
    r.Fill(face, Paint::Radial{c + Vec2{0, -0.1f}, 0.42f, {{0, m.inner}, {1, m.outer}}});
    r.InnerGlow(face, Hex(0x000000, 0.55f), 0.06f);
    // The line scales with the emblem but keeps a floor in pixels. At 32 px, 0.006 units would be
    // about 0.19 px, too thin to read, so the floor of 0.5 px takes over.
    r.Fill(Sdf::Stroke<Sdf::Circle>{{c, 0.36f}, r.AtLeastPx(0.006f, 0.5f)}, Shade(m.rim, 0.35f), 0.8f);
}

// A soft sheen over the top of a medallion's face, painted last.
void PaintMedalSheen(Raster& r) {
    r.SoftFill(Sdf::Ellipse{{0.5f, 0.3f}, {0.27f, 0.13f}}, Hex(0xFFFFFF, 0.16f), 0.04f);
}

void PaintEarth(Raster& r) {
    PaintMedal(r, {Hex(0xC99A4B), Hex(0x9ED7F2), Hex(0x4C8DB8), Hex(0x8CCB5E)});
    // Mountains over rolling hills, kept inside the face.
    const Sdf::Circle face{{0.5f, 0.5f}, 0.355f};
    // The outer base corners of both peaks lie beyond the face, so each peak is intersected with
    // it. The clipping circle of 0.355 is slightly smaller than the face's 0.36, which keeps the
    // scenery off the dark line along the rim.
    const Sdf::Polygon peakBack({{0.44f, 0.66f}, {0.64f, 0.34f}, {0.86f, 0.66f}});
    const Sdf::Polygon peakFront({{0.14f, 0.7f}, {0.4f, 0.3f}, {0.68f, 0.7f}});
    r.Fill(Sdf::Intersect<Sdf::Polygon, Sdf::Circle>{peakBack, face},
           Paint::Linear{{0.64f, 0.34f}, {0.7f, 0.66f}, {{0, Hex(0x8E7A6A)}, {1, Hex(0x4E4038)}}});
    r.Fill(Sdf::Intersect<Sdf::Polygon, Sdf::Circle>{peakFront, face},
           Paint::Linear{{0.3f, 0.35f}, {0.5f, 0.7f}, {{0, Hex(0xA38C74)}, {1, Hex(0x5A483B)}}});
    // Snow caps.
    r.Fill(
        Sdf::Grow<Sdf::Polygon>{
            Sdf::Polygon(
                {{0.4f, 0.31f}, {0.47f, 0.42f}, {0.43f, 0.4f}, {0.4f, 0.44f}, {0.36f, 0.4f}, {0.33f, 0.42f}}),
            0.005f},
        Hex(0xF4F8FF));
    r.Fill(
        Sdf::Grow<Sdf::Polygon>{
            Sdf::Polygon({{0.64f, 0.35f}, {0.7f, 0.43f}, {0.66f, 0.42f}, {0.62f, 0.45f}, {0.6f, 0.41f}}),
            0.005f},
        Hex(0xE8EEF8));
    // Each hill is the top of a large circle centred far below the medallion: the near crest is at
    // y 0.65 (1.25 - 0.6) and the far one at 0.68 (1.18 - 0.5). The far hill is filled first so
    // that the near one overlaps it.
    const Sdf::Intersect<Sdf::Circle, Sdf::Circle> hills{{{0.38f, 1.25f}, 0.6f}, face};
    const Sdf::Intersect<Sdf::Circle, Sdf::Circle> hills2{{{0.78f, 1.18f}, 0.5f}, face};
    r.Fill(hills2, Paint::Linear{{0.5f, 0.66f}, {0.5f, 0.86f}, {{0, Hex(0x6DB84A)}, {1, Hex(0x2F6E2A)}}});
    r.Fill(hills, Paint::Linear{{0.5f, 0.62f}, {0.5f, 0.86f}, {{0, Hex(0x8FD460)}, {1, Hex(0x3C8A32)}}});
    // A sprout on the hill.
    r.Fill(Sdf::Capsule{{0.3f, 0.72f}, {0.3f, 0.64f}, 0.012f}, Hex(0x2D6B22));
    r.Fill(Sdf::Ellipse{{0.265f, 0.63f}, {0.04f, 0.018f}, 0.5f}, Hex(0xB8EE7A));
    r.Fill(Sdf::Ellipse{{0.335f, 0.615f}, {0.045f, 0.02f}, -0.5f}, Hex(0xB8EE7A));
    PaintMedalSheen(r);
}

// A drop: a round belly tapering to a point above.
Sdf::RoundCone Drop(Vec2 bottom, float r) {
    // `bottom` is the centre of the belly, not the lowest point. With a centre at y 0.57 and r
    // 0.17, the drop ends below at 0.74 and tapers to a point centred near y 0.18.
    return {bottom, bottom - Vec2{0, r * 2.3f}, r, r * 0.04f};
}

void PaintWater(Raster& r) {
    PaintMedal(r, {Hex(0x9FB8CF), Hex(0x2D7FD0), Hex(0x0B2E66), Hex(0x4FB3FF)});
    const auto drop = Drop({0.5f, 0.57f}, 0.17f);
    r.SoftFill(Sdf::Translated<decltype(drop)>{drop, {0, 0.02f}}, Hex(0x000000, 0.4f), 0.015f);
    r.Fill(drop, Paint::Linear{{0.4f, 0.2f},
                               {0.6f, 0.75f},
                               {{0, Hex(0xC9F1FF)}, {0.45f, Hex(0x4CB8F5)}, {1, Hex(0x1460B8)}}});
    r.Fill(Sdf::Stroke<decltype(drop)>{drop, r.AtLeastPx(0.006f, 0.5f)}, Hex(0x06244F, 0.7f));
    // Waves across the belly of the drop and a glint.
    const Sdf::Grow<decltype(drop)> inside{drop, -0.02f};
    // Two rows, at y 0.6 and 0.665, the lower one fainter (0.7 and 0.5). Intersecting with the
    // shrunken drop stops them 0.02 short of its outline.
    for (int k = 0; k < 2; ++k) {
        const float y = 0.6f + k * 0.065f;
        Sdf::Many<Sdf::Arc> wave;
        // Each part is a shallow dip, the lowest 0.3 PI of a small circle. The outer parts,
        // centred at x 0.34 and 0.64, overrun the belly and are trimmed by the intersection below.
        for (int i = 0; i < 4; ++i)
            wave.parts.push_back({{0.34f + i * 0.1f, y - 0.035f}, 0.05f, 0.35f * PI, 0.3f * PI, 0.012f});
        r.Fill(Sdf::Intersect<Sdf::Many<Sdf::Arc>, decltype(inside)>{wave, inside},
               Hex(0xFFFFFF, 0.7f - k * 0.2f));
    }
    // A highlight along the left to upper-left inside of the belly, from 1.05 PI to 1.35 PI.
    r.Fill(Sdf::Arc{{0.5f, 0.57f}, 0.12f, 1.05f * PI, 0.3f * PI, 0.018f}, Hex(0xFFFFFF, 0.85f));
    r.Fill(Sdf::Circle{{0.47f, 0.36f}, 0.014f}, Hex(0xFFFFFF, 0.8f));
    PaintMedalSheen(r);
}

void PaintAir(Raster& r) {
    PaintMedal(r, {Hex(0xD9E2EA), Hex(0xE4F6FF), Hex(0x7DB2D6), Hex(0xCFF3FF)});
    // Three gusts, each a line ending in a curl.
    // A gust line at height y from x0 to x1, ending in a curl of radius `curl` (units 0..1).
    struct Gust {
        float y, x0, x1, curl;
    };
    const Gust gusts[] = {
        {0.38f, 0.2f, 0.62f, 0.075f}, {0.52f, 0.2f, 0.74f, 0.09f}, {0.66f, 0.28f, 0.58f, 0.06f}};
    const Color line = Hex(0xFFFFFF), edge = Hex(0x3F7BA6, 0.55f);
    // The first pass draws all gusts in the wider edge colour, the second all of them in white.
    // With one pass per gust, a later gust's edge could cover an earlier white line. The widths
    // 0.038 and 0.026 leave an outline of 0.006 on each side.
    for (int pass = 0; pass < 2; ++pass)
        for (const Gust& g : gusts) {
            const float w = pass == 0 ? 0.038f : 0.026f;
            const Color col = pass == 0 ? edge : line;
            const Vec2 c{g.x1, g.y - g.curl};
            // The lowest gust, at y 0.66, is the one that curls downwards; the other two curl up.
            // The threshold of 0.6 separates them, so moving a gust across it turns its curl over.
            const float flip = g.y > 0.6f ? -1.0f : 1.0f;
            const Vec2 cc = flip > 0 ? c : Vec2{g.x1, g.y + g.curl};
            r.Fill(Sdf::Capsule{{g.x0, g.y}, {g.x1, g.y}, w / 2}, col);
            // The curl starts where the line ends: at the bottom of its circle when the centre is
            // above the line, at the top when it is below. The sign of the sweep makes both cases
            // go on to the right first, so line and curl join without a kink, then turn about 261
            // degrees.
            r.Fill(Sdf::Arc{cc, g.curl, flip > 0 ? PI / 2 : -PI / 2, -1.45f * PI * flip, w / 2}, col);
        }
    // Drifting specks.
    r.Fill(Sdf::Circle{{0.78f, 0.66f}, 0.018f}, Hex(0xFFFFFF, 0.9f));
    r.Fill(Sdf::Circle{{0.7f, 0.73f}, 0.012f}, Hex(0xFFFFFF, 0.8f));
    PaintMedalSheen(r);
}

// A flame: a round base with tongues licking up, the middle one tallest and leaning.
using FlameShape = Sdf::Union<Sdf::RoundCone, Sdf::Union<Sdf::RoundCone, Sdf::RoundCone>>;
// All measures are multiples of r, so a flame scales as one piece; `lean` shifts the middle tip
// sideways in the same unit. For base (0.5, 0.63), r 0.15 and lean 0.3 the middle tip is centred
// at (0.545, 0.24). The side tongues rise 1.55 r and 1.35 r against 2.6 r.
FlameShape Flame(Vec2 base, float r, float lean) {
    return {{base, base + Vec2{lean * r, -r * 2.6f}, r, r * 0.06f},
            {{base + Vec2{-r * 0.35f, 0}, base + Vec2{-r * 0.95f, -r * 1.55f}, r * 0.62f, r * 0.05f},
             {base + Vec2{r * 0.35f, 0}, base + Vec2{r * 1.0f, -r * 1.35f}, r * 0.6f, r * 0.05f}}};
}

void PaintFire(Raster& r) {
    PaintMedal(r, {Hex(0xD9A441), Hex(0x6B1A0C), Hex(0x1E0604), Hex(0xFF7A1F)});
    const FlameShape outer = Flame({0.5f, 0.63f}, 0.15f, 0.3f);
    // The inner flame leans the opposite way, so its tongues do not simply repeat the outer
    // outline. Outer, middle and core are painted in that order, each smaller and brighter than
    // the one before.
    const FlameShape middle = Flame({0.5f, 0.66f}, 0.1f, -0.25f);
    const Sdf::RoundCone core{{0.5f, 0.7f}, {0.52f, 0.52f}, 0.06f, 0.01f};
    r.Glow(outer, Hex(0xFF5A12, 0.45f), 0.07f);
    r.Fill(Sdf::Grow<decltype(outer)>{outer, 0.005f},
           Paint::Linear{{0.5f, 0.22f}, {0.5f, 0.8f}, {{0, Hex(0xFF7A1A)}, {1, Hex(0xD42A0E)}}});
    r.Fill(middle, Paint::Linear{{0.5f, 0.35f}, {0.5f, 0.78f}, {{0, Hex(0xFFB21F)}, {1, Hex(0xFF6A12)}}});
    r.Fill(core, Paint::Linear{{0.5f, 0.5f}, {0.5f, 0.76f}, {{0, Hex(0xFFF6B0)}, {1, Hex(0xFFD23A)}}});
    r.Fill(Sdf::Circle{{0.66f, 0.4f}, 0.016f}, Hex(0xFFC04A, 0.9f));
    r.Fill(Sdf::Circle{{0.33f, 0.46f}, 0.012f}, Hex(0xFFC04A, 0.8f));
    PaintMedalSheen(r);
}

void PaintStone(Raster& r) {
    PaintMedal(r, {Hex(0xC8C2D8), Hex(0x3B2B5E), Hex(0x120A24), Hex(0xB98CFF)});
    // A cut gem whose facets carry the four elements' colours.
    const Vec2 top0{0.36f, 0.36f}, top1{0.64f, 0.36f}, left{0.24f, 0.47f}, right{0.76f, 0.47f},
        tip{0.5f, 0.8f};
    // The table's corners lie at the same height as the gem's left and right corners. Together
    // with the other points they divide the gem exactly into the six facets below, so moving one
    // point reshapes the outline and its facets alike.
    const Vec2 table0{0.42f, 0.47f}, table1{0.58f, 0.47f};
    const Sdf::Polygon gem({top0, top1, right, tip, left});
    r.Glow(gem, Hex(0xD9B8FF, 0.55f), 0.08f);
    // One cut face of the gem and its colour.
    struct Facet {
        std::vector<Vec2> pts;
        Color col;
    };
    const Facet facets[] = {
        {{top0, top1, table1, table0}, Hex(0xF2E8FF)}, {{top0, table0, left}, Hex(0x9EDB7A)},
        {{top1, right, table1}, Hex(0x7FC8FF)},        {{left, table0, tip}, Hex(0x5E9E44)},
        {{table0, table1, tip}, Hex(0xC7A6FF)},        {{table1, right, tip}, Hex(0xFF8A4A)},
    };
    // Each facet is grown by about a third of a pixel so that neighbours overlap slightly. With
    // exact edges, the antialiased borders would let the background show through as thin seams.
    for (const Facet& f : facets)
        r.Fill(Sdf::Grow<Sdf::Polygon>{Sdf::Polygon(f.pts), r.Px(0.35f)}, f.col);
    const float edge = r.AtLeastPx(0.005f, 0.5f);
    // The edges need a loop of their own after all the fills; otherwise the next facet's fill
    // would cover part of the edge it shares with its neighbour.
    for (const Facet& f : facets)
        r.Fill(Sdf::Stroke<Sdf::Polygon>{Sdf::Polygon(f.pts), edge}, Hex(0xFFFFFF, 0.55f));
    // The dark outline comes after the white facet edges, so it overrides them along the gem's
    // border.
    r.Fill(Sdf::Stroke<Sdf::Polygon>{gem, r.AtLeastPx(0.008f, 0.6f)}, Hex(0x2A1450, 0.9f));
    // A four-pointed glint at the crown.
    r.Fill(Sdf::Polygon::Star({0.4f, 0.37f}, 0.07f, 0.012f, 4, -PI / 2), Hex(0xFFFFFF));
    PaintMedalSheen(r);
}

void PaintFun(Raster& r) {
    PaintMedal(r, {Hex(0xFF7CC3), Hex(0x6A2BB8), Hex(0x2A0B57), Hex(0xFF7CE0)});
    // A winking face.
    const Vec2 c{0.5f, 0.52f};
    const Sdf::Circle head{c, 0.24f};
    r.SoftFill(Sdf::Circle{c + Vec2{0, 0.015f}, 0.24f}, Hex(0x000000, 0.4f), 0.015f);
    r.Fill(head, Paint::Radial{c + Vec2{-0.07f, -0.08f},
                               0.3f,
                               {{0, Hex(0xFFF2A0)}, {0.7f, Hex(0xFFCF2E)}, {1, Hex(0xE89A12)}}});
    const Color ink = Hex(0x4A2600);
    r.Fill(Sdf::Ellipse{{0.42f, 0.46f}, {0.028f, 0.045f}}, ink);
    // The winking eye runs from 1.1 PI to 1.9 PI, an arch over the top. The smile below uses the
    // opposite side, from 0.15 PI to 0.85 PI, symmetric about straight down.
    r.Fill(Sdf::Arc{{0.58f, 0.47f}, 0.035f, PI * 1.1f, PI * 0.8f, 0.014f}, ink);
    r.Fill(Sdf::Arc{c + Vec2{0, 0.01f}, 0.14f, 0.15f * PI, 0.7f * PI, 0.02f}, ink);
    r.Fill(Sdf::Circle{{0.36f, 0.57f}, 0.03f}, Hex(0xFF7A8A, 0.55f));
    r.Fill(Sdf::Circle{{0.64f, 0.57f}, 0.03f}, Hex(0xFF7A8A, 0.55f));
    // Confetti.
    const Color confetti[] = {Hex(0x7CF0FF), Hex(0xFFE46B), Hex(0xA7FF7A), Hex(0xFF9AD5)};
    const Vec2 spots[] = {{0.24f, 0.3f}, {0.76f, 0.32f}, {0.22f, 0.66f}, {0.78f, 0.7f}};
    // Colours and spots are paired by index, so both arrays must keep at least as many entries as
    // the loop counts. The angle grows by 0.9 rad per piece (0.6, 1.5, 2.4, 3.3) to make them look
    // scattered.
    for (int i = 0; i < 4; ++i)
        r.Fill(Sdf::RoundRect{spots[i], {0.03f, 0.012f}, 0.006f, 0.6f + i * 0.9f}, confetti[i]);
    PaintMedalSheen(r);
}

// ---- buttons, panels, faces ------------------------------------------------------------------

// A face's colours: gradient from top to bottom, the rim line and the glow of a lit face.
struct ButtonColours {
    Color top, bottom, edge, glow;
};

// A rounded face filling w x h user units (canvas by height: h = 1), leaving `margin` for the
// shadow or glow.
void PaintFace(Raster& r, float w, float margin, float radius, const ButtonColours& col, bool glow) {
    // The face sits a little above the middle to leave more room for the shadow. With margin 0.1
    // it spans y 0.08 to 0.88, leaving 0.12 below, where the shadow is shifted down by 0.035 and
    // blurred by 0.03.
    const Sdf::RoundRect face{{w / 2, 0.5f - margin * 0.2f}, {w / 2 - margin, 0.5f - margin}, radius};
    if (glow) r.Glow(face, col.glow.WithAlpha(0.5f), margin * 0.9f);
    r.SoftFill(Sdf::Translated<Sdf::RoundRect>{face, {0, margin * 0.35f}}, Hex(0x000000, 0.55f),
               margin * 0.3f);
    r.Fill(face, Paint::Linear{{0, margin}, {0, 1 - margin}, {{0, col.top}, {1, col.bottom}}});
    // Glassy top half and a lit rim.
    const Sdf::RoundRect sheen{
        {w / 2, 0.5f - margin * 0.2f - 0.2f}, {w / 2 - margin * 1.6f, 0.2f}, radius * 0.8f};
    // The sheen is 0.4 high with its lower edge on the face's middle line, y 0.48 for margin 0.1.
    // It is narrower than the face, and the intersection keeps its corners from spilling over the
    // rounded ones.
    r.Fill(Sdf::Intersect<Sdf::RoundRect, Sdf::RoundRect>{sheen, face},
           Paint::Linear{{0, margin}, {0, 0.5f}, {{0, Hex(0xFFFFFF, 0.28f)}, {1, Hex(0xFFFFFF, 0.04f)}}});
    // Light along the upper rim fades out by the middle and turns into shade towards the bottom,
    // which makes the flat gradient look raised.
    r.InnerGlow(
        face,
        Paint::Linear{{0, margin},
                      {0, 1 - margin},
                      {{0, Hex(0xFFFFFF, 0.4f)}, {0.5f, Hex(0xFFFFFF, 0)}, {1, Hex(0x000000, 0.35f)}}},
        0.06f);
    r.Fill(Sdf::Stroke<Sdf::RoundRect>{face, r.AtLeastPx(0.008f, 0.6f)}, col.edge);
}

}  // namespace

Pixmap DrawIcon(Icon icon, int sizePx) {
    // A size of zero or less gives an empty picture before any canvas is opened, so the painters
    // can rely on a positive pixel scale.
    if (sizePx <= 0) return Pixmap::Blank(0, 0);
    Raster r = Canvas(sizePx);
    PaintGlyph(r, icon, Color::White());
    return r.ToPixmap();
}

Pixmap DrawButton(int widthPx, int heightPx, bool highlighted) {
    // The valid side is kept and a negative one becomes zero: 120 x 0 stays 120 x 0, and -5 x 40
    // becomes 0 x 40. It also rules out a division by zero for the aspect below.
    if (widthPx <= 0 || heightPx <= 0) return Pixmap::Blank(std::max(widthPx, 0), std::max(heightPx, 0));
    Raster r = CanvasByHeight(widthPx, heightPx);
    // The width in units of the height: 300 x 100 gives 3. The cast keeps the fraction, which
    // integer division would drop.
    const float w = static_cast<float>(widthPx) / heightPx;
    const ButtonColours plain{Hex(0x3E5687), Hex(0x1E2B48), Hex(0x8FA9DA, 0.6f), Hex(0x6F8FD0)};
    const ButtonColours lit{Hex(0xFFC857), Hex(0xE0701A), Hex(0xFFF0C0, 0.8f), Hex(0xFFB347)};
    PaintFace(r, w, 0.1f, 0.28f, highlighted ? lit : plain, highlighted);
    return r.ToPixmap();
}

Pixmap DrawElementIcon(ElementTypes element, int sizePx) {
    if (sizePx <= 0) return Pixmap::Blank(0, 0);
    Raster r = Canvas(sizePx);
    // The medallion is part of each painter, so an element without a case here gets no medallion
    // either.
    switch (element) {
        case ElementTypes::EARTH:
            PaintEarth(r);
            break;
        case ElementTypes::WATER:
            PaintWater(r);
            break;
        case ElementTypes::AIR:
            PaintAir(r);
            break;
        case ElementTypes::FIRE:
            PaintFire(r);
            break;
        case ElementTypes::STONE:
            PaintStone(r);
            break;
        case ElementTypes::FUN:
            PaintFun(r);
            break;
    }
    return r.ToPixmap();
}

Pixmap DrawPointingHand(int sizePx) {
    if (sizePx <= 0) return Pixmap::Blank(0, 0);
    Raster r = Canvas(sizePx);
    // Built from rounded parts; an outline is drawn by growing the whole hand first.
    const Sdf::Capsule index{{0.5f, 0.1f}, {0.5f, 0.5f}, 0.075f};
    const Sdf::Capsule middle{{0.62f, 0.46f}, {0.62f, 0.56f}, 0.07f};
    const Sdf::Capsule ring{{0.73f, 0.5f}, {0.73f, 0.6f}, 0.065f};
    const Sdf::Capsule little{{0.82f, 0.56f}, {0.82f, 0.64f}, 0.055f};
    const Sdf::Capsule thumb{{0.3f, 0.56f}, {0.4f, 0.66f}, 0.07f};
    const Sdf::RoundRect palm{{0.62f, 0.7f}, {0.22f, 0.17f}, 0.12f};
    using Fingers = Sdf::Many<Sdf::Capsule>;
    const Fingers fingers{{index, middle, ring, little, thumb}};
    // Fingers and palm become one shape, so the shadow and the grown outline follow the outer
    // silhouette and draw no lines where the parts overlap.
    const Sdf::Union<Fingers, Sdf::RoundRect> hand{fingers, palm};
    r.SoftFill(Sdf::Translated<decltype(hand)>{hand, {0.02f, 0.03f}}, Hex(0x000000, 0.45f), 0.02f);
    r.Fill(Sdf::Grow<decltype(hand)>{hand, r.AtLeastPx(0.02f, 1.2f)}, Hex(0x1B2235));
    r.Fill(hand, Paint::Linear{{0.35f, 0.2f}, {0.8f, 0.85f}, {{0, Hex(0xFFFFFF)}, {1, Hex(0xD6DEEA)}}});
    // Creases between the folded fingers and the nail of the pointing one.
    const float crease = r.AtLeastPx(0.008f, 0.6f);
    // Each crease follows the lower round end of a folded finger, reusing that capsule's end point
    // and radius. Changing a finger moves its crease with it.
    for (const Sdf::Capsule& f : {middle, ring, little})
        r.Fill(Sdf::Arc{f.b, f.r, 0.1f * PI, 0.8f * PI, crease}, Hex(0x8E99AD, 0.8f));
    // This line separates the pointing finger from the next one; x 0.56 lies in the strip where
    // the two capsules overlap, 0.55 to 0.575.
    r.Fill(Sdf::Capsule{{0.56f, 0.5f}, {0.56f, 0.4f}, crease}, Hex(0x8E99AD, 0.8f));
    r.Fill(Sdf::Arc{{0.5f, 0.2f}, 0.045f, 0.15f * PI, 0.7f * PI, crease}, Hex(0xA7B1C3, 0.8f));
    return r.ToPixmap();
}

Pixmap DrawDifficultyBadge(Difficulty level, int widthPx, int heightPx) {
    if (widthPx <= 0 || heightPx <= 0) return Pixmap::Blank(std::max(widthPx, 0), std::max(heightPx, 0));
    Raster r = CanvasByHeight(widthPx, heightPx);
    const float w = static_cast<float>(widthPx) / heightPx;
    // Relies on the difficulty values counting up from zero. A value of 1 gives two filled pips
    // and, through the index below, the second colour set.
    const int pips = static_cast<int>(level) + 1;
    const ButtonColours cols[] = {
        {Hex(0x6BD66B), Hex(0x2A8A3A), Hex(0xD8FFD0, 0.7f), Hex(0x6BD66B)},
        {Hex(0xFFC650), Hex(0xD4800F), Hex(0xFFF0C8, 0.7f), Hex(0xFFC650)},
        {Hex(0xFF6B5B), Hex(0xB81F2A), Hex(0xFFD8D0, 0.7f), Hex(0xFF6B5B)},
    };
    // The clamp keeps the index inside the three colour sets; a value above 2 would take the last
    // set and fill all three pips.
    const ButtonColours& col = cols[std::clamp(pips - 1, 0, 2)];
    const float margin = 0.08f;
    PaintFace(r, w, margin, 0.5f, col, false);
    // Three pips on the left; the filled ones count the difficulty. The word goes beside them.
    for (int i = 0; i < 3; ++i) {
        // The pips stand at 0.4, 0.65 and 0.9 heights from the left, whatever the badge's width,
        // so the row ends at about one height. Their y repeats the raised centre that PaintFace
        // gives the face, and both must change together.
        const Vec2 c{0.4f + i * 0.25f, 0.5f - margin * 0.2f};
        const Sdf::Circle pip{c, 0.095f};
        if (i < pips) {
            r.Fill(pip, Hex(0xFFFFFF, 0.95f));
        } else {
            // An empty pip is a faint dark dot with a light ring, so the total of three stays
            // readable next to the filled ones.
            r.Fill(pip, Hex(0x000000, 0.25f));
            r.Fill(Sdf::Stroke<Sdf::Circle>{pip, r.AtLeastPx(0.012f, 0.6f)}, Hex(0xFFFFFF, 0.6f));
        }
    }
    return r.ToPixmap();
}

Pixmap DrawPanel(int widthPx, int heightPx) {
    if (widthPx <= 0 || heightPx <= 0) return Pixmap::Blank(std::max(widthPx, 0), std::max(heightPx, 0));
    // Units: pixels / the shorter side, so corners and margins keep their proportion.
    const float unit = static_cast<float>(std::min(widthPx, heightPx));
    Raster r(widthPx, heightPx);
    r.SetView(unit);
    const float w = widthPx / unit, h = heightPx / unit;
    const float margin = 0.05f;
    const Sdf::RoundRect panel{{w / 2, h / 2 - margin * 0.2f}, {w / 2 - margin, h / 2 - margin}, 0.09f};
    // The shadow is pushed down by 0.015 and blurred by 0.0175. The panel's lower edge stays 0.06
    // above the picture's edge, so the shadow has room to fade out.
    r.SoftFill(Sdf::Translated<Sdf::RoundRect>{panel, {0, margin * 0.3f}}, Hex(0x000000, 0.7f),
               margin * 0.35f);
    r.Fill(panel, Paint::Linear{
                      {0, margin}, {0, h - margin}, {{0, Hex(0x22304E, 0.97f)}, {1, Hex(0x111829, 0.97f)}}});
    // The rim light falls off to a trace within the top third of the gradient, so the panel looks
    // lit from above.
    r.InnerGlow(panel,
                Paint::Linear{{0, margin}, {0, h}, {{0, Hex(0xBFD2FF, 0.35f)}, {0.3f, Hex(0xBFD2FF, 0.04f)}}},
                0.05f);
    r.Fill(Sdf::Stroke<Sdf::RoundRect>{panel, r.AtLeastPx(0.005f, 0.75f)}, Hex(0x8DA6D6, 0.55f));
    // A fine inner line, like a bevelled frame.
    r.Fill(Sdf::Stroke<Sdf::Grow<Sdf::RoundRect>>{{panel, -0.025f}, r.AtLeastPx(0.0025f, 0.5f)},
           Hex(0x8DA6D6, 0.18f));
    return r.ToPixmap();
}

namespace {
// A round badge on the top right corner of a level button, clear of its number.
void PaintCornerBadge(Raster& r, Icon icon, Color top, Color bottom, Color rim, Color glyph) {
    const Vec2 c{0.8f, 0.2f};
    const float radius = 0.115f;
    r.SoftFill(Sdf::Circle{c + Vec2{0, 0.015f}, radius}, Hex(0x000000, 0.5f), 0.015f);
    r.Fill(Sdf::Circle{c, radius},
           Paint::Linear{c - Vec2{0, radius}, c + Vec2{0, radius}, {{0, top}, {1, bottom}}});
    r.Fill(Sdf::Stroke<Sdf::Circle>{{c, radius}, r.AtLeastPx(0.008f, 0.5f)}, rim);
    // Half of the glyph's size, 0.085, is taken off the badge's centre to get the square's top
    // left corner, (0.715, 0.115). The glyph's own middle then lands back on (0.8, 0.2).
    PaintGlyphAt(r, icon, glyph, c - Vec2{0.085f, 0.085f}, 0.17f);
}
}  // namespace

Pixmap DrawLevelButton(LevelStatus status, int sizePx) {
    if (sizePx <= 0) return Pixmap::Blank(0, 0);
    Raster r = Canvas(sizePx);
    const float margin = 0.09f;
    // The number is a label over the middle of every face; the status is a badge in its corner.
    switch (status) {
        // The current level is the one status with a lit glow, and it has no badge.
        case LevelStatus::CURRENT:
            PaintFace(r, 1, margin, 0.22f, {Hex(0x4FD3FF), Hex(0x1F63C8), Hex(0xD8F6FF, 0.9f), Hex(0x5FD8FF)},
                      true);
            break;
        case LevelStatus::COMPLETED:
            PaintFace(r, 1, margin, 0.22f, {Hex(0x5E7BB8), Hex(0x2A3A66), Hex(0xA9BEEA, 0.6f), Hex(0x6F8FD0)},
                      false);
            PaintCornerBadge(r, Icon::CHECK, Hex(0xFFE082), Hex(0xD98A0B), Hex(0x6B4200, 0.8f),
                             Hex(0x5A3600));
            break;
        // PaintFace reads the glow colour when its last argument is true, so the black given for
        // the locked and skipped faces has no effect.
        case LevelStatus::LOCKED:
            PaintFace(r, 1, margin, 0.22f,
                      {Hex(0x333A4A), Hex(0x1A1E28), Hex(0x6A7388, 0.45f), Hex(0x000000)}, false);
            PaintCornerBadge(r, Icon::LOCK, Hex(0x4A5368), Hex(0x232936), Hex(0x000000, 0.6f), Hex(0xB4BCCC));
            break;
        case LevelStatus::SKIPPED:
            PaintFace(r, 1, margin, 0.22f,
                      {Hex(0x8A6A3A), Hex(0x4A3418), Hex(0xE8C48A, 0.55f), Hex(0x000000)}, false);
            PaintCornerBadge(r, Icon::SKIP, Hex(0xFFE2B0), Hex(0xC99A52), Hex(0x4A3418, 0.8f), Hex(0x4A3418));
            break;
    }
    return r.ToPixmap();
}

Pixmap DrawMockingFace(int sizePx) {
    if (sizePx <= 0) return Pixmap::Blank(0, 0);
    Raster r = Canvas(sizePx);
    const Vec2 c{0.5f, 0.5f};
    const Sdf::Circle face{c, 0.44f};
    r.SoftFill(Sdf::Circle{c + Vec2{0, 0.025f}, 0.44f}, Hex(0x000000, 0.45f), 0.02f);
    // The gradient's centre is moved up and to the left, which places the light there and the
    // darkest tone at the lower right.
    r.Fill(face, Paint::Radial{c - Vec2{0.12f, 0.14f},
                               0.62f,
                               {{0, Hex(0xFFE98A)}, {0.7f, Hex(0xFFC23A)}, {1, Hex(0xE58A12)}}});
    r.Fill(Sdf::Stroke<Sdf::Circle>{face, r.AtLeastPx(0.01f, 0.8f)}, Hex(0x9A5A08, 0.8f));
    const Color ink = Hex(0x4A2A06);
    // One eye winks, the other rolls up; a wide grin with the tongue out.
    r.Fill(Sdf::Arc{{0.34f, 0.4f}, 0.07f, 3.14159f, 3.14159f, 0.022f}, ink);
    r.Fill(Sdf::Ellipse{{0.66f, 0.37f}, {0.055f, 0.075f}}, Hex(0xFFFFFF));
    // The pupil sits above the centre of the white, y 0.33 against 0.37, and this offset is what
    // makes the eye roll up.
    r.Fill(Sdf::Circle{{0.67f, 0.33f}, 0.03f}, ink);
    r.Fill(Sdf::Capsule{{0.56f, 0.24f}, {0.76f, 0.27f}, 0.016f}, ink);
    // The grin runs from 0.35 to 2.79 rad, about PI - 0.35, so it is symmetric around straight
    // down. Its lowest point is at y 0.76.
    r.Fill(Sdf::Arc{c + Vec2{0, 0.02f}, 0.24f, 0.35f, 2.44f, 0.026f}, ink);
    // The tongue starts on the mouth's line and is painted after it, so it covers the line there
    // and seems to hang out over it.
    r.Fill(Sdf::RoundCone{{0.56f, 0.74f}, {0.6f, 0.84f}, 0.07f, 0.06f}, Hex(0xFF5A7A));
    r.Fill(Sdf::Capsule{{0.57f, 0.75f}, {0.59f, 0.83f}, 0.006f}, Hex(0xB8203C, 0.7f));
    return r.ToPixmap();
}

Pixmap DrawGlowOrb(int sizePx) {
    if (sizePx <= 0) return Pixmap::Blank(0, 0);
    Raster r = Canvas(sizePx);
    const Vec2 c{0.5f, 0.5f};
    // All stops are white and differ just in opacity, so a tint colours the whole orb evenly.
    // Opacity reaches zero at radius 0.5, the edge of the picture, so no rim shows where the
    // circle ends.
    r.Fill(Sdf::Circle{c, 0.5f}, Paint::Radial{c,
                                               0.5f,
                                               {{0, Hex(0xFFFFFF, 1)},
                                                {0.18f, Hex(0xFFFFFF, 0.95f)},
                                                {0.32f, Hex(0xFFFFFF, 0.55f)},
                                                {0.55f, Hex(0xFFFFFF, 0.2f)},
                                                {1, Hex(0xFFFFFF, 0)}}});
    // Faint rays crossing the core.
    r.Fill(Sdf::Polygon::Star(c, 0.42f, 0.03f, 4, 0), Hex(0xFFFFFF, 0.35f), 1, Raster::Blend::OVER);
    return r.ToPixmap();
}

Pixmap DrawOutline(int widthPx, int heightPx) {
    if (widthPx <= 0 || heightPx <= 0) return Pixmap::Blank(std::max(widthPx, 0), std::max(heightPx, 0));
    Raster r = CanvasByHeight(widthPx, heightPx);
    const float w = static_cast<float>(widthPx) / heightPx;
    // The frame's line runs 0.06 inside the picture on all four sides, which leaves room for the
    // outer part of the stroke.
    const Sdf::RoundRect edge{{w / 2, 0.5f}, {w / 2 - 0.06f, 0.44f}, 0.2f};
    // The floor of 1.5 px takes over below a height of about 43 px, where 0.035 units would be
    // thinner than that.
    r.Fill(Sdf::Stroke<Sdf::RoundRect>{edge, r.AtLeastPx(0.035f, 1.5f)}, Hex(0xFFFFFF));
    return r.ToPixmap();
}

Pixmap DrawFocusFrame(int widthPx, int heightPx) {
    if (widthPx <= 0 || heightPx <= 0) return Pixmap::Blank(std::max(widthPx, 0), std::max(heightPx, 0));
    Raster r = CanvasByHeight(widthPx, heightPx);
    const float w = static_cast<float>(widthPx) / heightPx;
    const float margin = 0.08f;
    const Sdf::RoundRect edge{{w / 2, 0.5f}, {w / 2 - margin, 0.5f - margin}, 0.26f};
    // The band, not the filled rectangle, is the shape that glows, so the light follows the line
    // and the middle is left for the button underneath.
    const Sdf::Stroke<Sdf::RoundRect> band{edge, r.AtLeastPx(0.022f, 1.2f)};
    // The glow goes down first so that the crisp line lies on top of it. Its reach is tied to the
    // margin, so a wider margin also gives a wider glow.
    r.Glow(band, Hex(0xFFD24A, 0.55f), margin * 0.9f);
    r.Fill(band, Hex(0xFFE9A8));
    return r.ToPixmap();
}
