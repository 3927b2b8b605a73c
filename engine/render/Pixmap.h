#pragma once
// An RGBA picture in memory: straight (not premultiplied) alpha, rows from the top, 4 bytes a pixel in
// the order R, G, B, A (SDL_PIXELFORMAT_RGBA32). Stays an aggregate so `Pixmap{w, h, bytes}` builds one.
#include <cstdint>
#include <string>
#include <vector>

struct Pixmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // A fully transparent picture of the given size (negative sizes count as 0).
    static Pixmap Blank(int w, int h);

    // True when the byte buffer holds exactly width x height pixels.
    bool Valid() const;
    uint8_t* At(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }

    // This picture stretched to w x h with bilinear filtering (for soft pictures drawn at a lower
    // resolution: the result copies to the screen without scaling).
    Pixmap Resized(int w, int h) const;

    // Lays `src` over this picture with its top-left corner at (x, y), clipped to this picture.
    void BlendOver(const Pixmap& src, int x, int y, float opacity = 1.0f);

    // Writes a PNG; on failure logs an error and returns false.
    bool SavePng(const std::string& path) const;
};
