/*
 * Measures signed distances to shapes, builds colour ramps and noise, and holds a float picture
 * that can be blurred, layered and turned into bytes. Distances are negative inside a shape and
 * positive outside, so a stroke is the distance to its centre line less half its width. Raster
 * pixels are premultiplied, which lets Blur, Composite and Fade scale and add channels directly;
 * WriteStraight divides by alpha on the way out. A picture is converted whole by ToPixmap or strip
 * by strip by InBands, and both end with FillClearFringes, which works on the finished bytes.
 */
#include "engine/render/Raster.h"

#include "engine/render/PixelMath.h"

namespace Sdf {

// The point is turned back by the ellipse's angle so the axes line up. The result is exact for a
// circle, where k0 = d/r and k1 = d/r² give d - r, and approximate for other radii.
float Ellipse::Distance(Vec2 p) const {
    const Vec2 q = Turn(p - c, -angle);
    const float rx = std::max(radii.x, 1e-6f), ry = std::max(radii.y, 1e-6f);
    // First-order distance: the implicit function divided by its gradient length.
    const float k0 = Vec2{q.x / rx, q.y / ry}.Length();
    const float k1 = Vec2{q.x / (rx * rx), q.y / (ry * ry)}.Length();
    // At the centre both lengths are 0 and the division below would be 0/0; the nearest edge there
    // is the smaller radius away.
    if (k1 < 1e-9f) return -std::min(rx, ry);
    return k0 * (k0 - 1.0f) / k1;
}

Box RoundRect::Bounds() const {
    if (angle == 0) return {c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y};
    // A turned rectangle never reaches further than its half-diagonal, whatever the angle: half
    // (3, 4) gives 5.
    return Box::Around(c, half.Length());
}

float RoundCone::Distance(Vec2 p) const {
    const Vec2 ba = b - a;
    const float l2 = Dot(ba, ba);
    // With both ends in one place there is no axis to project on, so the shape is the larger
    // circle.
    if (l2 < 1e-12f) return (p - a).Length() - std::max(ra, rb);
    const float rr = ra - rb, a2 = l2 - rr * rr, il2 = 1.0f / l2;
    const Vec2 pa = p - a;
    const float y = Dot(pa, ba), z = y - l2;
    // Both the offset along the axis and the one across it are kept multiplied by l2, and il2
    // takes that factor out at the end. For a = (0, 0), b = (10, 0), both radii 2 and p = (5, 3),
    // side is (0, 300), neither cap is chosen, and the last line gives 300 * 0.01 - 2 = 1.
    const Vec2 side = pa * l2 - ba * y;
    const float x2 = Dot(side, side), y2 = y * y * l2, z2 = z * z * l2;
    // Which of the two caps or the tangent side is nearest follows from the cone's slope.
    const float k = (rr > 0 ? 1.0f : rr < 0 ? -1.0f : 0.0f) * rr * rr * x2;
    if ((z > 0 ? 1.0f : z < 0 ? -1.0f : 0.0f) * a2 * z2 > k) return std::sqrt(x2 + z2) * il2 - rb;
    if ((y > 0 ? 1.0f : y < 0 ? -1.0f : 0.0f) * a2 * y2 < k) return std::sqrt(x2 + y2) * il2 - ra;
    return (std::sqrt(x2 * a2 * il2) + y * rr) * il2 - ra;
}

float Arc::Distance(Vec2 p) const {
    // A negative sweep is turned into a positive one that starts at its far end: start 0 with
    // sweep -90° becomes -90° with span 90°.
    float from = start, span = sweep;
    if (span < 0) {
        from += span;
        span = -span;
    }
    const Vec2 d = p - c;
    if (span >= 2 * RASTER_PI) return std::fabs(d.Length() - r) - halfWidth;
    // The angle is measured from the arc's start. fmod keeps the sign of its input, so negative
    // results are moved up by a full turn before the comparison with span.
    float a = std::fmod(std::atan2(d.y, d.x) - from, 2 * RASTER_PI);
    if (a < 0) a += 2 * RASTER_PI;
    if (a <= span) return std::fabs(d.Length() - r) - halfWidth;
    // Beside the sweep the nearest part is one of the two end points, which gives the stroke round
    // ends.
    const Vec2 e0 = c + Vec2{std::cos(from), std::sin(from)} * r;
    const Vec2 e1 = c + Vec2{std::cos(from + span), std::sin(from + span)} * r;
    return std::min((p - e0).Length(), (p - e1).Length()) - halfWidth;
}

Polygon::Polygon(std::vector<Vec2> pts) : points(std::move(pts)) {
    // Starts inside out so that the first point replaces every side. The loop reads `points`,
    // since `pts` has been moved from.
    box = {1e9f, 1e9f, -1e9f, -1e9f};
    for (Vec2 v : points)
        box = Box::Hull(box, {v.x, v.y, v.x, v.y});
}

// Keeps the smallest squared distance to any edge and takes one root at the end. The sign flips at
// each crossing, so an odd number of them means inside. Fewer than three points enclose nothing
// and count as far away.
float Polygon::Distance(Vec2 p) const {
    const size_t n = points.size();
    if (n < 3) return 1e9f;
    float best = Dot(p - points[0], p - points[0]);
    float sign = 1;
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const Vec2 e = points[j] - points[i];
        const Vec2 w = p - points[i];
        const float len2 = Dot(e, e);
        // The clamp keeps the nearest point on the edge itself rather than on its endless line;
        // repeated points give a zero-length edge, which is treated as a point.
        const float h = len2 > 0 ? std::clamp(Dot(w, e) / len2, 0.0f, 1.0f) : 0.0f;
        const Vec2 b = w - e * h;
        best = std::min(best, Dot(b, b));
        // Crossing count of a ray towards +x decides inside (even-odd).
        const bool c1 = p.y >= points[i].y, c2 = p.y<points[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(best);
}

Polygon Polygon::Regular(Vec2 c, float r, int sides, float angle) {
    std::vector<Vec2> pts;
    for (int i = 0; i < sides; ++i) {
        const float a = angle + 2 * RASTER_PI * i / sides;
        pts.push_back(c + Vec2{std::cos(a), std::sin(a)} * r);
    }
    return Polygon(std::move(pts));
}

Polygon Polygon::Star(Vec2 c, float outer, float inner, int tips, float angle) {
    std::vector<Vec2> pts;
    // Outer and inner points alternate, starting with an outer one at `angle`: 5 tips make 10
    // points, 36° apart.
    for (int i = 0; i < tips * 2; ++i) {
        const float a = angle + RASTER_PI * i / tips;
        pts.push_back(c + Vec2{std::cos(a), std::sin(a)} * (i % 2 == 0 ? outer : inner));
    }
    return Polygon(std::move(pts));
}

}  // namespace Sdf

Gradient::Gradient(std::initializer_list<ColorStop> stops) : Gradient(std::vector<ColorStop>(stops)) {}

Gradient::Gradient(const std::vector<ColorStop>& input) {
    std::vector<ColorStop> stops = input;
    // The sort is stable so that stops at the same position keep their given order, which makes a
    // hard edge: with B then C at 0.5, the entries up to 0.5 lead to B and those after it start
    // from C.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const ColorStop& a, const ColorStop& b) { return a.at < b.at; });
    if (stops.empty()) stops.push_back({0, Color::Clear()});
    // Mixing premultiplied colours keeps a clear stop's colour out of the ramp. Halfway from
    // opaque white to clear black is (0.5, 0.5, 0.5, 0.5), which divided by its alpha is still
    // white.
    auto premul = [](Color c) { return Color{c.r * c.a, c.g * c.a, c.b * c.a, c.a}; };
    for (int i = 0; i < LUT_SIZE; ++i) {
        const float t = static_cast<float>(i) / (LUT_SIZE - 1);
        Color c = premul(stops.front().color);
        if (t >= stops.back().at) {
            c = premul(stops.back().color);
        } else {
            for (size_t k = 1; k < stops.size(); ++k) {
                if (t <= stops[k].at) {
                    const float span = stops[k].at - stops[k - 1].at;
                    const float f = span > 0 ? (t - stops[k - 1].at) / span : 1.0f;
                    c = t < stops[k - 1].at ? premul(stops[k - 1].color)
                                            : Lerp(premul(stops[k - 1].color), premul(stops[k].color), f);
                    break;
                }
            }
        }
        lut[i] = c.a > 1e-6f ? Color{c.r / c.a, c.g / c.a, c.b / c.a, c.a} : Color{0, 0, 0, 0};
    }
    // Fully clear entries borrow the colour of the nearest visible entry so lerps never darken.
    for (int pass = 0; pass < 2; ++pass)
        for (int k = 0; k < LUT_SIZE; ++k) {
            // The first pass carries colour to the right through a run of clear entries, the
            // second to the left, replacing what the first brought. An entry whose channels sum to
            // 0 is not carried.
            const int i = pass == 0 ? k : LUT_SIZE - 1 - k;
            const int from = pass == 0 ? i - 1 : i + 1;
            if (lut[i].a <= 1e-6f && from >= 0 && from < LUT_SIZE &&
                (lut[from].r + lut[from].g + lut[from].b) > 0)
                lut[i] = lut[from].WithAlpha(0);
        }
}

namespace ValueNoise {

namespace {
// The same cell and seed give the same value on every run. Unsigned arithmetic wraps, so negative
// cells work too, and the low 24 bits fit a float exactly, giving 0 to 1 inclusive.
float Hash(int x, int y, uint32_t seed) {
    uint32_t h =
        static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xffffff) / static_cast<float>(0xffffff);
}
}  // namespace

float At(Vec2 p, uint32_t seed) {
    // floor, unlike a cast, rounds down below zero as well, so tx and ty stay within 0..1 and the
    // pattern runs on across the axes.
    const float fx = std::floor(p.x), fy = std::floor(p.y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = p.x - fx, ty = p.y - fy;
    // Eases the weight so its slope is 0 at the lattice points, which hides creases between cells:
    // 0.25 becomes 0.156.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const float a = Lerp(Hash(ix, iy, seed), Hash(ix + 1, iy, seed), tx);
    const float b = Lerp(Hash(ix, iy + 1, seed), Hash(ix + 1, iy + 1, seed), tx);
    return Lerp(a, b, ty);
}

float Fractal(Vec2 p, int octaves, uint32_t seed) {
    float sum = 0, weight = 0, w = 1;
    for (int i = 0; i < octaves; ++i) {
        // Each octave has twice the detail and half the weight of the one before. Dividing by the
        // total, 1.75 for three octaves, keeps the result within 0..1. The new seed and the shift
        // keep octaves from lining up at the origin.
        sum += At(p, seed + static_cast<uint32_t>(i) * 101u) * w;
        weight += w;
        w *= 0.5f;
        p = p * 2.0f + Vec2{17.3f, 5.1f};
    }
    return weight > 0 ? sum / weight : 0;
}

}  // namespace ValueNoise

// The buffer is sized from the clamped members, so width and height must stay declared before px.
Raster::Raster(int widthPx, int heightPx)
    : width(std::max(widthPx, 0)),
      height(std::max(heightPx, 0)),
      px(static_cast<size_t>(width) * height * 4, 0.0f) {}

void Raster::SetView(float s, Vec2 offsetPx) {
    scale = s > 0 ? s : 1;
    offset = offsetPx;
}

Raster Raster::BlankLike() const {
    Raster r(width, height);
    r.SetView(scale, offset);
    return r;
}

void Raster::Blur(float sigmaPx) {
    if (sigmaPx <= 0.1f || width == 0 || height == 0) return;
    // Three box passes whose combined variance matches the Gaussian's.
    const int passes = 3;
    // A box w pixels wide has variance (w² - 1) / 12, so three equal passes would need this width,
    // which is seldom a whole odd number. Odd widths are used because only they centre on a pixel.
    const float ideal = std::sqrt(12 * sigmaPx * sigmaPx / passes + 1);
    int lower = static_cast<int>(std::floor(ideal));
    if (lower % 2 == 0) --lower;
    const int upper = lower + 2;
    // The number of passes that take the narrower box. For sigma 2.2 the ideal is 4.51, lower 3,
    // upper 5 and m 0.87, so widths 3, 5 and 5 give a variance of 4.67 against the wanted 4.84.
    const float m = (12 * sigmaPx * sigmaPx - passes * lower * lower - 4 * passes * lower - 3 * passes) /
                    (-4.0f * lower - 4);
    const int lowerCount = static_cast<int>(std::lround(m));

    std::vector<float> line(static_cast<size_t>(width) * 4);
    std::vector<float> source;
    auto horizontal = [&](int radius) {
        const float inv = 1.0f / (2 * radius + 1);
        for (int y = 0; y < height; ++y) {
            float* row = &px[static_cast<size_t>(y) * width * 4];
            // The row is overwritten while the window still needs its old values, hence the copy.
            std::copy_n(row, line.size(), line.begin());
            // A running sum over x - radius to x + radius, so the cost does not grow with the
            // radius. Pixels beyond the edge count as clear though the divisor stays the full
            // width, so a picture fades towards its borders.
            float sum[4] = {0, 0, 0, 0};
            for (int i = 0; i <= std::min(radius, width - 1); ++i)
                for (int c = 0; c < 4; ++c)
                    sum[c] += line[i * 4 + c];
            for (int x = 0; x < width; ++x) {
                for (int c = 0; c < 4; ++c)
                    row[x * 4 + c] = sum[c] * inv;
                const int add = x + radius + 1, drop = x - radius;
                if (add < width)
                    for (int c = 0; c < 4; ++c)
                        sum[c] += line[add * 4 + c];
                if (drop >= 0)
                    for (int c = 0; c < 4; ++c)
                        sum[c] -= line[drop * 4 + c];
            }
        }
    };
    // Column sums advance row by row, so memory is read in order.
    auto vertical = [&](int radius) {
        const float inv = 1.0f / (2 * radius + 1);
        const size_t rowLen = static_cast<size_t>(width) * 4;
        source = px;
        std::vector<float> sums(rowLen, 0.0f);
        for (int y = 0; y <= std::min(radius, height - 1); ++y)
            for (size_t i = 0; i < rowLen; ++i)
                sums[i] += source[y * rowLen + i];
        for (int y = 0; y < height; ++y) {
            float* out = &px[y * rowLen];
            for (size_t i = 0; i < rowLen; ++i)
                out[i] = sums[i] * inv;
            const int add = y + radius + 1, drop = y - radius;
            if (add < height)
                for (size_t i = 0; i < rowLen; ++i)
                    sums[i] += source[add * rowLen + i];
            if (drop >= 0)
                for (size_t i = 0; i < rowLen; ++i)
                    sums[i] -= source[drop * rowLen + i];
        }
    };
    for (int pass = 0; pass < passes; ++pass) {
        const int size = pass < lowerCount ? lower : upper;
        const int radius = (size - 1) / 2;
        // A box one pixel wide would change nothing.
        if (radius <= 0) continue;
        horizontal(radius);
        vertical(radius);
    }
    // Adding and subtracting in the running sums can leave tiny negative rounding errors where the
    // result should be 0.
    for (float& v : px)
        v = std::max(v, 0.0f);
}

void Raster::Composite(const Raster& layer, float opacity, Blend blend, int dxPx, int dyPx) {
    opacity = std::clamp(opacity, 0.0f, 1.0f);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int sx = x - dxPx, sy = y - dyPx;
            float* d = &px[(static_cast<size_t>(y) * width + x) * 4];
            if (sx < 0 || sy < 0 || sx >= layer.width || sy >= layer.height) {
                // Under MASK the area outside the layer acts as a layer of alpha 0; the other
                // modes leave those pixels as they are.
                if (blend == Blend::MASK) Put(d, 0, 0, 0, 0, blend);
                continue;
            }
            const float* s = &layer.px[(static_cast<size_t>(sy) * layer.width + sx) * 4];
            // Clear layer pixels can be skipped except under MASK, where their zero alpha matters,
            // and ADD, where colour may be present without alpha.
            if (s[3] <= 0 && blend != Blend::MASK && blend != Blend::ADD) continue;
            Put(d, s[0] * opacity, s[1] * opacity, s[2] * opacity, std::min(s[3], 1.0f) * opacity, blend);
        }
}

