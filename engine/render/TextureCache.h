#pragma once
// The textures of sprites and texts, keyed by what they show and at what pixel size. A sprite's picture
// comes from the baked picture pack when it holds that picture at that size, else from its generator.
// Textures unused for a few frames are evicted once the cache is over its budget.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/PicturePack.h"
#include "engine/render/Raster.h"
#include "engine/render/Sprite.h"

struct SDL_Texture;
class Backend;

struct TextureEntry {
    SDL_Texture* texture = nullptr;
    uint64_t id = 0;  // never reused, unlike a freed texture's address
    int w = 0, h = 0;
    uint64_t lastUsed = 0;
    size_t bytes = 0;
    bool opaque = false;  // every pixel has full alpha: drawn without blending when untinted
};

class TextureCache {
public:
    explicit TextureCache(Backend& backend);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The frame being built: what it uses is kept through eviction.
    void SetFrame(uint64_t frame) {
        currentFrame = frame;
        spentMs = 0;
        deferred = false;
    }
    // The time a frame may spend drawing sprites' pictures (0: no limit). Once it is spent, the frame's
    // further new pictures are left out and drawn in the next frames, so a new screen's pictures spread
    // over a few frames instead of stalling one. A banded picture is drawn a band at a time within it,
    // over as many frames as it takes, and left out until whole.
    void SetDrawBudget(double ms) { budgetMs = ms; }
    double DrawBudget() const { return budgetMs; }
    // A picture was left out of the frame being built.
    bool Deferred() const { return deferred; }
    // Whether a new picture may still be drawn in this frame: false once its budget is spent, and the
    // frame then counts as having left one out. What is drawn goes to the budget through Spend.
    bool MayDrawNew() {
        if (budgetMs <= 0 || spentMs < budgetMs) return true;
        deferred = true;
        return false;
    }
    // The time since `started` (SDL's performance counter) goes to the frame's budget.
    void Spend(uint64_t started);

    // The sprite's picture at exactly w x h pixels (clamped to 1..4096), or none.
    const TextureEntry* SpriteTexture(const Sprite& sprite, int w, int h);
    // The texture cached under `key`, or none.
    const TextureEntry* Find(const std::string& key);
    // The pack's picture `name` at w x h (0 x 0: its own size) made a texture under `key`, or none.
    const TextureEntry* FromPack(const std::string& key, const std::string& name, int w, int h);
    // A texture of pixels in the textures' byte order (B, G, R, A), cached under `key`; rows are `pitch`
    // bytes apart (0: packed).
    const TextureEntry* Add(const std::string& key, const PicturePack::View& pixels, int pitch = 0);

    // While set, every picture drawn at run time is also appended here (how the build bakes a pack).
    void RecordPictures(std::vector<PicturePack::Picture>* sink) { recording = sink; }
    std::vector<PicturePack::Picture>* Recording() const { return recording; }

    PicturePack& Pack() { return pack; }
    size_t Bytes() const { return bytes; }
    void Evict();
    void Clear();

private:
    // A banded picture part drawn.
    struct Unfinished {
        std::unique_ptr<Raster::InBands> bands;
        uint64_t lastUsed = 0;
    };
    // The next bands of the sprite's picture while the budget lasts; the picture once whole.
    Pixmap DrawBanded(const std::string& key, const Sprite& sprite, int w, int h);

    Backend& backend;
    std::unordered_map<std::string, TextureEntry> textures;
    std::unordered_map<std::string, Unfinished> unfinished;
    size_t bytes = 0;
    size_t byteBudget = 4u << 20;  // grows with the screen, never shrinks
    uint64_t currentFrame = 0;
    uint64_t nextId = 1;
    double budgetMs = 0, spentMs = 0;
    bool deferred = false;
    PicturePack pack;
    std::vector<PicturePack::Picture>* recording = nullptr;
};
