/*
 * Draws the board's sprites from signed-distance shapes filled with flat colours, gradients or
 * per-pixel shaders. A public Draw function checks its size, sets up a canvas whose user unit is
 * one cell (or the picture's height for strips), runs the painting code and converts the raster to
 * a pixmap. Painting goes back to front, so the order of calls is part of the picture: shadows
 * first, bodies next, glows, outlines and highlights last. The y axis points down, so angles grow
 * clockwise on screen. No state is kept between calls.
 */
#include "content/art/BoardArt.h"

#include <cmath>

#include "content/art/ArtKit.h"
#include "content/art/MarbleStyle.h"
#include "core/Constants.h"
#include "rules/MirrorKinds.h"
#include "rules/RunRules.h"

using namespace ArtKit;

namespace {

constexpr float PI = RASTER_PI;

// ---- board and slots -------------------------------------------------------------------------

// A recessed slot filling the unit cell at `origin` (user units of the canvas, 1 = one cell).
void PaintSlot(Raster& r, Vec2 origin) {
    // The half extent of 0.4 makes the hole span 0.1 to 0.9 of its cell, so neighbouring slots
    // stay 0.2 apart.
    const Vec2 c = origin + Vec2{0.5f, 0.5f};
    const Sdf::RoundRect hole{c, {0.4f, 0.4f}, 0.2f};
    // A faint lip catching the light from above, just outside the bottom edge.
    r.Fill(Sdf::RoundRect{c + Vec2{0, 0.025f}, {0.41f, 0.41f}, 0.21f}, Hex(0x6E86B0, 0.22f));
    // Covers most of the lip painted just before. The lip's lower edge lies 0.435 below the centre
    // and the hole's 0.4, so a sliver of 0.035 stays visible there, while the lip's top edge is
    // hidden.
    r.Fill(hole,
           Paint::Linear{c - Vec2{0, 0.4f}, c + Vec2{0, 0.4f}, {{0, Hex(0x03060C)}, {1, Hex(0x0F1726)}}});
    // Shadow thrown by the top wall into the recess.
    r.InnerGlow(
        hole,
        Paint::Linear{
            c - Vec2{0, 0.4f}, c + Vec2{0, 0.4f}, {{0, Hex(0x000000, 0.9f)}, {0.7f, Hex(0x000000, 0)}}},
        0.14f);
    // The dimple a marble rests in: darker at the top where the lip shades it, lit at the bottom.
    const Sdf::Circle seat{c, 0.26f};
    // The gradient's centre sits 0.07 below the seat's. The seat's top is thus 0.33 away, past the
    // 0.3 radius and fully dark, while its bottom is 0.19 away and stays lighter.
    r.Fill(seat, Paint::Radial{c + Vec2{0, 0.07f}, 0.3f, {{0, Hex(0x0E1626)}, {1, Hex(0x05080F)}}});
    // The rim light is clear down to 40% of the height and strongest at the bottom. The pixel
    // floor keeps it visible on small sprites: 0.04 of a 20 px cell would be just 0.8 px.
    r.InnerGlow(
        seat,
        Paint::Linear{
            c - Vec2{0, 0.26f}, c + Vec2{0, 0.26f}, {{0.4f, Hex(0x7F97C2, 0)}, {1, Hex(0x7F97C2, 0.3f)}}},
        r.AtLeastPx(0.04f, 1.2f));
}

// A capped corner plate: flat, with a screw head, and no slot.
void PaintCorner(Raster& r, Vec2 origin) {
    const Vec2 c = origin + Vec2{0.5f, 0.5f};
    // Spans 0.14 to 0.86 of the cell, a little smaller than a slot, and has a tighter corner
    // radius.
    const Sdf::RoundRect plate{c, {0.36f, 0.36f}, 0.16f};
    r.Fill(plate,
           Paint::Linear{
               c - Vec2{0.3f, 0.36f}, c + Vec2{0.3f, 0.36f}, {{0, Hex(0x2A3650)}, {1, Hex(0x151D2D)}}});
    r.InnerGlow(plate, Hex(0x8CA4CC, 0.22f), 0.05f);
    const Sdf::Circle screw{c, 0.1f};
    r.Fill(screw,
           Paint::Linear{
               c - Vec2{0.07f, 0.1f}, c + Vec2{0.07f, 0.1f}, {{0, Hex(0x7E8DA8)}, {1, Hex(0x2C3548)}}});
    // The groove of the screw runs from lower left to upper right. Its half length of 0.085 plus
    // the 0.014 radius stays just within the head's radius of 0.1.
    r.Fill(Sdf::Capsule{c - Vec2{0.06f, -0.06f}, c + Vec2{0.06f, -0.06f}, r.AtLeastPx(0.014f, 0.5f)},
           Hex(0x0B0F18, 0.8f));
}

// Needs a view of ten units across. It also serves as the callback of BoardBands, so it must take
// everything from the raster it is given and paint the same on each call, or the bands would not
// join up.
void PaintBoard(Raster& r) {
    // Units: one cell. The ring band, then the raised inner field on it.
    const Sdf::RoundRect outer{{5, 5}, {5, 5}, 0.42f};
    r.Fill(outer, Paint::Linear{{0, 0}, {0, 10}, {{0, Hex(0x182238)}, {1, Hex(0x0E1524)}}});
    r.InnerGlow(outer, Hex(0x7D95C0, 0.35f), 0.05f);
    r.InnerGlow(outer, Hex(0x000000, 0.5f), 0.3f);

    // Rows count from the top here, while the board index counts them from the bottom. The ring
    // and its corners look the same upside down, so no conversion is needed.
    for (int col = 0; col < 10; ++col)
        for (int row = 0; row < 10; ++row) {
            // Cells off the ring get nothing here; the field panel painted afterwards covers them.
            if (!RunRules::IsOnRing({col, row})) continue;
            if (RunRules::IsCorner({col, row}))
                PaintCorner(r, {static_cast<float>(col), static_cast<float>(row)});
            else
                PaintSlot(r, {static_cast<float>(col), static_cast<float>(row)});
        }

    // Reaches from 0.98 to 9.02, so it overlaps the ring cells by 0.02 and hides the seam. Slots
    // begin 0.1 inside their cells, which leaves 0.08 between a slot and the panel.
    const Sdf::RoundRect field{{5, 5}, {4.02f, 4.02f}, 0.16f};
    Shadow(r, field, {0, 0.06f}, 0.12f, Hex(0x000000, 0.7f));
    r.Fill(field, Paint::Radial{{5, 4.2f}, 6.2f, {{0, Hex(0x23345A)}, {1, Hex(0x121A2E)}}});
    // A faint checker makes single cells easy to count without loud lines.
    for (int col = 1; col < 9; ++col)
        for (int row = 1; row < 9; ++row)
            if ((col + row) % 2 == 0)
                r.Fill(Sdf::RoundRect{{col + 0.5f, row + 0.5f}, {0.5f, 0.5f}, 0}, Hex(0xFFFFFF, 0.025f), 1,
                       Raster::Blend::ATOP);
    // This is the full line width; the capsules below take a radius, hence the halving there.
    const float line = r.AtLeastPx(0.018f, 0.8f);
    // Seven lines each way separate eight cells. The edges at 1 and 9 need none because the
    // panel's own frame marks them, and the lines stop at 1.08 and 8.92 to stay clear of it.
    for (int i = 2; i <= 8; ++i) {
        const float v = static_cast<float>(i);
        r.Fill(Sdf::Capsule{{v, 1.08f}, {v, 8.92f}, line * 0.5f}, Hex(0x9CB6E0, 0.12f));
        r.Fill(Sdf::Capsule{{1.08f, v}, {8.92f, v}, line * 0.5f}, Hex(0x9CB6E0, 0.12f));
    }
    // Tiny studs where grid lines cross.
    for (int i = 2; i <= 8; ++i)
        for (int k = 2; k <= 8; ++k)
            r.Fill(Sdf::Circle{{static_cast<float>(i), static_cast<float>(k)}, r.AtLeastPx(0.035f, 0.9f)},
                   Hex(0xB8CCEE, 0.22f));
    // Bevel: lit top edge, dark lower edge, and a thin bright frame.
    r.InnerGlow(
        field,
        Paint::Linear{{0, 1},
                      {0, 9},
                      {{0, Hex(0xA9C2EE, 0.45f)}, {0.5f, Hex(0xA9C2EE, 0.08f)}, {1, Hex(0x000000, 0.4f)}}},
        0.12f);
    // Drawn last so that neither the bevel nor the grid dulls the frame. The second value of a
    // stroke is half its width.
    r.Fill(Sdf::Stroke<Sdf::RoundRect>{field, r.AtLeastPx(0.014f, 0.6f)}, Hex(0x7F9CCB, 0.55f));
}

// ---- marble ----------------------------------------------------------------------------------

constexpr float MARBLE_RADIUS = 0.42f;

// Builds the ball in layers: shadow, shaded glass, symbol, reflections, rim. The reflections come
// after the symbol so that it seems to lie inside the glass rather than on it.
void PaintMarble(Raster& r, const MarbleStyle& st) {
    // Slightly above the middle, to leave room below for the shadow. The ball ends at 0.91 and the
    // shadow at about 0.93 before its blur.
    const Vec2 c{0.5f, 0.49f};
    const float R = MARBLE_RADIUS;
    const Sdf::Circle body{c, R};
    // Smaller than the ball and moved down by 0.035, so it shows below the ball by about 0.018
    // plus the blur and stays hidden at the top.
    Shadow(r, Sdf::Circle{c + Vec2{0.0f, 0.035f}, R * 0.96f}, {0, 0}, 0.025f, Hex(0x000000, 0.55f));

    // Light from the upper left; the glass gathers it again at the lower right.
    const float lx = -0.48f, ly = -0.62f, lz = 0.62f;
    // Shades each point as a sphere seen from the front. The vector (qx, qy, z) is the surface
    // normal and (lx, ly, lz) is very nearly of unit length, so their dot product is the cosine of
    // the light's angle. At the centre it is 0.62, which Smooth turns into about 87% base colour.
    r.Fill(body, [&](Vec2 p) {
        const float qx = (p.x - c.x) / R, qy = (p.y - c.y) / R;
        // Clamped because a sample on the antialiased edge can lie just outside the circle, where
        // the square root would give NaN.
        const float z = std::sqrt(std::max(0.0f, 1 - qx * qx - qy * qy));
        const float diffuse = std::max(0.0f, qx * lx + qy * ly + z * lz);
        Color col = Mix(st.dark, st.base, Smooth(0.0f, 0.8f, diffuse));
        // The fifth power keeps this highlight to the side facing the light: full diffuse adds 45%
        // of the light shade, while the 0.62 at the centre adds about 4%.
        col = Mix(col, st.light, std::pow(diffuse, 5.0f) * 0.45f);
        // A round glow centred at (0.3, 0.42) of the radius, opposite the light. It mixes in half
        // of the light shade at its centre and about 11% at a distance of 0.5.
        const float gx = qx - 0.3f, gy = qy - 0.42f;
        col = Mix(col, st.light, std::exp(-(gx * gx + gy * gy) * 6.0f) * 0.5f);
        // Darkens towards the silhouette. With z = 0.6, at 80% of the radius, the weight is about
        // 0.045; at the very edge, where z is 0, it is 0.7.
        col = Mix(col, Shade(st.dark, 0.55f), std::pow(1 - z, 3.0f) * 0.7f);
        return col;
    });

    const MarbleSymbol sym = st.symbol;
    const Sdf::Any mark = SymbolShape(sym, c + Vec2{0, 0.01f}, R * 0.46f);
    // A pale ball needs a dark symbol to be readable. On the others the symbol is nearly white and
    // first gets a faint dark halo that separates it from the highlights.
    if (st.isLightColour) {
        r.Fill(mark, Shade(st.dark, 0.85f), 0.85f);
    } else {
        r.Glow(mark, Hex(0x000000, 0.22f), r.AtLeastPx(0.03f, 1.5f));
        r.Fill(mark, Mix(st.light, Hex(0xFFFFFF), 0.6f), 0.92f);
    }

    // Soft window reflection, a crisp glint, and light bounced back in at the lower rim.
    r.SoftFill(Sdf::Ellipse{c + Vec2{-0.15f, -0.18f}, {0.16f, 0.095f}, -PI / 4}, Hex(0xFFFFFF, 0.6f), 0.022f,
               1, Raster::Blend::ATOP);
    r.SoftFill(Sdf::Ellipse{c + Vec2{-0.175f, -0.2f}, {0.075f, 0.04f}, -PI / 4}, Hex(0xFFFFFF, 0.95f), 0.008f,
               1, Raster::Blend::ATOP);
    // Runs from 36 to 99 degrees, which with y pointing down is from the lower right to just past
    // the bottom.
    r.SoftFill(Sdf::Arc{c, R * 0.84f, 0.2f * PI, 0.35f * PI, 0.012f}, Mix(st.light, Hex(0xFFFFFF), 0.3f),
               0.015f, 0.35f, Raster::Blend::ATOP);
    r.Fill(Sdf::Stroke<Sdf::Circle>{body, r.AtLeastPx(0.008f, 0.5f)}, Shade(st.dark, 0.5f), 0.6f);
}

// ---- nest ------------------------------------------------------------------------------------

void PaintNest(Raster& r, const MarbleStyle& st) {
    const Vec2 c{0.5f, 0.5f};
    // A stroke of half width 0.065 around radius 0.385, so the band covers 0.32 to 0.45. The cup,
    // the notches and the gradient below are sized to these limits and must change with them.
    const Sdf::Stroke<Sdf::Circle> ring{{c, 0.385f}, 0.065f};
    Shadow(r, Sdf::Circle{c, 0.44f}, {0, 0}, 0.025f, Hex(0x000000, 0.6f));
    r.Fill(ring, Paint::Linear{c - Vec2{0, 0.45f},
                               c + Vec2{0, 0.45f},
                               {{0, st.light}, {0.35f, st.base}, {1, Shade(st.dark, 0.9f)}}});
    // Rounded profile of the ring: bright crest, darker flanks.
    r.Fill(Sdf::Stroke<Sdf::Circle>{{c, 0.392f}, r.AtLeastPx(0.012f, 0.6f)},
           Mix(st.light, Hex(0xFFFFFF), 0.4f), 0.55f);
    r.InnerGlow(ring, Shade(st.dark, 0.6f), 0.03f, 0.6f);
    Sdf::Many<Sdf::Capsule> notches;
    // Eight notches 45 degrees apart, starting at 22.5 so that none lies on an axis. They run from
    // 0.345 to 0.425, inside the band, and leave both of its edges unbroken.
    for (int i = 0; i < 8; ++i) {
        const float a = 2 * PI * i / 8 + PI / 8;
        const Vec2 d{std::cos(a), std::sin(a)};
        notches.parts.push_back({c + d * 0.345f, c + d * 0.425f, r.AtLeastPx(0.012f, 0.55f)});
    }
    r.Fill(notches, Shade(st.dark, 0.7f), 0.75f, Raster::Blend::ATOP);

    // Just under the ring's inner radius of 0.32, so the cup does not paint over the band.
    const Sdf::Circle cup{c, 0.318f};
    r.Fill(cup, Paint::Radial{
                    c + Vec2{0, 0.05f}, 0.33f, {{0, Shade(st.dark, 0.75f)}, {1, Shade(st.dark, 0.25f)}}});
    // Two glows share the cup's edge. This dark one fades out by 60% of the height, and the
    // coloured one after it starts at 50%, so the top looks shaded and the bottom lit by the ring.
    r.InnerGlow(
        cup,
        Paint::Linear{
            c - Vec2{0, 0.32f}, c + Vec2{0, 0.32f}, {{0, Hex(0x000000, 0.85f)}, {0.6f, Hex(0x000000, 0)}}},
        0.09f);
    // The clear end uses the base colour at zero alpha rather than clear black, so the fade keeps
    // its hue.
    r.InnerGlow(cup,
                Paint::Linear{c - Vec2{0, 0.32f},
                              c + Vec2{0, 0.32f},
                              {{0.5f, st.base.WithAlpha(0)}, {1, st.base.WithAlpha(0.6f)}}},
                0.05f);

    const Sdf::Any mark = SymbolShape(st.symbol, c, 0.175f);
    r.Glow(mark, st.base.WithAlpha(0.55f), 0.06f);
    r.Fill(mark, Mix(st.base, st.light, 0.35f));
    r.InnerGlow(mark, Shade(st.dark, 0.8f), r.AtLeastPx(0.02f, 1.0f), 0.5f);
}

// ---- mirrors ---------------------------------------------------------------------------------

// The mirror bar along the cell's top-left to bottom-right diagonal.
const Vec2 BAR_A{0.11f, 0.11f};
// The bar's widest half width, 0.085, added to these ends still leaves a margin of 0.025 to the
// cell's border.
const Vec2 BAR_B{0.89f, 0.89f};
const Vec2 BAR_N{0.70710678f, -0.70710678f};  // unit normal of the bar, towards the upper right
const Vec2 CENTRE{0.5f, 0.5f};

// Bright polished metal: banded across the bar like a chrome tube.
Paint::Linear Chrome(float halfWidth, Color tint) {
    // The gradient runs across the bar, from its upper right edge to its lower left one, so the
    // bands follow its length. The half width must match that of the bar being filled, or the
    // bands would not line up with its edges.
    const Vec2 from = CENTRE + BAR_N * halfWidth, to = CENTRE - BAR_N * halfWidth;
    return {from,
            to,
            {{0, Mix(Hex(0x5D6675), tint, 0.3f)},
             {0.22f, Mix(Hex(0xF4F8FF), tint, 0.1f)},
             {0.42f, Mix(Hex(0xC4CCD8), tint, 0.2f)},
             {0.62f, Mix(Hex(0x7D8796), tint, 0.3f)},
             {0.86f, Mix(Hex(0xA9B2BF), tint, 0.25f)},
             {1, Mix(Hex(0x3C4350), tint, 0.3f)}}};
}

// Shared body of the static, rotating and moving mirrors. Their extra parts that lie on the bar
// have to be painted after this call, since it fills the whole bar.
void PaintBar(Raster& r, float halfWidth, Color tint) {
    const Sdf::Capsule bar{BAR_A, BAR_B, halfWidth};
    Shadow(r, bar, {0, 0}, 0.022f, Hex(0x000000, 0.65f));
    r.Fill(bar, Chrome(halfWidth, tint));
    r.Fill(Sdf::Stroke<Sdf::Capsule>{bar, r.AtLeastPx(0.008f, 0.5f)}, Hex(0x1A1F28, 0.85f));
}

void PaintMirrorStatic(Raster& r) {
    PaintBar(r, 0.085f, Hex(0xFFFFFF));
    // Mounting studs at both ends: bolted down, it never moves.
    for (Vec2 e : {BAR_A + Vec2{0.035f, 0.035f}, BAR_B - Vec2{0.035f, 0.035f}}) {
        // Centred 0.145 from the cell's sides in both axes, with a radius well below the bar's
        // half width, so each stud sits wholly on the metal.
        const Sdf::Circle stud{e, 0.038f};
        r.Fill(stud,
               Paint::Linear{
                   e - Vec2{0.03f, 0.03f}, e + Vec2{0.03f, 0.03f}, {{0, Hex(0xB0B8C6)}, {1, Hex(0x39404C)}}});
        r.Fill(Sdf::Stroke<Sdf::Circle>{stud, r.AtLeastPx(0.006f, 0.45f)}, Hex(0x161A22, 0.8f));
    }
}

// Curved arrow around `c` from angle `start` over `sweep`, head at the end.
void PaintCurvedArrow(Raster& r, Vec2 c, float radius, float start, float sweep, float halfWidth, Color col,
                      Color edge) {
    // A positive sweep turns clockwise on screen and a negative one anticlockwise; the sign in dir
    // also turns the head to face the way of travel.
    const float end = start + sweep;
    const float dir = sweep > 0 ? 1.0f : -1.0f;
    const Vec2 tip = c + Vec2{std::cos(end), std::sin(end)} * radius;
    const Vec2 tangent = Vec2{-std::sin(end), std::cos(end)} * dir;
    const Vec2 out{std::cos(end), std::sin(end)};
    const float head = halfWidth * 2.6f;
    // A triangle whose base straddles the arc at the end angle and whose tip lies 1.3 head lengths
    // further on. The drawn arrow is therefore a little longer than the sweep.
    const Sdf::Polygon arrowHead({tip + tangent * head * 1.3f, tip + out * head, tip - out * head});
    // The shaft stops 0.12 radians short of the head's base. Multiplying by dir shortens it for
    // either direction: 1.24 becomes 1.12, and -1.24 becomes -1.12.
    const Sdf::Union<Sdf::Arc, Sdf::Polygon> arrow{Sdf::Arc{c, radius, start, sweep - dir * 0.12f, halfWidth},
                                                   arrowHead};
    // Shaft and head are grown as one shape and painted first, so the dark edge runs round the
    // whole arrow without a line where the two meet.
    r.Fill(Sdf::Grow<decltype(arrow)>{arrow, r.AtLeastPx(0.012f, 0.7f)}, edge);
    r.Fill(arrow, col);
}

void PaintMirrorRotate(Raster& r) {
    const Color gold = Hex(0xFFC247), goldDark = Hex(0x7A4A00);
    const float arcR = 0.3f;
    const float hw = r.AtLeastPx(0.028f, 1.0f);
    // Arrows in the two free quadrants, both turning the same way round the pivot.
    PaintCurvedArrow(r, CENTRE, arcR, -PI / 4 - 0.62f, 1.24f, hw, gold, Hex(0x1A1206, 0.85f));
    // Starts half a turn after the first arrow. Each sweep of 1.24 radians, about 71 degrees, is
    // centred on the diagonal that crosses the bar, which keeps the arrows clear of it.
    PaintCurvedArrow(r, CENTRE, arcR, 3 * PI / 4 - 0.62f, 1.24f, hw, gold, Hex(0x1A1206, 0.85f));
    PaintBar(r, 0.072f, Hex(0xFFF1D0));
    // Wider than this mirror's bar (0.1 against 0.072), so the pivot stands out on both sides.
    const Sdf::Circle hub{CENTRE, 0.1f};
    Shadow(r, hub, {0, 0}, 0.018f, Hex(0x000000, 0.6f));
    r.Fill(hub, Paint::Linear{CENTRE - Vec2{0.07f, 0.1f},
                              CENTRE + Vec2{0.07f, 0.1f},
                              {{0, Hex(0xFFE7A3)}, {0.5f, gold}, {1, goldDark}}});
    r.Fill(Sdf::Stroke<Sdf::Circle>{hub, r.AtLeastPx(0.008f, 0.5f)}, Hex(0x2A1A00, 0.9f));
    const Sdf::Circle axle{CENTRE, 0.035f};
    r.Fill(axle, Paint::Linear{CENTRE + Vec2{0, -0.035f},
                               CENTRE + Vec2{0, 0.035f},
                               {{0, Hex(0x2A1A00)}, {1, Hex(0x8C5A10)}}});
}

// Cuts its own bar instead of calling PaintBar, because shadow, fill and outline must all follow
// the broken shape.
void PaintMirrorTerminate(Raster& r) {
    const float hw = 0.085f;
    const Vec2 u{0.70710678f, 0.70710678f};
    const Sdf::Capsule bar{BAR_A, BAR_B, hw};
    // Two jagged cracks split the glass into three shards.
    auto crackAt = [&](float t, float jag) {
        // The point on the bar's axis where the crack crosses, with t running from 0 at BAR_A to 1
        // at BAR_B.
        const Vec2 m = BAR_A + (BAR_B - BAR_A) * t;
        const float g = 0.014f;
        std::vector<Vec2> pts;
        pts.reserve(10);
        // Offsets across the bar in half widths. They go past 1 at both ends so that the crack
        // cuts right through the edges.
        const float steps[] = {1.5f, 0.6f, -0.2f, -0.9f, -1.5f};
        // Goes down one side of the crack and, in the next loop, back up the other, which gives a
        // closed outline that does not cross itself. The sides are shifted by plus and minus g
        // along the bar, so the gap measures 0.028 that way.
        for (int k = 0; k < 5; ++k)
            pts.push_back(m + BAR_N * (hw * steps[k]) + u * ((k % 2 ? jag : -jag) + g));
        for (int k = 4; k >= 0; --k)
            pts.push_back(m + BAR_N * (hw * steps[k]) + u * ((k % 2 ? jag : -jag) - g));
        return Sdf::Polygon(std::move(pts));
    };
    using Cracks = Sdf::Union<Sdf::Polygon, Sdf::Polygon>;
    // The opposite signs of the jag make the two zigzags mirror each other, so the middle shard is
    // not a plain copy of the gap between equal cuts.
    const Sdf::Subtract<Sdf::Capsule, Cracks> shards{bar,
                                                     Cracks{crackAt(0.3f, 0.025f), crackAt(0.7f, -0.025f)}};
    Shadow(r, shards, {0, 0}, 0.022f, Hex(0x000000, 0.55f));
    const Vec2 from = CENTRE + BAR_N * hw, to = CENTRE - BAR_N * hw;
    r.Fill(shards, Paint::Linear{from,
                                 to,
                                 {{0, Hex(0xFFE3DC, 0.95f)},
                                  {0.3f, Hex(0xFF9C8A, 0.8f)},
                                  {0.7f, Hex(0xD9483A, 0.72f)},
                                  {1, Hex(0xFFB8A8, 0.9f)}}});
    // Outlines the cut shape, so the edges along the cracks are drawn as well as the bar's border.
    r.Fill(Sdf::Stroke<decltype(shards)>{shards, r.AtLeastPx(0.008f, 0.55f)}, Hex(0x4A0C08, 0.9f));
    // A star of splinters where it was struck, in the middle shard.
    const float line = r.AtLeastPx(0.007f, 0.5f);
    Sdf::Many<Sdf::Capsule> splinters;
    for (int k = 0; k < 6; ++k) {
        // Six rays 60 degrees apart, long and short in turn. The extra 0.35 turns them off the
        // bar's own direction, and the long reach of 0.16 stays inside the middle shard, which
        // extends at least 0.18 along the bar.
        const float a = PI / 4 + 0.35f + k * PI / 3;
        splinters.parts.push_back(
            {CENTRE, CENTRE + Vec2{std::cos(a), std::sin(a)} * (k % 2 ? 0.1f : 0.16f), line});
    }
    // Clipping to a bar of 78% width keeps the rays that point sideways from running over the
    // outline.
    r.Fill(Sdf::Intersect<Sdf::Many<Sdf::Capsule>, Sdf::Capsule>{splinters,
                                                                 Sdf::Capsule{BAR_A, BAR_B, hw * 0.78f}},
           Hex(0xFFFFFF, 0.95f));
    r.Fill(Sdf::Circle{CENTRE, r.AtLeastPx(0.016f, 0.7f)}, Hex(0xFFFFFF));
    // Glints on the upper edge of the outer shards.
    r.Fill(Sdf::Capsule{BAR_A + u * 0.04f + BAR_N * (hw * 0.45f), BAR_A + u * 0.16f + BAR_N * (hw * 0.45f),
                        line},
           Hex(0xFFFFFF, 0.85f));
    r.Fill(Sdf::Capsule{BAR_B - u * 0.16f + BAR_N * (hw * 0.45f), BAR_B - u * 0.06f + BAR_N * (hw * 0.45f),
                        line},
           Hex(0xFFFFFF, 0.7f));
}

void PaintMirrorMove(Raster& r) {
    const float hw = 0.085f;
    PaintBar(r, hw, Hex(0x9FE7D0));
    // Tread cleats across the bar, like a track that rolls it along.
    const Vec2 u{0.70710678f, 0.70710678f};
    Sdf::Many<Sdf::Capsule> cleats;
    for (int i = 0; i < 9; ++i) {
        // Positions along the bar from -0.3 to 0.3. The three at -0.075, 0 and 0.075 are skipped
        // because the badge covers them; the next, at 0.15, lies just beyond the badge's rounded
        // corner at about 0.134.
        const float t = -0.3f + 0.075f * i;
        if (std::fabs(t) < 0.11f) continue;
        const Vec2 m = CENTRE + u * t;
        cleats.parts.push_back(
            {m + BAR_N * (hw * 0.62f), m - BAR_N * (hw * 0.62f), r.AtLeastPx(0.011f, 0.55f)});
    }
    r.Fill(cleats, Hex(0x173A33, 0.7f), 1, Raster::Blend::ATOP);
    // A badge with four arrows: it slides whichever way it is pushed.
    const Color teal = Hex(0x2ED3A5), tealDark = Hex(0x0B4F3E);
    const Sdf::RoundRect badge{CENTRE, {0.105f, 0.105f}, 0.035f};
    Shadow(r, badge, {0, 0}, 0.018f, Hex(0x000000, 0.6f));
    r.Fill(badge, Paint::Linear{CENTRE - Vec2{0, 0.1f},
                                CENTRE + Vec2{0, 0.1f},
                                {{0, Hex(0x8FF5D6)}, {0.5f, teal}, {1, tealDark}}});
    r.Fill(Sdf::Stroke<Sdf::RoundRect>{badge, r.AtLeastPx(0.008f, 0.5f)}, Hex(0x06251D, 0.9f));
    Sdf::Many<Sdf::Polygon> heads;
    for (int k = 0; k < 4; ++k) {
        const float a = PI / 2 * k;
        // d points right, down, left and up in turn, and s is at right angles to it, so one
        // triangle formula serves all four heads. The tips reach 0.085, inside the badge's 0.105.
        const Vec2 d{std::cos(a), std::sin(a)}, s{-d.y, d.x};
        heads.parts.push_back(Sdf::Polygon(
            {CENTRE + d * 0.085f, CENTRE + d * 0.035f + s * 0.042f, CENTRE + d * 0.035f - s * 0.042f}));
    }
    r.Fill(heads, Hex(0x06251D, 0.95f));
    r.Fill(Sdf::Circle{CENTRE, r.AtLeastPx(0.018f, 0.8f)}, Hex(0x06251D, 0.95f));
}

// Stripes across the bar's length: negative inside a dash.
struct Dashes {
    // Both are lengths along the bar in cell units: the repeat distance and the filled part of it.
    float period = 0.1f;
    float dash = 0.06f;
    float Distance(Vec2 p) const {
        // Projects the point onto the bar's direction, giving its distance from BAR_A. Points
        // across from each other get the same value, so both long sides of the outline break at
        // the same places.
        const float t = Sdf::Dot(p - BAR_A, Vec2{0.70710678f, 0.70710678f});
        // Subtracting the floor keeps the fraction within 0 to 1 even for points before BAR_A,
        // where t is negative.
        const float f = t / period - std::floor(t / period);
        // The dash is centred in its period. With a period of 0.085 and a dash of 0.05, the middle
        // gives -0.025 (inside) and the ends 0.0175 (in the gap).
        return (std::fabs(f - 0.5f) * period) - dash * 0.5f;
    }
    // The stripes have no end of their own, so the box is the whole cell, which contains the bar
    // they are intersected with.
    Box Bounds() const { return {0, 0, 1, 1}; }
};

void PaintMirrorTransparent(Raster& r) {
    const float hw = 0.085f;
    const Sdf::Capsule bar{BAR_A, BAR_B, hw};
    const Color ghost = Hex(0xCFE6FF);
    r.Glow(bar, ghost.WithAlpha(0.08f), 0.06f);
    // A fill of one tenth opacity lets the cell behind show through; the dashed outline carries
    // the shape.
    r.Fill(bar, ghost.WithAlpha(0.1f));
    const float line = r.AtLeastPx(0.011f, 0.65f);
    const Sdf::Intersect<Sdf::Stroke<Sdf::Capsule>, Dashes> outline{{bar, line}, Dashes{0.085f, 0.05f}};
    r.Fill(outline, ghost.WithAlpha(0.9f));
}

// The picture of each mirror kind, keyed by its code (rules/MirrorKinds.h); a kind of the table missing
// here is named by MirrorKindsWithoutArt and refused at start-up.
struct MirrorArt {
    int kind;
    void (*paint)(Raster&);
};
// Order does not matter, since lookup compares codes, but with a repeated code the first entry
// would win. A new painter must draw orientation 0 in a unit cell.
const MirrorArt MIRROR_ART[] = {
    {ItemConstants::MIRROR_STATIC, PaintMirrorStatic},
    {ItemConstants::MIRROR_ROTATE, PaintMirrorRotate},
    {ItemConstants::MIRROR_TERMINATE, PaintMirrorTerminate},
    {ItemConstants::MIRROR_MOVE, PaintMirrorMove},
    {ItemConstants::MIRROR_TRANSPARENT, PaintMirrorTransparent},
};

// The result points into the static table, so it stays valid and must not be freed. It is null for
// a kind without an entry, which callers have to check.
const MirrorArt* FindMirrorArt(int kind) {
    for (const MirrorArt& art : MIRROR_ART)
        if (art.kind == kind) return &art;
    return nullptr;
}

// ---- wall, worm hole, small pieces -----------------------------------------------------------

void PaintWall(Raster& r) {
    const Sdf::RoundRect block{{0.5f, 0.5f}, {0.46f, 0.46f}, 0.08f};
    Shadow(r, block, {0, 0.02f}, 0.02f, Hex(0x000000, 0.6f));
    r.Fill(block, Hex(0x1E1A17));  // mortar
    // Three courses of bricks, the middle one offset by half a brick.
    const float gap = r.AtLeastPx(0.035f, 1.3f);
    const float top = 0.06f, bottom = 0.94f, left = 0.06f, right = 0.94f;
    const float rowH = (bottom - top) / 3;
    // A fixed start makes the wall come out the same on each call.
    uint32_t seed = 7;
    for (int row = 0; row < 3; ++row) {
        const float y0 = top + row * rowH, y1 = y0 + rowH;
        // The joints of the outer rows, at 0.28 and 0.72, do not line up with the middle row's at
        // 0.5. The rows hold three, two and three bricks.
        const std::vector<float> cuts =
            row == 1 ? std::vector<float>{left, 0.5f, right} : std::vector<float>{left, 0.28f, 0.72f, right};
        for (size_t k = 0; k + 1 < cuts.size(); ++k) {
            const float x0 = cuts[k], x1 = cuts[k + 1];
            const Vec2 c{(x0 + x1) / 2, (y0 + y1) / 2};
            // Each brick gives up half the gap on every side, so the mortar between two bricks is
            // one gap wide. The first brick is 0.22 - 0.035 = 0.185 wide when the pixel floor does
            // not apply.
            const Sdf::RoundRect brick{c, {(x1 - x0 - gap) / 2, (y1 - y0 - gap) / 2}, 0.035f};
            // One brightness per brick. The noise is sampled 3.1 further along for each: 21.7 for
            // the first, then 24.8.
            const float tone = 0.85f + 0.3f * ValueNoise::At({static_cast<float>(seed) * 3.1f, 0.5f}, 11);
            ++seed;
            // The grain is sampled in cell coordinates, not from the brick's own corner, so the
            // bricks show different parts of one texture. Where the finer noise exceeds 0.82, a
            // speck is darkened to 82%.
            r.Fill(brick, [&, tone](Vec2 p) {
                const float n = ValueNoise::Fractal(p * 14.0f, 3, 5);
                const float speck = ValueNoise::At(p * 46.0f, 9);
                Color col = Mix(Hex(0x5F5750), Hex(0x8D847A), n);
                col = Shade(col, tone * (speck > 0.82f ? 0.82f : 1.0f));
                return col;
            });
            // Chiselled bevel: light from the top left.
            r.InnerGlow(brick,
                        Paint::Linear{c - Vec2{0.12f, 0.1f},
                                      c + Vec2{0.12f, 0.1f},
                                      {{0, Hex(0xE8DDCF, 0.55f)},
                                       {0.45f, Hex(0xE8DDCF, 0)},
                                       {0.55f, Hex(0x000000, 0)},
                                       {1, Hex(0x000000, 0.55f)}}},
                        0.035f);
        }
    }
    r.InnerGlow(block, Hex(0x000000, 0.5f), 0.04f);
    // A hairline crack across one brick.
    const float crack = r.AtLeastPx(0.006f, 0.45f);
    // Two segments that meet at (0.68, 0.47), both within the right-hand brick of the middle row.
    r.Fill(Sdf::Capsule{{0.62f, 0.4f}, {0.68f, 0.47f}, crack}, Hex(0x221C18, 0.8f));
    r.Fill(Sdf::Capsule{{0.68f, 0.47f}, {0.66f, 0.56f}, crack}, Hex(0x221C18, 0.8f));
}

void PaintWormHole(Raster& r, int variant) {
    const Vec2 c{0.5f, 0.5f};
    const float R = 0.43f;
    // Negating the angle mirrors the arms. Variants other than 1 get the default direction.
    const float spin = variant == 1 ? -1.0f : 1.0f;
    r.Glow(Sdf::Circle{c, R * 0.9f}, Hex(0x8A3DFF, 0.35f), 0.07f);
    r.Fill(Sdf::Circle{c, R}, [&](Vec2 p) {
        const Vec2 d = p - c;
        const float rr = d.Length() / R;
        // The angle jumps by a full turn at the left side. Its factor in the sine below is the
        // whole number 3, so the arms still join there, and the 0.06 added inside the logarithm
        // keeps it finite at the centre.
        const float a = std::atan2(d.y, d.x);
        // Three arms winding inwards along a logarithmic spiral.
        const float arms = 0.5f + 0.5f * std::sin(3 * a * spin + 5.5f * std::log(rr + 0.06f));
        // The power thins the arms: a mid value of 0.5 drops to about 0.22, while the crests stay
        // at 1.
        const float band = std::pow(arms, 2.2f);
        // Zero within 8% of the radius and one beyond 75%. It also scales the arms below, so they
        // die away into the throat.
        const float depth = Smooth(0.08f, 0.75f, rr);
        Color col = Mix(Hex(0x05010D), Hex(0x3A1470), depth);
        col = Mix(col, Mix(Hex(0xD58CFF), Hex(0x6FE3FF), 1 - rr), band * depth * (1 - rr * 0.55f));
        // Fades the outer 18% of the disc, down to 15% opacity at the rim.
        const float edge = Smooth(0.82f, 1.0f, rr);
        return col.WithAlpha(1 - edge * 0.85f);
    });
    // The bright lip of the throat and the dark centre.
    r.Fill(Sdf::Stroke<Sdf::Circle>{{c, 0.1f}, r.AtLeastPx(0.014f, 0.6f)}, Hex(0xE9C8FF, 0.8f));
    // Comes after the spiral and the lip so that the black also softens the lip's inner side.
    r.Glow(Sdf::Circle{c, 0.085f}, Hex(0x000000, 0.95f), 0.03f);
    r.Fill(Sdf::Stroke<Sdf::Circle>{{c, R * 0.98f}, r.AtLeastPx(0.01f, 0.55f)}, Hex(0xB77BFF, 0.55f));
}

void PaintSpark(Raster& r) {
    const Vec2 c{0.5f, 0.5f};
    r.Glow(Sdf::Circle{c, 0.04f}, Hex(0xFFFFFF, 0.6f), 0.32f);
    const Sdf::Polygon star = Sdf::Polygon::Star(c, 0.42f, 0.075f, 4, -PI / 2);
    r.Glow(star, Hex(0xFFFFFF, 0.5f), 0.05f);
    r.Fill(star, Hex(0xFFFFFF));
    // Turned by 45 degrees against the large star, so its short points fill the spaces between the
    // long ones.
    const Sdf::Polygon small = Sdf::Polygon::Star(c, 0.2f, 0.05f, 4, -PI / 4);
    r.Fill(small, Hex(0xFFFFFF, 0.8f));
    r.Fill(Sdf::Circle{c, 0.06f}, Hex(0xFFFFFF));
}

// The flag names the side of the board the marker is for, not the way its ticks point: true puts
// them on the left and right of the frame, false on the top and bottom.
void PaintMarker(Raster& r, bool vertical) {
    const Vec2 c{0.5f, 0.5f};
    const Sdf::RoundRect frame{c, {0.44f, 0.44f}, 0.12f};
    const float hw = r.AtLeastPx(0.032f, 1.1f);
    const Sdf::Stroke<Sdf::RoundRect> band{frame, hw};
    r.Glow(band, Hex(0xFFFFFF, 0.35f), 0.05f);
    r.Fill(band, Hex(0xFFFFFF));
    // Ticks on the two sides a marble set here passes through.
    Sdf::Many<Sdf::Polygon> ticks;
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 d = vertical ? Vec2{side, 0} : Vec2{0, side};
        const Vec2 s{-d.y, d.x};
        const Vec2 base = c + d * 0.44f;
        // The base sits on the frame and the tip 0.33 from the centre, so both ticks point
        // inwards.
        ticks.parts.push_back(Sdf::Polygon({base - d * 0.11f, base + s * 0.08f, base - s * 0.08f}));
    }
    r.Fill(ticks, Hex(0xFFFFFF));
}

