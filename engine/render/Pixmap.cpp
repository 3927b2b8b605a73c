/*
 * Makes, checks, blends, stretches and saves straight-alpha RGBA pictures held in memory. Blank
 * supplies the zeroed buffer that Resized fills. The methods that walk or write out pixels test
 * Valid first, because At does no bounds check of its own. BlendOver changes the picture in place,
 * while Resized leaves it alone and returns a new one.
 */
#include "engine/render/Pixmap.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Log.h"
#include "engine/render/PixelMath.h"
#include "engine/render/PngFile.h"

Pixmap Pixmap::Blank(int w, int h) {
    w = std::max(w, 0);
    h = std::max(h, 0);
    return Pixmap{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4, 0)};
}

bool Pixmap::Valid() const {
    // The signs are tested before the cast: a negative size turned into size_t would become a huge
    // number.
    return width >= 0 && height >= 0 && rgba.size() == static_cast<size_t>(width) * height * 4;
}

void Pixmap::BlendOver(const Pixmap& src, int x, int y, float opacity) {
    if (!Valid() || !src.Valid()) return;
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width, x + src.width), y1 = std::min(height, y + src.height);
    opacity = std::clamp(opacity, 0.0f, 1.0f);
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
            const uint8_t* s = src.At(px - x, py - y);
            uint8_t* d = At(px, py);
            const float sa = s[3] / 255.0f * opacity;
            if (sa <= 0) continue;
            const float da = d[3] / 255.0f;
            // Straight alpha needs the weighted colours divided by the joint alpha. White at alpha
            // 128 over opaque black gives sa 0.502, oa 1 and a colour of 128; over a clear pixel
            // it stays white. The skip above keeps oa above 0.
            const float oa = sa + da * (1 - sa);
            for (int c = 0; c < 3; ++c) {
                const float v = (s[c] * sa + d[c] * da * (1 - sa)) / oa;
                d[c] = static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
            }
            d[3] = static_cast<uint8_t>(std::lround(oa * 255.0f));
        }
}

bool Pixmap::SavePng(const std::string& path) const {
    if (!Valid() || width == 0 || height == 0) {
        Log::Error("SavePng " + path + ": empty picture");
        return false;
    }
    std::string error;
    const bool ok = PngFile::Write(path, rgba.data(), width, height, width * 4, &error);
    if (!ok) Log::Error("SavePng " + path + ": " + error);
    return ok;
}

Pixmap Pixmap::Resized(int w, int h) const {
    Pixmap out = Blank(w, h);
    if (!Valid() || width <= 0 || height <= 0 || w <= 0 || h <= 0) return out;
    // Sample centres map onto each other, as a filtering renderer stretches.
    const float sx = static_cast<float>(width) / static_cast<float>(w);
    const float sy = static_cast<float>(height) / static_cast<float>(h);
    // The columns' sources and weights are the same on every row: worked out once.
    struct Column {
        int x0, x1;
        float tx;
    };
    std::vector<Column> columns(static_cast<size_t>(w));
    for (int x = 0; x < w; ++x) {
        // Stretching 2 columns to 4 gives sx 0.5: x = 1 lands on 0.25, a quarter of the way from
        // column 0 to 1. x = 0 would land on -0.25 and x = 3 on 1.25, so both are clamped to the
        // edge columns.
        const float fx =
            std::clamp((static_cast<float>(x) + 0.5f) * sx - 0.5f, 0.0f, static_cast<float>(width - 1));
        const int x0 = static_cast<int>(fx);
        columns[static_cast<size_t>(x)] = {x0, std::min(x0 + 1, width - 1), fx - static_cast<float>(x0)};
    }
    for (int y = 0; y < h; ++y) {
        const float fy =
            std::clamp((static_cast<float>(y) + 0.5f) * sy - 0.5f, 0.0f, static_cast<float>(height - 1));
        const int y0 = static_cast<int>(fy), y1 = std::min(y0 + 1, height - 1);
        const float ty = fy - static_cast<float>(y0);
        for (int x = 0; x < w; ++x) {
            const auto [x0, x1, tx] = columns[static_cast<size_t>(x)];
            const uint8_t *a = At(x0, y0), *b = At(x1, y0), *c = At(x0, y1), *d = At(x1, y1);
            uint8_t* o = out.At(x, y);
            for (int k = 0; k < 4; ++k) {
                // Colour is mixed without regard to alpha, so the colour stored in clear pixels
                // shows up in the result.
                const float top = a[k] + (b[k] - a[k]) * tx, bottom = c[k] + (d[k] - c[k]) * tx;
                o[k] = RoundNonNegative<uint8_t>(top + (bottom - top) * ty);
            }
        }
    }
    return out;
}
