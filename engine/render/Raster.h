#pragma once
// A small anti-aliased vector rasteriser for pictures drawn by code.
//
// Shapes are signed distance fields (negative inside) in user units; a Raster maps user units to
// pixels by one uniform scale and an offset, so a picture is described once and drawn crisply at any
// pixel size. Coverage comes from the distance at each pixel centre, a one-pixel linear ramp across
// the edge, comparable to 4x4 supersampling on edges (lines thinner than a pixel come out a little
// bold, which keeps them visible). Paints give a straight-alpha colour for a user point. The canvas
// keeps premultiplied float RGBA and composites in float.
//
// Coordinates: x to the right, y downwards (image rows), origin at the picture's top-left corner.
// Angles are in radians; positive angles turn clockwise on screen because y points down.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <type_traits>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Pixmap.h"

inline constexpr float RASTER_PI = 3.14159265358979f;

// Axis-aligned bounds in user units; an empty box has x1 < x0.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    Box Grown(float d) const { return {x0 - d, y0 - d, x1 + d, y1 + d}; }
    static Box Around(Vec2 c, float r) { return {c.x - r, c.y - r, c.x + r, c.y + r}; }
    static Box Hull(Box a, Box b) {
        return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
    }
    static Box Overlap(Box a, Box b) {
        return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
    }
};