Pixmap Empty(int w, int h) {
    return Pixmap::Blank(w, h);
}

}  // namespace

Pixmap DrawBoard(int sizePx) {
    if (sizePx <= 0) return Empty(0, 0);
    Raster r = Canvas(sizePx, 10);
    PaintBoard(r);
    return r.ToPixmap();
}

BandedPicture BoardBands(int sizePx) {
    // A 940 px board takes a tenth of a second or more on a phone: bands of a few milliseconds each.
    const int size = std::max(sizePx, 0);
    // The scale must equal the one Canvas sets for DrawBoard, or the two pictures would differ:
    // 940 px gives 94 px per cell. The inner maximum keeps it above zero for an empty picture.
    return {size, size, static_cast<float>(std::max(size, 1)) / 10, 32, PaintBoard};
}

Pixmap DrawSlot(int sizePx) {
    if (sizePx <= 0) return Empty(0, 0);
    Raster r = Canvas(sizePx);
    PaintSlot(r, {0, 0});
    return r.ToPixmap();
}

Pixmap DrawMarble(int colourCode, int sizePx) {
    if (sizePx <= 0) return Empty(0, 0);
    Raster r = Canvas(sizePx);
    PaintMarble(r, MarbleStyle::For(colourCode));
    return r.ToPixmap();
}