void Raster::Fade(float opacity) {
    opacity = std::clamp(opacity, 0.0f, 1.0f);
    for (float& v : px)
        v *= opacity;
}

void Raster::Clear() {
    std::fill(px.begin(), px.end(), 0.0f);
}

// Returns the stored premultiplied value, not a straight colour.
Color Raster::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    const float* p = &px[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

Pixmap Raster::ToPixmap() const {
    Pixmap out = Pixmap::Blank(width, height);
    WriteStraight(out, 0);
    FillClearFringes(out);
    return out;
}

// `draw` runs once for each band, on a fresh raster with the view shifted, so it must draw the
// same picture every time. Anything that reads neighbouring rows, as Blur does, sees only the
// band's own rows.
Pixmap Raster::DrawInBands(int widthPx, int heightPx, float scale, int bandRows,
                           const std::function<void(Raster&)>& draw) {
    InBands bands(widthPx, heightPx, scale, bandRows, draw);
    while (!bands.Done())
        bands.DrawNext();
    return bands.Finish();
}

// At least one row a band, or `top` would never advance and the loop in DrawInBands would not end.
Raster::InBands::InBands(int widthPx, int heightPx, float sc, int bandRows, std::function<void(Raster&)> d)
    : out(Pixmap::Blank(widthPx, heightPx)), scale(sc), rows(std::max(bandRows, 1)), draw(std::move(d)) {}

void Raster::InBands::DrawNext() {
    if (Done()) return;
    // The last band may be shorter: 100 rows in bands of 32 come as 32, 32, 32 and 4. The negative
    // offset brings row `top` of the picture to the band's row 0.
    Raster band(out.width, std::min(rows, out.height - top));
    band.SetView(scale, {0, static_cast<float>(-top)});
    draw(band);
    band.WriteStraight(out, top);
    top += rows;
}

// Fringes wait until all bands are in, because a clear pixel's visible neighbour may lie in the
// next band. The picture is moved out, so this is to be called once, after the last DrawNext.
Pixmap Raster::InBands::Finish() {
    FillClearFringes(out);
    return std::move(out);
}

void Raster::WriteStraight(Pixmap& out, int top) const {
    auto byte = [](float v) {
        if (!(v > 0)) return static_cast<uint8_t>(0);  // also maps NaN to 0
        return RoundNonNegative<uint8_t>(std::min(v, 1.0f) * 255.0f);
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float* p = &px[(static_cast<size_t>(y) * width + x) * 4];
            // Alpha is limited to 1 before it divides the colour. A stored (0.25, 0, 0, 0.5)
            // becomes red 128 with alpha 128.
            const float a = std::min(p[3], 1.0f);
            uint8_t* o = out.At(x, top + y);
            o[3] = byte(a);
            // Alpha that rounds to 0 leaves the pixel zeroed and avoids dividing by 0 or nearly 0.
            if (o[3] == 0) continue;
            for (int c = 0; c < 3; ++c)
                o[c] = byte(p[c] / a);
        }
}

// Gives each clear pixel the average colour of its visible neighbours, up to eight. Without it, a
// filter that mixes straight colours, as Pixmap::Resized does, would pull black into soft edges.
// Since only visible pixels are read and only clear ones written, the scan order does not matter.
void Raster::FillClearFringes(Pixmap& out) {
    const int width = out.width, height = out.height;
    // Only clear pixels change, and only their colour: alpha 0 marks them throughout.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (out.At(x, y)[3] != 0) continue;
            int sum[3] = {0, 0, 0}, n = 0;
            for (int ny = std::max(0, y - 1); ny <= std::min(height - 1, y + 1); ++ny)
                for (int nx = std::max(0, x - 1); nx <= std::min(width - 1, x + 1); ++nx) {
                    const uint8_t* q = out.At(nx, ny);
                    if (q[3] == 0) continue;
                    for (int c = 0; c < 3; ++c)
                        sum[c] += q[c];
                    ++n;
                }
            // Clear pixels with no visible neighbour keep their colour; the fringe is one pixel
            // wide.
            if (n == 0) continue;
            uint8_t* o = out.At(x, y);
            for (int c = 0; c < 3; ++c)
                o[c] = static_cast<uint8_t>(sum[c] / n);
        }
}
