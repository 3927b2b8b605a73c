/*
 * Collects a frame's commands with their pixel bounds and hashes them so that frames can be
 * compared. Begin has to come before the pushes, because Push clips the bounds to the target size
 * it sets. Fingerprint chains the commands' hashes, so their order counts too.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {
constexpr uint64_t FNV_OFFSET = 1469598103934665603ull, FNV_PRIME = 1099511628211ull;
}  // namespace

// Mixes 64-bit words, most of them two floats packed by their bits, so the smallest change of a
// value counts. The texture goes in by id and not by address, which tells a new texture at a freed
// one's address apart.
uint64_t DrawCommand::Hash() const {
    uint64_t f = FNV_OFFSET;
    auto mix = [&f](uint64_t v) { f = (f ^ v) * FNV_PRIME; };
    auto bits = [](float v) {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        return static_cast<uint64_t>(u);
    };
    mix(textureId);
    mix(bits(x) << 32 | bits(y));
    mix(bits(w) << 32 | bits(h));
    mix(bits(angle) << 32 | bits(centerX));
    mix(bits(centerY) << 32 | static_cast<uint64_t>(flip));
    mix(static_cast<uint64_t>(r) << 32 | static_cast<uint64_t>(g) << 24 | static_cast<uint64_t>(b) << 16 |
        static_cast<uint64_t>(a) << 8 | (blend ? 1u : 0u));
    return f;
}

void DrawList::Begin(int w, int h, uint8_t clearR, uint8_t clearG, uint8_t clearB) {
    commands.clear();
    width = w;
    height = h;
    clear[0] = clearR;
    clear[1] = clearG;
    clear[2] = clearB;
}

void DrawList::Push(DrawCommand c) {
    if (c.w <= 0 || c.h <= 0 || c.a == 0) return;
    // The pixels it may touch: the turned corners for a turned copy, and one pixel of margin for the
    // renderers' rounding and filtering.
    float x0 = c.x, y0 = c.y, x1 = c.x + c.w, y1 = c.y + c.h;
    // Turns the four corners about the centre and takes their box. A 100 x 20 copy at (50, 50)
    // turned 90 degrees about its middle, (100, 60), spans about x 90 to 110 and y 10 to 110.
    if (c.angle != 0) {
        const float rad = c.angle * 3.14159265f / 180.0f, cs = std::cos(rad), sn = std::sin(rad);
        const float px = c.x + c.centerX, py = c.y + c.centerY;
        x0 = y0 = 1e30f;
        x1 = y1 = -1e30f;
        for (const auto& [cx, cy] : {std::pair{c.x, c.y}, std::pair{c.x + c.w, c.y},
                                     std::pair{c.x, c.y + c.h}, std::pair{c.x + c.w, c.y + c.h}}) {
            const float rx = px + (cx - px) * cs - (cy - py) * sn, ry = py + (cx - px) * sn + (cy - py) * cs;
            x0 = std::min(x0, rx);
            y0 = std::min(y0, ry);
            x1 = std::max(x1, rx);
            y1 = std::max(y1, ry);
        }
    }
    // Unturned, x 10.5 with width 20 ends at 30.5 and gives bx0 = 10 - 1 = 9 and bx1 = 31 + 1 =
    // 32.
    c.bx0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    c.by0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    c.bx1 = std::min(width, static_cast<int>(std::ceil(x1)) + 1);
    c.by1 = std::min(height, static_cast<int>(std::ceil(y1)) + 1);
    if (c.bx0 >= c.bx1 || c.by0 >= c.by1) return;  // off screen
    commands.push_back(c);
}

uint64_t DrawList::Fingerprint() const {
    uint64_t f = FNV_OFFSET;
    auto mix = [&f](uint64_t v) { f = (f ^ v) * FNV_PRIME; };
    mix(static_cast<uint64_t>(width) << 32 | static_cast<uint64_t>(height));
    mix(static_cast<uint64_t>(clear[0]) << 16 | static_cast<uint64_t>(clear[1]) << 8 | clear[2]);
    for (const DrawCommand& c : commands)
        mix(c.Hash());
    return f;
}