Pixmap DrawNest(int colourCode, int sizePx) {
    if (sizePx <= 0) return Empty(0, 0);
    Raster r = Canvas(sizePx);
    PaintNest(r, MarbleStyle::For(colourCode));
    return r.ToPixmap();
}

Pixmap DrawMirror(int kind, int sizePx) {
    if (sizePx <= 0) return Empty(0, 0);
    const MirrorArt* art = FindMirrorArt(kind);
    // A kind without art gives a 0 x 0 picture even for a valid size, so callers cannot count on
    // the size they asked for.
    if (!art) return Empty(0, 0);
    Raster r = Canvas(sizePx);
    art->paint(r);
    return r.ToPixmap();
}

// Uses the same lookup as DrawMirror, so a code listed here is one for which that function returns
// an empty picture. It checks one way: an entry of MIRROR_ART whose code is not in the table goes
// unreported.
std::vector<int> MirrorKindsWithoutArt() {
    std::vector<int> missing;
    for (const MirrorKind& kind : MIRROR_KINDS)
        if (!FindMirrorArt(kind.code)) missing.push_back(kind.code);
    return missing;
}

Pixmap DrawWall(int sizePx) {
    if (sizePx <= 0) return Empty(0, 0);
    Raster r = Canvas(sizePx);
    PaintWall(r);
    return r.ToPixmap();
}

