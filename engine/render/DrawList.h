#pragma once
// One frame's picture as a list of copies and fills in screen pixels, back to front, on a target of a
// known size and clear colour. Equal fingerprints mean an identical picture.
#include <cstdint>
#include <vector>

struct SDL_Texture;

enum class DrawKind : uint8_t { Copy, Fill };

struct DrawCommand {
    DrawKind kind = DrawKind::Fill;
    SDL_Texture* texture = nullptr;  // Copy only
    uint64_t textureId = 0;          // never reused, unlike a freed texture's address; 0 for a fill
    float x = 0, y = 0, w = 0, h = 0;
    float angle = 0, centerX = 0, centerY = 0;
    int flip = 0;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool blend = true;
    // Scaled or turned copies are redrawn whole: a clip across them would resample their pixels.
    bool exact = true;
    int bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;  // every pixel it may touch: [bx0, bx1) x [by0, by1)
    uint64_t Hash() const;
};

struct PixelRect {
    int x0, y0, x1, y1;
};

class DrawList {
public:
    void Begin(int width, int height, uint8_t clearR, uint8_t clearG, uint8_t clearB);
    void Clear() { commands.clear(); }
    // Adds a copy or fill with its bounds; an empty, invisible or off-screen one is dropped.
    void Push(DrawCommand c);

    const std::vector<DrawCommand>& Commands() const { return commands; }
    int Width() const { return width; }
    int Height() const { return height; }
    const uint8_t* ClearColor() const { return clear; }
    uint64_t Fingerprint() const;

private:
    std::vector<DrawCommand> commands;
    int width = 0, height = 0;
    uint8_t clear[3] = {0, 0, 0};
};
