#pragma once
// Draws the loaded scenes: world sprites, world labels, particles and UI canvases, sorted by layer,
// then order, then creation. Sprites are rasterised by their generators at the pixel size they occupy
// (bucketed, cached, evicted when unused), or taken from the baked picture pack when it holds that
// picture at that size; text is rendered with SDL_ttf.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/render/PicturePack.h"
#include "engine/render/Sprite.h"

struct SDL_Renderer;
struct SDL_Texture;
class Runtime;
class Canvas;
class GameObject;
struct UiFrame;

class RenderSystem {
public:
    explicit RenderSystem(Runtime& runtime);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // Build lists what this frame draws (making any picture it needs) and its fingerprint; Draw puts
    // it on the render target. Render does both. On a target that keeps its pixels between frames
    // (the software renderer), Draw repaints only where the list differs from the last drawn one.
    void Build();
    void Draw();
    void Render();
    // The target's pixels may be lost (the window was exposed or resized): the next Draw repaints it all.
    void Invalidate() { drawn.clear(); }
    // Off: every Draw repaints the whole target (to compare against, in tests).
    void SetPartialRedraw(bool on) { partialRedraw = on; }
    // The pixels Draw repainted last time (the whole target for a full redraw; 0 when it had nothing to do).
    long LastRepaintedPixels() const { return repaintedPixels; }
    bool SavePng(const std::string& path, std::string* error);
    // Frees every cached texture (fonts stay); pictures are drawn again when next needed.
    void ClearCache();

    // Every active canvas back to front, walked depth first: fn(object, frame) for each UI object.
    void WalkUi(const std::function<void(GameObject&, const UiFrame&)>& fn) const;

    // Text metrics in pixels, for layout code that needs them.
    Vec2 MeasureText(const std::string& text, float pixelSize, bool bold);

    // While set, every picture a generator draws is also appended here (how the build bakes a pack).
    void RecordPictures(std::vector<PicturePack::Picture>* sink) { recording = sink; }
    // Pictures drawn ahead of time, used in place of their generators (assets/pictures.pack by default).
    PicturePack& Pictures() { return pack; }

    size_t TextureBytes() const { return textureBytes; }
    uint64_t RenderedFrames() const { return renderedFrames; }
    // A fingerprint of what the last Build listed; equal fingerprints mean an identical picture.
    uint64_t LastFingerprint() const { return fingerprint; }

private:
    struct TextureEntry {
        SDL_Texture* texture = nullptr;
        uint64_t id = 0;  // never reused, unlike a freed texture's address
        int w = 0, h = 0;
        uint64_t lastUsed = 0;
        size_t bytes = 0;
        bool opaque = false;  // every pixel has full alpha: drawn without blending when untinted
    };
    struct Run {
        std::string text;
        float size;  // relative to the base size
        Color color;
        bool hasColor;
        bool bold;
    };
    // One copy or fill of this frame, in screen pixels.
    struct DrawCommand {
        SDL_Texture* texture = nullptr;  // none: a filled rectangle
        uint64_t textureId = 0;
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
    const TextureEntry* SpriteTexture(const Sprite& sprite, int w, int h);
    const TextureEntry* TextTexture(const std::string& text, int px, bool bold, Color color, Color outline,
                                    int outlinePx);
    // A texture of pixels in the textures' byte order (B, G, R, A), cached under `key`; rows are `pitch`
    // bytes apart (0: packed).
    const TextureEntry* PixelTexture(const std::string& key, const PicturePack::View& pixels, int pitch = 0);
    TextureEntry& NewEntry(const std::string& key, SDL_Texture* texture, int w, int h);
    void Push(DrawCommand c);
    void Execute(const DrawCommand& c, SDL_Renderer* r);
    // A translucent fill drawn as copies of an opaque band of its colour; false when it cannot be.
    bool FillWithBands(const DrawCommand& c, SDL_Renderer* r);
    // Where this frame's list differs from the drawn one; false when the whole target must be repainted.
    bool DirtyRects(std::vector<PixelRect>* rects) const;
    void* Font(int px, bool bold);
    void DrawSprite(const Sprite& sprite, Rect dst, float angleDeg, Vec2 pivot, Color tint, bool flipX,
                    int texW, int texH);
    void DrawRichText(const std::string& text, Rect box, float basePx, float unitScale, Color color,
                      int alignH, int alignV, bool bold, Color outline, float lineSpacing);
    static std::vector<std::vector<Run>> ParseRich(const std::string& text);
    void Evict();

    Runtime& runtime;
    std::unordered_map<std::string, TextureEntry> textures;
    std::unordered_map<int, void*> fonts;              // key: px * 2 + bold
    std::unordered_map<uint32_t, SDL_Texture*> bands;  // key: 0xRRGGBB
    std::string fontDir;
    size_t textureBytes = 0;
    uint64_t renderedFrames = 0;
    uint64_t fingerprint = 0;
    uint64_t nextTextureId = 1;
    std::vector<DrawCommand> commands;  // this frame's, from Build
    std::vector<DrawCommand> drawn;     // the picture on the target
    int screenW = 0, screenH = 0, drawnW = 0, drawnH = 0;
    uint8_t clearR = 0, clearG = 0, clearB = 0, drawnClear[3] = {0, 0, 0};
    bool partialRedraw = true;
    bool targetKept = false;  // the renderer keeps the target's pixels from one frame to the next
    long repaintedPixels = 0;
    bool ttfReady = false;
    PicturePack pack;
    std::vector<PicturePack::Picture>* recording = nullptr;
};