Pixmap DrawWormHole(int sizePx, int variant) {
    if (sizePx <= 0) return Empty(0, 0);
    Raster r = Canvas(sizePx);
    PaintWormHole(r, variant);
    return r.ToPixmap();
}

Pixmap DrawSpark(int sizePx) {
    if (sizePx <= 0) return Empty(0, 0);
    Raster r = Canvas(sizePx);
    PaintSpark(r);
    return r.ToPixmap();
}

Pixmap DrawQueueLabel(int widthPx, int heightPx) {
    // With one side at zero or below, the other keeps its requested length and negative values
    // become 0.
    if (widthPx <= 0 || heightPx <= 0) return Empty(std::max(widthPx, 0), std::max(heightPx, 0));
    Raster r = CanvasByHeight(widthPx, heightPx);
    // The picture's width in user units, its height being 1: 120 x 40 px gives 3. The cast comes
    // first to avoid an integer division.
    const float w = static_cast<float>(widthPx) / heightPx;
    // Pulled in by 0.75 px so that the outline, which reaches 0.5 px outwards, is not cut off at
    // the picture's border.
    const Sdf::RoundRect pill{{w / 2, 0.5f}, {w / 2 - r.Px(0.75f), 0.5f - r.Px(0.75f)}, 0.5f};
    r.Fill(pill, Paint::Linear{{0, 0}, {0, 1}, {{0, Hex(0x1B2438, 0.92f)}, {1, Hex(0x070A12, 0.92f)}}});
    r.InnerGlow(pill,
                Paint::Linear{{0, 0}, {0, 1}, {{0, Hex(0xFFFFFF, 0.35f)}, {0.5f, Hex(0xFFFFFF, 0.06f)}}},
                r.AtLeastPx(0.08f, 1.2f));
    r.Fill(Sdf::Stroke<Sdf::RoundRect>{pill, r.Px(0.5f)}, Hex(0x9FB4DA, 0.45f));
    return r.ToPixmap();
}

