#pragma once
// Draws the loaded scenes: world sprites, world labels, particles and UI canvases, sorted by layer,
// then order, then creation. Sprites are rasterised by their generators at the pixel size they occupy
// (bucketed, cached, evicted when unused) and text is rendered with SDL_ttf.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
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

    void Render();
    bool SavePng(const std::string& path, std::string* error);
    // Frees every cached texture (fonts stay); pictures are drawn again when next needed.
    void ClearCache();

    // Every active canvas back to front, walked depth first: fn(object, frame) for each UI object.
    void WalkUi(const std::function<void(GameObject&, const UiFrame&)>& fn) const;

    // Text metrics in pixels, for layout code that needs them.
    Vec2 MeasureText(const std::string& text, float pixelSize, bool bold);

    size_t TextureBytes() const { return textureBytes; }
    uint64_t RenderedFrames() const { return renderedFrames; }
    // A fingerprint of what the last Render drew; equal fingerprints mean an identical picture.
    uint64_t LastFingerprint() const { return fingerprint; }

private:
    struct TextureEntry {
        SDL_Texture* texture = nullptr;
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
    SDL_Texture* SpriteTexture(const Sprite& sprite, int w, int h, bool* opaque);
    SDL_Texture* TextTexture(const std::string& text, int px, bool bold, Color color, int* w, int* h);
    void* Font(int px, bool bold);
    void DrawSprite(const Sprite& sprite, Rect dst, float angleDeg, Vec2 pivot, Color tint, bool flipX,
                    int texW, int texH);
    void DrawRichText(const std::string& text, Rect box, float basePx, float unitScale, Color color,
                      int alignH, int alignV, bool bold, Color outline, float lineSpacing);
    static std::vector<std::vector<Run>> ParseRich(const std::string& text);
    void Evict();
    void Mix(uint64_t v);

    Runtime& runtime;
    std::unordered_map<std::string, TextureEntry> textures;
    std::unordered_map<int, void*> fonts;  // key: px * 2 + bold
    std::string fontDir;
    size_t textureBytes = 0;
    uint64_t renderedFrames = 0;
    uint64_t fingerprint = 0;
    bool ttfReady = false;
};
