/*
 * Draws a world's difficulty curve from the bottom layer up: white ground, badge bands, grid and
 * numbers, block means, then the line, its dots and the frame. The lambdas X and Y in DrawCurve
 * turn level numbers and design figures into pixels, and the layers inside the plot are placed
 * through them, so a change of scale belongs there. Later fills cover earlier ones, which makes
 * the drawing order matter.
 */
#include "CurvePicture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/render/Raster.h"
#include "rules/LevelDesign.h"

namespace {

// The margins leave a plot of 660 x 256 px, with the design ticks to its left and the level
// numbers below.
constexpr int WIDTH = 720;
constexpr int HEIGHT = 300;
constexpr float LEFT = 44, RIGHT = 16, TOP = 14, BOTTOM = 30;

// Digits 3 pixels wide and 5 high, one row of three bits a line, top first.
constexpr std::array<std::array<uint8_t, 5>, 10> DIGITS = {{
    {7, 5, 5, 5, 7},  // 0
    {2, 6, 2, 2, 7},  // 1
    {7, 1, 7, 4, 7},  // 2
    {7, 1, 3, 1, 7},  // 3
    {5, 5, 7, 1, 1},  // 4
    {7, 4, 7, 1, 7},  // 5
    {7, 4, 7, 5, 7},  // 6
    {7, 1, 1, 1, 1},  // 7
    {7, 5, 7, 5, 7},  // 8
    {7, 5, 7, 1, 7},  // 9
}};
constexpr float DOT = 2;  // pixels a font pixel

// Turns two opposite corners into the centre and half sizes the shape wants, with square corners.
Sdf::RoundRect Span(float x0, float y0, float x1, float y1) {
    return {{(x0 + x1) / 2, (y0 + y1) / 2}, {(x1 - x0) / 2, (y1 - y0) / 2}, 0};
}

// A number centred on (cx, cy).
void Number(Raster& r, int value, float cx, float cy, Color colour) {
    // Only digits have a glyph, so value must not be negative: a minus sign would index outside
    // DIGITS.
    const std::string text = std::to_string(value);
    // A digit takes four font pixels, three drawn and one gap, and the last gap is dropped. Two
    // digits are 2 * 8 - 2 = 14 px wide.
    const float width = static_cast<float>(text.size()) * 4 * DOT - DOT;
    float x = cx - width / 2;
    const float y = cy - 2.5f * DOT;
    for (char c : text) {
        const auto& glyph = DIGITS[static_cast<size_t>(c - '0')];
        for (int row = 0; row < 5; ++row) {
            for (int col = 0; col < 3; ++col) {
                // The highest of the three bits is the left column: 6, binary 110, lights the left
                // and middle pixels.
                if ((glyph[static_cast<size_t>(row)] >> (2 - col)) & 1) {
                    const float px = x + static_cast<float>(col) * DOT,
                                py = y + static_cast<float>(row) * DOT;
                    r.Fill(Span(px, py, px + DOT, py + DOT), colour);
                }
            }
        }
        x += 4 * DOT;
    }
}

}  // namespace

Pixmap DrawCurve(const std::vector<double>& designs, double top) {
    Raster r(WIDTH, HEIGHT);
    r.SetView(1);
    const float plotW = WIDTH - LEFT - RIGHT, plotH = HEIGHT - TOP - BOTTOM;
    // At least 1, so an empty list does not divide by zero in X.
    const auto count = static_cast<float>(std::max<size_t>(designs.size(), 1));
    // Levels sit in the middle of equal columns: with 20 levels a column is 33 px and level 0 lies
    // at 60.5.
    const auto X = [&](float level) { return LEFT + (level + 0.5f) * plotW / count; };
    // Needs top above zero. With top 12, a design of 3 lies at 14 + 256 - 64 = 206.
    const auto Y = [&](double design) {
        const double d = std::isinf(design) ? top : std::clamp(design, 0.0, top);
        return TOP + plotH - static_cast<float>(d / top) * plotH;
    };
    r.Fill(Span(0, 0, WIDTH, HEIGHT), Color::Hex(0xFFFFFF));
    // The badge bands: where the design figure gives EASY, NORMAL, HARD.
    const Color bands[] = {Color::Hex(0xDFF3DF), Color::Hex(0xF7F0D0), Color::Hex(0xF6DCDC)};
    double low = 0;
    for (int b = 0; b < 3; ++b) {
        // Steps up until DesignBadge changes its answer, so the band follows its limits to within
        // 0.1 without repeating them here.
        double high = low;
        while (high < top && static_cast<int>(DesignBadge(high)) == b)
            high += 0.1;
        if (b == 2) high = top;
        r.Fill(Span(LEFT, Y(high), LEFT + plotW, Y(low)), bands[b]);
        low = high;
    }
    const Color grid = Color::Hex(0x9AA0A8), ink = Color::Hex(0x30343A);
    for (int v = 0; v <= static_cast<int>(top); v += 4) {
        r.Fill(Span(LEFT, Y(v) - 0.5f, LEFT + plotW, Y(v) + 0.5f), grid.WithAlpha(0.5f));
        Number(r, v, LEFT / 2, Y(v), ink);
    }
    for (size_t i = 0; i < designs.size(); ++i)
        Number(r, static_cast<int>(i), X(static_cast<float>(i)), HEIGHT - BOTTOM / 2, ink);
    // The mean of each block of five levels.
    for (size_t b = 0; b * 5 < designs.size(); ++b) {
        double sum = 0;
        // The last block may be short: seven levels give blocks of five and two. A level without
        // solution counts as top, which keeps the mean finite.
        size_t n = 0;
        for (size_t i = b * 5; i < std::min(designs.size(), b * 5 + 5); ++i, ++n)
            sum += std::isinf(designs[i]) ? top : designs[i];
        const float y = Y(sum / static_cast<double>(n));
        r.Fill(Span(X(static_cast<float>(b * 5)) - 10, y - 1.5f, X(static_cast<float>(b * 5 + n - 1)) + 10,
                    y + 1.5f),
               Color::Hex(0x7A5CC0, 0.55f));
    }
    const Color line = Color::Hex(0x1F5FAF);
    for (size_t i = 1; i < designs.size(); ++i) {
        const Vec2 a{X(static_cast<float>(i - 1)), Y(designs[i - 1])};
        const Vec2 b{X(static_cast<float>(i)), Y(designs[i])};
        r.Fill(Sdf::Capsule{a, b, 1.5f}, line);
    }
    for (size_t i = 0; i < designs.size(); ++i)
        r.Fill(Sdf::Circle{{X(static_cast<float>(i)), Y(designs[i])}, 4.5f}, line);
    r.Fill(Sdf::Stroke<Sdf::RoundRect>{Span(LEFT, TOP, LEFT + plotW, TOP + plotH), 0.75f}, ink);
    return r.ToPixmap();
}