Pixmap DrawMarkerV(int sizePx) {
    if (sizePx <= 0) return Empty(0, 0);
    Raster r = Canvas(sizePx);
    PaintMarker(r, true);
    return r.ToPixmap();
}

Pixmap DrawMarkerH(int sizePx) {
    if (sizePx <= 0) return Empty(0, 0);
    Raster r = Canvas(sizePx);
    PaintMarker(r, false);
    return r.ToPixmap();
}

Pixmap DrawKeyFocus(int sizePx) {
    if (sizePx <= 0) return Empty(0, 0);
    Raster r = Canvas(sizePx);
    // On a square 1.4 cells wide the radius of 0.4 is 0.56 of a cell. The ring's inner edge is at
    // about 0.52, against 0.42 for a marble at rest.
    const Sdf::Stroke<Sdf::Circle> ring{{{0.5f, 0.5f}, 0.4f}, r.AtLeastPx(0.026f, 1.2f)};
    r.Glow(ring, Hex(0xFFD24A, 0.55f), 0.07f);
    r.Fill(ring, Hex(0xFFE9A8));
    r.Fill(Sdf::Stroke<Sdf::Circle>{{{0.5f, 0.5f}, 0.4f}, r.AtLeastPx(0.008f, 0.5f)}, Hex(0xFFFFFF, 0.9f));
    return r.ToPixmap();
}

