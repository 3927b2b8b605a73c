#pragma once
// An RGBA picture in memory: straight alpha, rows from the top, bytes R, G, B, A (SDL_PIXELFORMAT_RGBA32).
#include <cstdint>
#include <vector>

struct Pixmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};
