#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/backend/Backend.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Platform.h"

TextureCache::TextureCache(Backend& b) : backend(b) {
    const std::string packPath = Platform::AssetDir() + "/pictures.pack";
    std::string why;
    if (FileSystem::Exists(packPath) && !pack.Open(packPath, &why))
        Log::Warning("Pictures drawn at run time: " + why);
}

TextureCache::~TextureCache() {
    Clear();
}

void TextureCache::Clear() {
    for (auto& [k, e] : textures)
        if (e.texture) SDL_DestroyTexture(e.texture);
    textures.clear();
    unfinished.clear();
    bytes = 0;
}

const TextureEntry* TextureCache::Find(const std::string& key) {
    auto it = textures.find(key);
    if (it == textures.end()) return nullptr;
    it->second.lastUsed = currentFrame;
    return &it->second;
}

// The view is released only after Add has uploaded its pixels.
const TextureEntry* TextureCache::FromPack(const std::string& key, const std::string& name, int w, int h) {
    const PicturePack::View* baked = pack.Find(name, w, h);
    if (!baked) return nullptr;
    const TextureEntry* e = Add(key, *baked);
    pack.Release(*baked);
    return e;
}

// The key must not be present yet, as an earlier texture would be overwritten without being
// destroyed. A pitch of 0 or less means tightly packed rows.
const TextureEntry* TextureCache::Add(const std::string& key, const PicturePack::View& v, int pitch) {
    SDL_Texture* t = SDL_CreateTexture(backend.Renderer(), SDL_PIXELFORMAT_BGRA32, SDL_TEXTUREACCESS_STATIC,
                                       v.width, v.height);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, v.bgra, pitch > 0 ? pitch : v.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    TextureEntry& e = textures[key];
    e.texture = t;
    e.id = nextId++;
    e.w = v.width;
    e.h = v.height;
    e.bytes = static_cast<size_t>(v.width) * v.height * 4;
    e.lastUsed = currentFrame;
    e.opaque = v.opaque;
    bytes += e.bytes;
    return &e;
}

const TextureEntry* TextureCache::SpriteTexture(const Sprite& sprite, int w, int h) {
    w = std::clamp(w, 1, 4096);
    h = std::clamp(h, 1, 4096);
    std::string key = "s";
    const auto asset = reinterpret_cast<uintptr_t>(sprite.get());
    key.append(reinterpret_cast<const char*>(&asset), sizeof(asset));
    key += std::to_string(w) + "x" + std::to_string(h);
    if (const TextureEntry* e = Find(key)) return e;
    if (const TextureEntry* e = FromPack(key, sprite->name, w, h)) return e;
    if (!sprite->draw) return nullptr;
    Pixmap p;
    if (budgetMs > 0 && sprite->drawBanded) {
        p = DrawBanded(key, sprite, w, h);  // none until whole
    } else if (!MayDrawNew()) {
        return nullptr;
    } else {
        const uint64_t started = SDL_GetPerformanceCounter();
        p = sprite->drawReduced && backend.StretchesFreely() ? sprite->drawReduced(w, h) : sprite->draw(w, h);
        Spend(started);
    }
    if (!p.Valid() || p.width <= 0 || p.height <= 0) return nullptr;
    // ARGB8888 is the format of the render targets we meet (window surfaces, the headless surface's
    // software renderer reads it natively); matching it keeps blits on the renderers' fast paths.
    for (size_t i = 0; i + 3 < p.rgba.size(); i += 4)
        std::swap(p.rgba[i], p.rgba[i + 2]);
    // An opaque picture (a background) needs no blending: the software renderer copies it far faster.
    bool opaque = true;
    for (size_t i = 3; i < p.rgba.size() && opaque; i += 4)
        opaque = p.rgba[i] == 255;
    const TextureEntry* e = Add(key, {p.width, p.height, opaque, p.rgba.data()});
    if (recording) recording->push_back({sprite->name, w, h, p.width, p.height, opaque, std::move(p.rgba)});
    return e;
}

Pixmap TextureCache::DrawBanded(const std::string& key, const Sprite& sprite, int w, int h) {
    Unfinished& u = unfinished[key];
    u.lastUsed = currentFrame;
    if (!u.bands) {
        BandedPicture b = sprite->drawBanded(w, h);
        u.bands =
            std::make_unique<Raster::InBands>(b.width, b.height, b.scale, b.bandRows, std::move(b.paint));
    }
    while (!u.bands->Done() && spentMs < budgetMs) {
        const uint64_t started = SDL_GetPerformanceCounter();
        u.bands->DrawNext();
        Spend(started);
    }
    // Finishing costs a pass over the picture and its upload: a frame of its own when the last band
    // spent the budget.
    if (!u.bands->Done() || spentMs >= budgetMs) {
        deferred = true;
        return {};
    }
    const uint64_t started = SDL_GetPerformanceCounter();
    Pixmap p = u.bands->Finish();
    Spend(started);
    unfinished.erase(key);
    return p;
}

void TextureCache::Spend(uint64_t started) {
    spentMs += static_cast<double>(SDL_GetPerformanceCounter() - started) * 1000.0 /
               static_cast<double>(SDL_GetPerformanceFrequency());
}

void TextureCache::Evict() {
    // A part drawn picture no frame asks for any more is not finished.
    for (auto it = unfinished.begin(); it != unfinished.end();)
        it = it->second.lastUsed + 2 < currentFrame ? unfinished.erase(it) : std::next(it);
    // At least two screenfuls of the largest screen so far: a phone at three pixels a point keeps what
    // a turn sideways and back, or a screen and its popup, draw again. The smaller screen of the turn
    // sideways would otherwise throw out the upright screen's pictures.
    const Vec2 screen = backend.OutputSize();
    byteBudget = std::max(byteBudget, static_cast<size_t>(screen.x * screen.y) * 4 * 2);
    if (bytes <= byteBudget) return;
    std::vector<std::pair<uint64_t, std::string>> byAge;
    for (auto& [k, e] : textures)
        if (e.lastUsed + 2 < currentFrame) byAge.emplace_back(e.lastUsed, k);
    std::sort(byAge.begin(), byAge.end());
    for (auto& [age, k] : byAge) {
        if (bytes <= byteBudget * 3 / 4) break;
        auto it = textures.find(k);
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        bytes -= it->second.bytes;
        textures.erase(it);
    }
}