Pixmap DrawFailRing(int sizePx) {
    if (sizePx <= 0) return Empty(0, 0);
    Raster r = Canvas(sizePx);
    const Sdf::Stroke<Sdf::Circle> ring{{{0.5f, 0.5f}, 0.4f}, r.AtLeastPx(0.045f, 1.2f)};
    r.Glow(ring, Hex(0xFFFFFF, 0.55f), 0.07f);
    r.Fill(ring, Color::White());
    return r.ToPixmap();
}

Pixmap DrawTraceBar(int widthPx, int heightPx) {
    if (widthPx <= 0 || heightPx <= 0) return Empty(std::max(widthPx, 0), std::max(heightPx, 0));
    Raster r = CanvasByHeight(widthPx, heightPx);
    const float w = static_cast<float>(widthPx) / heightPx;
    // The ends lie half a height in from each side: 120 x 20 px gives 0.5 to 5.5. In a picture
    // narrower than it is high, the maximum makes both ends coincide instead of changing places.
    // The half pixel off the radius leaves room for smooth edges.
    r.Fill(Sdf::Capsule{{0.5f, 0.5f}, {std::max(0.5f, w - 0.5f), 0.5f}, 0.5f - r.Px(0.5f)}, Color::White());
    return r.ToPixmap();
}