namespace Sdf {

inline float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
inline Vec2 Turn(Vec2 p, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// A disc of radius r about c.
struct Circle {
    Vec2 c;
    float r = 0;
    float Distance(Vec2 p) const { return (p - c).Length() - r; }
    Box Bounds() const { return Box::Around(c, r); }
};

// An ellipse with half-axes `radii`, turned by `angle` about its centre (distance is approximate away
// from the edge, exact enough on it for coverage).
struct Ellipse {
    Vec2 c;
    Vec2 radii;
    float angle = 0;
    float Distance(Vec2 p) const;
    Box Bounds() const { return Box::Around(c, std::max(radii.x, radii.y)); }
};

// A rectangle of half-size `half` with corners rounded by `radius`, turned by `angle` about its centre.
struct RoundRect {
    Vec2 c;
    Vec2 half;
    float radius = 0;
    float angle = 0;
    float Distance(Vec2 p) const;
    Box Bounds() const;
};

// A thick line from a to b with round caps; r is half the thickness.
struct Capsule {
    Vec2 a, b;
    float r = 0;
    float Distance(Vec2 p) const;
    Box Bounds() const { return Box::Hull(Box::Around(a, r), Box::Around(b, r)); }
};

// A cone with round ends: a circle of radius ra at a joined by tangent lines to one of radius rb at b
// (teardrops, flames, tapered strokes).
struct RoundCone {
    Vec2 a, b;
    float ra = 0, rb = 0;
    float Distance(Vec2 p) const;
    Box Bounds() const { return Box::Hull(Box::Around(a, ra), Box::Around(b, rb)); }
};

// A stroked circular arc with round caps: centre, radius, start angle, signed sweep, half thickness.
struct Arc {
    Vec2 c;
    float r = 0;
    float start = 0;
    float sweep = 0;
    float halfWidth = 0;
    float Distance(Vec2 p) const;
    Box Bounds() const { return Box::Around(c, r + halfWidth); }
    Vec2 End() const { return c + Vec2{std::cos(start + sweep), std::sin(start + sweep)} * r; }
};

// A simple polygon, convex or concave, in either winding; inside by the even-odd rule.
class Polygon {
public:
    Polygon() = default;
    explicit Polygon(std::vector<Vec2> points);
    float Distance(Vec2 p) const;
    Box Bounds() const { return box; }
    const std::vector<Vec2>& Points() const { return points; }

    static Polygon Regular(Vec2 c, float r, int sides, float angle);
    // A star of `tips` points alternating between the outer and inner radius.
    static Polygon Star(Vec2 c, float outer, float inner, int tips, float angle);

private:
    std::vector<Vec2> points;
    Box box;
};

// The band of width 2 x halfWidth centred on a shape's edge (a stroke, a ring).
template <class S>
struct Stroke {
    S s;
    float halfWidth = 0;
    float Distance(Vec2 p) const { return std::fabs(s.Distance(p)) - halfWidth; }
    Box Bounds() const { return s.Bounds().Grown(halfWidth); }
};

// A shape grown outwards by `by` (negative shrinks), which also rounds its corners.
template <class S>
struct Grow {
    S s;
    float by = 0;
    float Distance(Vec2 p) const { return s.Distance(p) - by; }
    Box Bounds() const { return s.Bounds().Grown(std::max(by, 0.0f)); }
};

template <class A, class B>
struct Union {
    A a;
    B b;
    float Distance(Vec2 p) const { return std::min(a.Distance(p), b.Distance(p)); }
    Box Bounds() const { return Box::Hull(a.Bounds(), b.Bounds()); }
};

template <class A, class B>
struct Intersect {
    A a;
    B b;
    float Distance(Vec2 p) const { return std::max(a.Distance(p), b.Distance(p)); }
    Box Bounds() const { return Box::Overlap(a.Bounds(), b.Bounds()); }
};

// A with B cut away.
template <class A, class B>
struct Subtract {
    A a;
    B b;
    float Distance(Vec2 p) const { return std::max(a.Distance(p), -b.Distance(p)); }
    Box Bounds() const { return a.Bounds(); }
};

// A shape turned by `angle` about `pivot`.
template <class S>
struct Rotated {
    S s;
    Vec2 pivot;
    float angle = 0;
    float Distance(Vec2 p) const { return s.Distance(Turn(p - pivot, -angle) + pivot); }
    Box Bounds() const;
};

// A shape moved by `by`.
template <class S>
struct Translated {
    S s;
    Vec2 by;
    float Distance(Vec2 p) const { return s.Distance(p - by); }
    Box Bounds() const {
        const Box b = s.Bounds();
        return {b.x0 + by.x, b.y0 + by.y, b.x1 + by.x, b.y1 + by.y};
    }
};

// A shape mirrored left to right about the vertical line x = axis.
template <class S>
struct MirroredX {
    S s;
    float axis = 0;
    float Distance(Vec2 p) const { return s.Distance({2 * axis - p.x, p.y}); }
    Box Bounds() const {
        const Box b = s.Bounds();
        return {2 * axis - b.x1, b.y0, 2 * axis - b.x0, b.y1};
    }
};

// The union of any number of shapes of one type (dashes, rivets, rays).
template <class S>
struct Many {
    std::vector<S> parts;
    float Distance(Vec2 p) const {
        float d = 1e9f;
        for (const S& s : parts)
            d = std::min(d, s.Distance(p));
        return d;
    }
    Box Bounds() const {
        if (parts.empty()) return {0, 0, -1, -1};
        Box b = parts.front().Bounds();
        for (const S& s : parts)
            b = Box::Hull(b, s.Bounds());
        return b;
    }
};

// Any shape behind one type, for building shapes in loops; slower than the typed combinators.
struct Any {
    std::function<float(Vec2)> distance;
    Box box;
    template <class S>
    static Any Of(S s) {
        const Box b = s.Bounds();
        return Any{[s = std::move(s)](Vec2 p) { return s.Distance(p); }, b};
    }
    float Distance(Vec2 p) const { return distance(p); }
    Box Bounds() const { return box; }
};

template <class S>
Box Rotated<S>::Bounds() const {
    const Box b = s.Bounds();
    Box out{1e9f, 1e9f, -1e9f, -1e9f};
    for (Vec2 corner : {Vec2{b.x0, b.y0}, Vec2{b.x1, b.y0}, Vec2{b.x0, b.y1}, Vec2{b.x1, b.y1}}) {
        const Vec2 q = Turn(corner - pivot, angle) + pivot;
        out = Box::Hull(out, {q.x, q.y, q.x, q.y});
    }
    return out;
}

inline float RoundRect::Distance(Vec2 p) const {
    Vec2 q = angle != 0 ? Turn(p - c, -angle) : p - c;
    const float r = std::min({radius, half.x, half.y});
    q = {std::fabs(q.x) - half.x + r, std::fabs(q.y) - half.y + r};
    const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - r;
}

inline float Capsule::Distance(Vec2 p) const {
    const Vec2 pa = p - a, ba = b - a;
    const float len2 = Dot(ba, ba);
    const float h = len2 > 0 ? std::clamp(Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return (pa - ba * h).Length() - r;
}

}  // namespace Sdf

// One colour of a gradient at position `at` (0..1 along it).
struct ColorStop {
    float at = 0;
    Color color;
};

// A colour ramp sampled into a table; blends in premultiplied space so fades to transparent keep
// their hue.
class Gradient {
public:
    Gradient() = default;
    Gradient(std::initializer_list<ColorStop> stops);
    explicit Gradient(const std::vector<ColorStop>& stops);
    Color At(float t) const {
        const float f = std::clamp(t, 0.0f, 1.0f) * (LUT_SIZE - 1);
        const int i = std::min(static_cast<int>(f), LUT_SIZE - 2);
        return Lerp(lut[i], lut[i + 1], f - i);
    }

private:
    static constexpr int LUT_SIZE = 256;
    std::array<Color, LUT_SIZE> lut{};
};

namespace Paint {

// Colour changes along the line from `from` to `to`; constant beyond its ends.
struct Linear {
    Vec2 from, to;
    Gradient ramp;
    Color operator()(Vec2 p) const {
        const Vec2 d = to - from;
        const float len2 = Sdf::Dot(d, d);
        return ramp.At(len2 > 0 ? Sdf::Dot(p - from, d) / len2 : 0);
    }
};

// Colour changes with the distance from `centre`, reaching the last stop at `radius`; `stretch`
// scales the x and y distances to make the rings elliptical.
struct Radial {
    Vec2 centre;
    float radius = 1;
    Gradient ramp;
    Vec2 stretch{1, 1};
    Color operator()(Vec2 p) const {
        const Vec2 d = p - centre;
        return ramp.At(Vec2{d.x / stretch.x, d.y / stretch.y}.Length() / radius);
    }
};

// Colour changes with the angle around `centre`, one turn from `start` covering the ramp once.
struct Conic {
    Vec2 centre;
    float start = 0;
    Gradient ramp;
    Color operator()(Vec2 p) const {
        float a = std::atan2(p.y - centre.y, p.x - centre.x) - start;
        a = std::fmod(a, 2 * RASTER_PI);
        if (a < 0) a += 2 * RASTER_PI;
        return ramp.At(a / (2 * RASTER_PI));
    }
};

}  // namespace Paint

// Smooth deterministic noise in 0..1 for textures (stone, grain); one unit is one lattice cell.
namespace ValueNoise {
float At(Vec2 p, uint32_t seed);
// Octaves of value noise, each at twice the frequency and half the weight of the one before.
float Fractal(Vec2 p, int octaves, uint32_t seed);
}  // namespace ValueNoise

// A float canvas of premultiplied RGBA pixels, transparent when created.
class Raster {
public:
    // How a painted colour meets what is already there (Porter-Duff and two arithmetic modes).
    enum class Blend {
        OVER,      // the usual: source over destination
        ADD,       // light added to light, for glows
        ERASE,     // destination out: removes coverage
        ATOP,      // paints only where the destination already is, keeping its alpha
        MASK,      // destination in: keeps the destination only where the source covers
        MULTIPLY,  // darkens the destination by the source colour, keeping its alpha
    };

    Raster(int widthPx, int heightPx);

    int Width() const { return width; }
    int Height() const { return height; }

    // User units to pixels: pixel = user x scale + offsetPx.
    void SetView(float scale, Vec2 offsetPx = {});
    float Scale() const { return scale; }
    Vec2 Offset() const { return offset; }
    // An empty canvas of the same size and view, for shadows and masked layers.
    Raster BlankLike() const;
    // The user length that spans `pixels` pixels, for strokes that must stay visible when small.
    float Px(float pixels) const { return pixels / scale; }
    float AtLeastPx(float units, float pixels) const { return std::max(units, Px(pixels)); }

    // Paints the inside of `shape`; `paint` is a Color or any callable Color(Vec2 userPoint).
    template <class S, class P>
    void Fill(const S& shape, const P& paint, float opacity = 1, Blend blend = Blend::OVER) {
        Cover(shape, paint, 0, opacity, blend, [](float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); });
    }

    // Paints the shape and a soft halo around it that fades out over `reach` user units.
    template <class S, class P>
    void Glow(const S& shape, const P& paint, float reach, float opacity = 1, Blend blend = Blend::OVER) {
        const float reachPx = std::max(reach * scale, 1.0f);
        Cover(shape, paint, reach, opacity, blend, [reachPx](float d) {
            if (d <= 0) return 1.0f;
            const float f = std::max(0.0f, 1.0f - d / reachPx);
            return f * f * f;
        });
    }

    // Paints a band just inside the shape's edge that fades towards the inside over `reach` user
    // units: inner shadows, rims, bevels.
    template <class S, class P>
    void InnerGlow(const S& shape, const P& paint, float reach, float opacity = 1,
                   Blend blend = Blend::OVER) {
        const float reachPx = std::max(reach * scale, 1.0f);
        Cover(
            shape, paint, 0, opacity, blend,
            [reachPx](float d) {
                const float edge = std::clamp(0.5f - d, 0.0f, 1.0f);
                const float f = std::max(0.0f, 1.0f + std::min(d, 0.0f) / reachPx);
                return edge * f * f;
            },
            reachPx / scale);
    }

    // Paints the shape with its edge blurred by a Gaussian of `sigma` user units, computed from the
    // distance (exact for straight edges, close for gentle curves): soft shadows without a blur pass.
    template <class S, class P>
    void SoftFill(const S& shape, const P& paint, float sigma, float opacity = 1, Blend blend = Blend::OVER) {
        const float sigmaPx = std::max(sigma * scale, 0.5f);
        const float k = 1.0f / (sigmaPx * 1.41421356f);
        Cover(shape, paint, sigma * 3, opacity, blend, [k](float d) {
            const float t = d * k;
            return t < -2.2f ? 1.0f : t > 2.2f ? 0.0f : 0.5f * std::erfc(t);
        });
    }

    // The general form: `profile` turns a signed pixel distance into coverage 0..1; `reach` (user
    // units) is how far outside the shape, and `depth` how far inside it, the profile may be above 0.
    template <class S, class P, class Profile>
    void Cover(const S& shape, const P& paint, float reach, float opacity, Blend blend, Profile profile,
               float depth = 1e9f);

    // A Gaussian-like blur (three box passes) of about `sigmaPx` pixels; the outside is transparent.
    void Blur(float sigmaPx);
    // Lays another canvas of the same scale over this one, shifted by whole pixels.
    void Composite(const Raster& layer, float opacity = 1, Blend blend = Blend::OVER, int dxPx = 0,
                   int dyPx = 0);
    // Multiplies every pixel's coverage by `opacity` (0..1).
    void Fade(float opacity);
    void Clear();

    // Premultiplied colour of a pixel.
    Color PixelAt(int x, int y) const;
    // Straight alpha, 8 bits a channel. Fully clear pixels take their neighbours' colour so that
    // filtered scaling does not pull dark fringes into the edges.
    Pixmap ToPixmap() const;

    // The same picture as drawing into one widthPx x heightPx canvas of `scale` and calling ToPixmap,
    // drawn instead in bands of `bandRows` rows, so the float canvas (16 bytes a pixel) never exists
    // whole. `draw` is called once a band with a canvas whose view puts the band in its place; it may
    // use only the per-pixel operations (Fill, Glow, InnerGlow, SoftFill, Cover, Fade, Clear), never
    // Blur or Composite, which reach across the band's edges.
    static Pixmap DrawInBands(int widthPx, int heightPx, float scale, int bandRows,
                              const std::function<void(Raster&)>& draw);

    // DrawInBands one band at a time, for a picture whose drawing is spread over several frames; the
    // finished picture is the same bytes.
    class InBands {
    public:
        InBands(int widthPx, int heightPx, float scale, int bandRows, std::function<void(Raster&)> draw);
        bool Done() const { return top >= out.height; }
        // Draws the next band (none once Done).
        void DrawNext();
        // The picture, once Done; leaves this empty.
        Pixmap Finish();

    private:
        Pixmap out;
        float scale;
        int rows;
        int top = 0;
        std::function<void(Raster&)> draw;
    };

private:
    // The straight-alpha bytes of this canvas into rows `top`.. of `out`, which is as wide.
    void WriteStraight(Pixmap& out, int top) const;
    // Clear pixels next to visible ones take their average colour (alpha stays 0).
    static void FillClearFringes(Pixmap& out);

    static void Put(float* d, float r, float g, float b, float a, Blend blend);

    int width = 0;
    int height = 0;
    float scale = 1;
    Vec2 offset;
    std::vector<float> px;  // premultiplied r, g, b, a per pixel
};

template <class S, class P, class Profile>
void Raster::Cover(const S& shape, const P& paint, float reach, float opacity, Blend blend, Profile profile,
                   float depth) {
    if (opacity <= 0 && blend != Blend::MASK) return;
    const Box b = shape.Bounds();
    int x0 = 0, y0 = 0, x1 = width, y1 = height;
    // MASK clears everything outside the shape, so it must visit the whole canvas.
    const float reachPx = std::max(reach, 0.0f) * scale + 1.0f;
    if (blend != Blend::MASK) {
        x0 = std::max(0, static_cast<int>(std::floor(b.x0 * scale + offset.x - reachPx)));
        y0 = std::max(0, static_cast<int>(std::floor(b.y0 * scale + offset.y - reachPx)));
        x1 = std::min(width, static_cast<int>(std::ceil(b.x1 * scale + offset.x + reachPx)));
        y1 = std::min(height, static_cast<int>(std::ceil(b.y1 * scale + offset.y + reachPx)));
    }
    const float depthPx = depth * scale + 1.0f;
    const float inv = 1.0f / scale;
    // Distances change by at most one pixel a pixel, so one sample at a tile's centre tells whether
    // the whole tile lies beyond the reach of the profile and can be skipped.
    constexpr int TILE = 8;
    const float tileRadius = TILE * 0.70710678f;
    for (int ty = y0; ty < y1; ty += TILE)
        for (int tx = x0; tx < x1; tx += TILE) {
            const int ex = std::min(tx + TILE, x1), ey = std::min(ty + TILE, y1);
            const Vec2 mid{((tx + ex) * 0.5f - offset.x) * inv, ((ty + ey) * 0.5f - offset.y) * inv};
            const float dm = shape.Distance(mid) * scale;
            if (dm - tileRadius > reachPx || dm + tileRadius < -depthPx) {
                if (blend == Blend::MASK)
                    for (int y = ty; y < ey; ++y)
                        for (int x = tx; x < ex; ++x)
                            Put(&px[(static_cast<size_t>(y) * width + x) * 4], 0, 0, 0, 0, blend);
                continue;
            }
            for (int y = ty; y < ey; ++y) {
                const float uy = (y + 0.5f - offset.y) * inv;
                float* row = &px[static_cast<size_t>(y) * width * 4];
                for (int x = tx; x < ex; ++x) {
                    const Vec2 u{(x + 0.5f - offset.x) * inv, uy};
                    const float cover = profile(shape.Distance(u) * scale) * opacity;
                    if (cover <= 0) {
                        if (blend == Blend::MASK)
                            Put(row + static_cast<std::ptrdiff_t>(x) * 4, 0, 0, 0, 0, blend);
                        continue;
                    }
                    Color c;
                    if constexpr (std::is_same_v<P, Color>) {
                        c = paint;
                    } else {
                        c = paint(u);
                    }
                    const float a = std::clamp(c.a, 0.0f, 1.0f) * cover;
                    Put(row + static_cast<std::ptrdiff_t>(x) * 4, c.r * a, c.g * a, c.b * a, a, blend);
                }
            }
        }
}

inline void Raster::Put(float* d, float r, float g, float b, float a, Blend blend) {
    switch (blend) {
        case Blend::OVER:
            d[0] = r + d[0] * (1 - a);
            d[1] = g + d[1] * (1 - a);
            d[2] = b + d[2] * (1 - a);
            d[3] = a + d[3] * (1 - a);
            break;
        case Blend::ADD:
            d[0] += r;
            d[1] += g;
            d[2] += b;
            d[3] = std::min(1.0f, d[3] + a);
            break;
        case Blend::ERASE:
            for (int i = 0; i < 4; ++i)
                d[i] *= 1 - a;
            break;
        case Blend::ATOP:
            d[0] = r * d[3] + d[0] * (1 - a);
            d[1] = g * d[3] + d[1] * (1 - a);
            d[2] = b * d[3] + d[2] * (1 - a);
            break;
        case Blend::MASK:
            for (int i = 0; i < 4; ++i)
                d[i] *= a;
            break;
        case Blend::MULTIPLY: {
            // Blend towards destination x source colour by the source coverage.
            const float sr = a > 0 ? r / a : 1, sg = a > 0 ? g / a : 1, sb = a > 0 ? b / a : 1;
            d[0] *= 1 - a + a * sr;
            d[1] *= 1 - a + a * sg;
            d[2] *= 1 - a + a * sb;
            break;
        }
    }
}
