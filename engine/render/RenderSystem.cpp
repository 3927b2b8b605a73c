#include "engine/render/RenderSystem.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"

namespace {
constexpr size_t TEXTURE_BUDGET = 4u << 20;

// Sizes come in steps of about 9 %, so an animated scale reuses a handful of rasterisations.
int Bucket(float px) {
    if (px <= 4) return 4;
    const float steps = std::ceil(std::log2(px) * 8.0f - 1e-4f);
    return static_cast<int>(std::ceil(std::exp2(steps / 8.0f)));
}

// A rect on whole pixels with the same centre and its size rounded (positive sizes only).
Rect SnapToPixels(Rect r) {
    const float w = std::max(1.0f, std::round(std::fabs(r.w))),
                h = std::max(1.0f, std::round(std::fabs(r.h)));
    const float cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.5f;
    return {std::round(cx - w * 0.5f), std::round(cy - h * 0.5f), w, h};
}

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f));
}

struct DrawItem {
    int layer;
    int order;
    size_t seq;
    int kind;  // 0 sprite, 1 world text, 2 canvas, 3 particles
    Component* component;
};
}  // namespace

RenderSystem::RenderSystem(Runtime& rt) : runtime(rt) {
    fontDir = Platform::AssetDir() + "/fonts/";
    if (TTF_WasInit() || TTF_Init() == 0)
        ttfReady = true;
    else
        Log::Error(std::string("Text disabled: ") + TTF_GetError());
}

RenderSystem::~RenderSystem() {
    for (auto& [k, e] : textures)
        if (e.texture) SDL_DestroyTexture(e.texture);
    for (auto& [k, f] : fonts)
        if (f) TTF_CloseFont(static_cast<TTF_Font*>(f));
}

void RenderSystem::ClearCache() {
    for (auto& [k, e] : textures)
        if (e.texture) SDL_DestroyTexture(e.texture);
    textures.clear();
    textureBytes = 0;
}

void RenderSystem::Mix(uint64_t v) {
    fingerprint = (fingerprint ^ v) * 1099511628211ull;
}

void* RenderSystem::Font(int px, bool bold) {
    const int key = px * 2 + (bold ? 1 : 0);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    TTF_Font* f = nullptr;
    if (ttfReady) {
        const std::string path = fontDir + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
        f = TTF_OpenFont(path.c_str(), px);
        if (!f) Log::Error("Font " + path + ": " + TTF_GetError());
    }
    fonts[key] = f;
    return f;
}

SDL_Texture* RenderSystem::SpriteTexture(const Sprite& sprite, int w, int h, bool* opaque) {
    w = std::clamp(w, 1, 4096);
    h = std::clamp(h, 1, 4096);
    std::string key = "s";
    key.append(reinterpret_cast<const char*>(&sprite), sizeof(void*));
    const SpriteAsset* asset = sprite.get();
    key.append(reinterpret_cast<const char*>(&asset), sizeof(asset));
    key += std::to_string(w) + "x" + std::to_string(h);
    auto& e = textures[key];
    e.lastUsed = renderedFrames;
    *opaque = e.opaque;
    if (e.texture) return e.texture;
    if (!sprite->draw) return nullptr;
    Pixmap p = sprite->draw(w, h);
    if (p.width <= 0 || p.height <= 0 || p.rgba.size() < static_cast<size_t>(p.width * p.height * 4))
        return nullptr;
    SDL_Renderer* r = runtime.GetBackend().Renderer();
    // ARGB8888 is the format of the render targets we meet (window surfaces, the headless surface's
    // software renderer reads it natively); matching it keeps blits on the renderers' fast paths.
    for (size_t i = 0; i + 3 < p.rgba.size(); i += 4)
        std::swap(p.rgba[i], p.rgba[i + 2]);
    SDL_Texture* t =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_BGRA32, SDL_TEXTUREACCESS_STATIC, p.width, p.height);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, p.rgba.data(), p.width * 4);
    // An opaque picture (a background) needs no blending: the software renderer copies it far faster.
    bool full = true;
    for (size_t i = 3; i < p.rgba.size() && full; i += 4)
        full = p.rgba[i] == 255;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    e.opaque = full;
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    e.texture = t;
    e.w = p.width;
    e.h = p.height;
    e.bytes = static_cast<size_t>(p.width) * p.height * 4;
    *opaque = e.opaque;
    textureBytes += e.bytes;
    return t;
}

SDL_Texture* RenderSystem::TextTexture(const std::string& text, int px, bool bold, Color color, int* w,
                                       int* h) {
    // The colour is part of the glyphs, not a modulation at draw time: modulated blits are the
    // software renderer's slowest path, and a label's colour rarely changes.
    const SDL_Color rgb{ToByte(color.r), ToByte(color.g), ToByte(color.b), 255};
    std::string key = "t" + std::to_string(px) + (bold ? "b" : "r") + std::to_string(rgb.r) + "," +
                      std::to_string(rgb.g) + "," + std::to_string(rgb.b) + ":" + text;
    auto& e = textures[key];
    e.lastUsed = renderedFrames;
    if (!e.texture) {
        auto* font = static_cast<TTF_Font*>(Font(px, bold));
        if (!font || text.empty()) return nullptr;
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), rgb);
        if (!s) return nullptr;
        SDL_Texture* t = SDL_CreateTextureFromSurface(runtime.GetBackend().Renderer(), s);
        e.w = s->w;
        e.h = s->h;
        SDL_FreeSurface(s);
        if (!t) return nullptr;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        e.texture = t;
        e.bytes = static_cast<size_t>(e.w) * e.h * 4;
        textureBytes += e.bytes;
    }
    *w = e.w;
    *h = e.h;
    return e.texture;
}

Vec2 RenderSystem::MeasureText(const std::string& text, float pixelSize, bool bold) {
    auto* font = static_cast<TTF_Font*>(Font(std::max(1, static_cast<int>(std::lround(pixelSize))), bold));
    int w = 0, h = 0;
    if (font) TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void RenderSystem::Evict() {
    if (textureBytes <= TEXTURE_BUDGET) return;
    std::vector<std::pair<uint64_t, std::string>> byAge;
    for (auto& [k, e] : textures)
        if (e.lastUsed + 2 < renderedFrames) byAge.emplace_back(e.lastUsed, k);
    std::sort(byAge.begin(), byAge.end());
    for (auto& [age, k] : byAge) {
        if (textureBytes <= TEXTURE_BUDGET * 3 / 4) break;
        auto it = textures.find(k);
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        textureBytes -= it->second.bytes;
        textures.erase(it);
    }
}

void RenderSystem::DrawSprite(const Sprite& sprite, Rect dst, float angleDeg, Vec2 pivot, Color tint,
                              bool flipX, int texW, int texH) {
    if (tint.a <= 0.001f || dst.w == 0 || dst.h == 0) return;
    bool opaque = false;
    SDL_Texture* t = SpriteTexture(sprite, texW, texH, &opaque);
    if (!t) return;
    SDL_SetTextureColorMod(t, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
    SDL_SetTextureAlphaMod(t, ToByte(tint.a));
    SDL_SetTextureBlendMode(t, opaque && ToByte(tint.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    if (d.w < 0) {
        d.x += d.w;
        d.w = -d.w;
        flip = static_cast<SDL_RendererFlip>(flip | SDL_FLIP_HORIZONTAL);
    }
    if (d.h < 0) {
        d.y += d.h;
        d.h = -d.h;
        flip = static_cast<SDL_RendererFlip>(flip | SDL_FLIP_VERTICAL);
    }
    if (flipX) flip = static_cast<SDL_RendererFlip>(flip ^ SDL_FLIP_HORIZONTAL);
    SDL_FPoint center{pivot.x * d.w, pivot.y * d.h};
    // The plain copy is the fast path of every renderer (the software one rotates through a slow
    // general routine even for a zero angle), so only turned or mirrored sprites take the other.
    const float turn = std::fmod(angleDeg, 360.0f);
    if (flip == SDL_FLIP_NONE && std::fabs(turn) < 0.01f)
        SDL_RenderCopyF(runtime.GetBackend().Renderer(), t, nullptr, &d);
    else
        SDL_RenderCopyExF(runtime.GetBackend().Renderer(), t, nullptr, &d, angleDeg, &center, flip);
    Mix(reinterpret_cast<uintptr_t>(t));
    Mix(static_cast<uint64_t>(d.x * 16) ^ (static_cast<uint64_t>(d.y * 16) << 20) ^
        (static_cast<uint64_t>(d.w * 16) << 40));
    Mix(static_cast<uint64_t>(angleDeg * 64) ^ (static_cast<uint64_t>(ToByte(tint.a)) << 32) ^
        (static_cast<uint64_t>(ToByte(tint.r)) << 40) ^ (static_cast<uint64_t>(ToByte(tint.g)) << 48));
}

std::vector<std::vector<RenderSystem::Run>> RenderSystem::ParseRich(const std::string& text) {
    std::vector<std::vector<Run>> lines(1);
    std::vector<float> sizes;
    std::vector<Color> colors;
    int boldDepth = 0;
    std::string cur;
    auto flush = [&]() {
        if (cur.empty()) return;
        lines.back().push_back({cur, sizes.empty() ? -1.0f : sizes.back(),
                                colors.empty() ? Color{} : colors.back(), !colors.empty(), boldDepth > 0});
        cur.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\n') {
            flush();
            lines.emplace_back();
            continue;
        }
        if (ch == '<') {
            const size_t end = text.find('>', i);
            if (end != std::string::npos) {
                const std::string tag = text.substr(i + 1, end - i - 1);
                bool known = true;
                if (tag.rfind("size=", 0) == 0) {
                    flush();
                    sizes.push_back(std::strtof(tag.c_str() + 5, nullptr));
                } else if (tag == "/size") {
                    flush();
                    if (!sizes.empty()) sizes.pop_back();
                } else if (tag.rfind("color=#", 0) == 0 && (tag.size() == 13 || tag.size() == 15)) {
                    flush();
                    const unsigned long v = std::strtoul(tag.c_str() + 7, nullptr, 16);
                    colors.push_back(tag.size() == 13
                                         ? Color::Hex(static_cast<unsigned>(v))
                                         : Color::Hex(static_cast<unsigned>(v >> 8), (v & 255) / 255.0f));
                } else if (tag == "/color") {
                    flush();
                    if (!colors.empty()) colors.pop_back();
                } else if (tag == "b") {
                    flush();
                    ++boldDepth;
                } else if (tag == "/b") {
                    flush();
                    boldDepth = std::max(0, boldDepth - 1);
                } else {
                    known = false;
                }
                if (known) {
                    i = end;
                    continue;
                }
            }
        }
        cur += ch;
    }
    flush();
    return lines;
}

void RenderSystem::DrawRichText(const std::string& text, Rect box, float basePx, float unitScale, Color color,
                                int alignH, int alignV, bool bold, Color outline, float lineSpacing) {
    if (text.empty() || color.a <= 0.001f || basePx < 1) return;
    // Font sizes come in buckets; the glyph textures are scaled to the exact size.
    struct Placed {
        SDL_Texture* tex;
        SDL_Texture* outlineTex;
        float w, h;
        Color color;
    };
    struct Line {
        std::vector<Placed> runs;
        float width = 0, height = 0;
    };
    std::vector<Line> lines;
    float total = 0;
    for (auto& runs : ParseRich(text)) {
        Line line;
        line.height = basePx * lineSpacing;
        for (auto& run : runs) {
            // <size=N> is absolute, in the label's own units.
            const float exact = run.size > 0 ? run.size * unitScale : basePx;
            // Whole-pixel font sizes drawn at their own size: glyphs stay crisp and the copy unscaled.
            const int px = std::max(4, static_cast<int>(std::lround(exact)));
            int tw = 0, th = 0;
            const Color runColor = run.hasColor ? run.color.WithAlpha(run.color.a * color.a) : color;
            SDL_Texture* t = TextTexture(run.text, px, bold || run.bold, runColor, &tw, &th);
            if (!t) continue;
            int ow = 0, oh = 0;
            SDL_Texture* ot =
                outline.a > 0.001f ? TextTexture(run.text, px, bold || run.bold, outline, &ow, &oh) : nullptr;
            const float k = 1.0f;
            line.runs.push_back({t, ot, tw * k, th * k, runColor});
            line.width += tw * k;
            line.height = std::max(line.height, th * k * (lineSpacing > 0 ? lineSpacing : 1.0f));
        }
        total += line.height;
        lines.push_back(std::move(line));
    }
    float y = alignV == 0 ? box.y : alignV == 1 ? box.y + (box.h - total) * 0.5f : box.y + box.h - total;
    SDL_Renderer* r = runtime.GetBackend().Renderer();
    for (auto& line : lines) {
        float x = alignH == 0   ? box.x
                  : alignH == 1 ? box.x + (box.w - line.width) * 0.5f
                                : box.x + box.w - line.width;
        for (auto& p : line.runs) {
            SDL_FRect d{std::round(x), std::round(y + (line.height - p.h) * 0.5f), p.w, p.h};
            if (p.outlineTex) {
                const float o = std::round(std::max(1.0f, p.h * 0.06f));
                SDL_SetTextureAlphaMod(p.outlineTex, ToByte(outline.a * color.a));
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dy = -1; dy <= 1; ++dy) {
                        if (!dx && !dy) continue;
                        SDL_FRect od{d.x + dx * o, d.y + dy * o, d.w, d.h};
                        SDL_RenderCopyF(r, p.outlineTex, nullptr, &od);
                    }
            }
            SDL_SetTextureAlphaMod(p.tex, ToByte(p.color.a));
            SDL_RenderCopyF(r, p.tex, nullptr, &d);
            Mix(reinterpret_cast<uintptr_t>(p.tex) ^ (static_cast<uint64_t>(d.x * 8) << 24) ^
                (static_cast<uint64_t>(d.y * 8) << 44) ^ ToByte(p.color.a));
            x += p.w;
        }
        y += line.height;
    }
}

void RenderSystem::WalkUi(const std::function<void(GameObject&, const UiFrame&)>& fn) const {
    std::vector<Canvas*> canvases = FindAll<Canvas>();
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) {
        const int la = SortingLayers::IndexOf(a->sortingLayerName),
                  lb = SortingLayers::IndexOf(b->sortingLayerName);
        return la != lb ? la < lb : a->sortingOrder < b->sortingOrder;
    });
    std::function<void(GameObject&, const UiFrame&)> walk = [&](GameObject& o, const UiFrame& parent) {
        if (!o.ActiveSelf() || o.IsDestroyed()) return;
        const UiFrame f = ChildFrame(parent, o);
        fn(o, f);
        for (Transform* c : o.transform.Children())
            if (!c->Owner().GetComponent<Canvas>()) walk(c->Owner(), f);
    };
    for (Canvas* c : canvases) {
        const UiFrame root = RootFrame(*c);
        fn(c->gameObject(), root);
        for (Transform* child : c->transform().Children())
            if (!child->Owner().GetComponent<Canvas>()) walk(child->Owner(), root);
    }
}

void RenderSystem::Render() {
    ++renderedFrames;
    fingerprint = 1469598103934665603ull;
    SDL_Renderer* r = runtime.GetBackend().Renderer();
    if (!r) return;
    const Vec2 screen = runtime.ScreenSize();
    Camera* cam = Camera::Main();
    const Color bg = cam ? cam->backgroundColor : Color::Black();
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255);
    SDL_RenderClear(r);
    Mix(static_cast<uint64_t>(screen.x) << 32 | static_cast<uint64_t>(screen.y));

    std::vector<DrawItem> items;
    const auto& comps = runtime.AllComponents();
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i];
        if (!c || !c->IsAlive() || !c->enabled || !c->gameObject().ActiveInHierarchy()) continue;
        if (auto* s = dynamic_cast<SpriteRenderer*>(c)) {
            if (s->sprite)
                items.push_back({SortingLayers::IndexOf(s->sortingLayerName), s->sortingOrder, i, 0, c});
        } else if (auto* t = dynamic_cast<TextRenderer*>(c)) {
            if (!t->text.empty())
                items.push_back({SortingLayers::IndexOf(t->sortingLayerName), t->sortingOrder, i, 1, c});
        } else if (auto* cv = dynamic_cast<Canvas*>(c)) {
            if (!cv->transform().Parent() || !cv->transform().Parent()->Owner().GetComponent<Canvas>())
                items.push_back({SortingLayers::IndexOf(cv->sortingLayerName), cv->sortingOrder, i, 2, c});
        } else if (auto* p = dynamic_cast<ParticleSystem*>(c)) {
            if (p->ParticleCount() > 0)
                items.push_back({SortingLayers::IndexOf(p->sortingLayerName), p->sortingOrder, i, 3, c});
        }
    }
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.seq < b.seq;
    });

    const float ppu = cam ? cam->PixelsPerUnit() : screen.y / 10.0f;
    auto worldRect = [&](Vec3 pos, Vec2 size, Vec2 pivot, Vec3 scale) {
        const Vec2 sp = cam ? cam->WorldToScreenPoint(pos) : Vec2{pos.x * ppu, pos.y * ppu};
        const float w = size.x * scale.x * ppu, h = size.y * scale.y * ppu;
        return Rect{sp.x - pivot.x * w, sp.y - (1.0f - pivot.y) * h, w, h};
    };

    for (const DrawItem& it : items) {
        if (it.kind == 0) {
            auto* s = static_cast<SpriteRenderer*>(it.component);
            const Transform& t = s->transform();
            const Vec3 scale = t.LossyScale();
            const Rect d = worldRect(t.Position(), s->sprite->size, s->sprite->pivot, scale);
            const float mag = std::max(std::fabs(scale.x), std::fabs(scale.y));
            if (std::fabs(scale.x - 1.0f) < 1e-4f && std::fabs(scale.y - 1.0f) < 1e-4f) {
                // At rest: a picture of exactly the size it covers, on whole pixels, so the copy needs no
                // scaling (crisper, and the fast path of every renderer).
                const Rect snapped = SnapToPixels(d);
                DrawSprite(s->sprite, snapped, -t.Rotation(), {s->sprite->pivot.x, 1.0f - s->sprite->pivot.y},
                           s->color, s->flipX, static_cast<int>(snapped.w), static_cast<int>(snapped.h));
                continue;
            }
            float k = mag;
            if (mag >= 0.5f && mag < 1.0f) k = 1.0f;
            const int tw = Bucket(std::fabs(s->sprite->size.x * ppu * k));
            const int th = Bucket(std::fabs(s->sprite->size.y * ppu * k));
            DrawSprite(s->sprite, d, -t.Rotation(), {s->sprite->pivot.x, 1.0f - s->sprite->pivot.y}, s->color,
                       s->flipX, tw, th);
        } else if (it.kind == 1) {
            auto* t = static_cast<TextRenderer*>(it.component);
            const Vec3 scale = t->transform().LossyScale();
            if (t->background) {
                const Rect d =
                    worldRect(t->transform().Position(), t->background->size, t->background->pivot, scale);
                const Color tint = t->backgroundColor.WithAlpha(t->backgroundColor.a * t->color.a);
                DrawSprite(t->background, d, -t->transform().Rotation(), {0.5f, 0.5f}, tint, false,
                           Bucket(std::fabs(d.w)), Bucket(std::fabs(d.h)));
            }
            const float px = t->fontSize * ppu * std::fabs(scale.y);
            const Vec2 sp = cam ? cam->WorldToScreenPoint(t->transform().Position()) : Vec2{};
            const float boxW = 4096;
            const int align = t->alignment == TextAlign::Left ? 0 : t->alignment == TextAlign::Center ? 1 : 2;
            const float x0 = align == 0 ? sp.x : align == 1 ? sp.x - boxW * 0.5f : sp.x - boxW;
            DrawRichText(t->text, {x0, sp.y - px, boxW, px * 2}, px, ppu * std::fabs(scale.y), t->color,
                         align, 1, t->bold, t->outlineColor, 1.0f);
        } else if (it.kind == 3) {
            auto* p = static_cast<ParticleSystem*>(it.component);
            if (!p->sprite) continue;
            for (const auto& part : p->Particles()) {
                const Rect d =
                    worldRect(part.position, p->sprite->size, {0.5f, 0.5f}, {part.size, part.size, 1});
                const int px = Bucket(std::max(4.0f, p->sprite->size.x * ppu * p->startSize));
                DrawSprite(p->sprite, d, -part.rotation, {0.5f, 0.5f}, part.color, false, px, px);
            }
        } else {
            auto* canvas = static_cast<Canvas*>(it.component);
            const Vec2 canvasScale = RootFrame(*canvas).map.scale;
            std::function<void(GameObject&, const UiFrame&)> walk = [&](GameObject& o,
                                                                        const UiFrame& parent) {
                if (!o.ActiveSelf() || o.IsDestroyed()) return;
                const UiFrame f = &o == &canvas->gameObject() ? parent : ChildFrame(parent, o);
                const Rect sr = f.Screen();
                if (auto* img = o.GetComponent<Image>(); img && img->enabled) {
                    Color tint = img->color;
                    if (auto* b = o.GetComponent<Button>()) {
                        if (!b->interactable)
                            tint.a *= b->disabledAlpha;
                        else if (b->IsPressed())
                            tint = {tint.r * b->pressedTint, tint.g * b->pressedTint, tint.b * b->pressedTint,
                                    tint.a};
                    }
                    Rect d = sr;
                    if (img->preserveAspect && img->sprite && img->sprite->size.y > 0) {
                        const float aspect = img->sprite->size.x / img->sprite->size.y;
                        if (d.w / d.h > aspect) {
                            const float w = d.h * aspect;
                            d.x += (d.w - w) * 0.5f;
                            d.w = w;
                        } else {
                            const float h = d.w / aspect;
                            d.y += (d.h - h) * 0.5f;
                            d.h = h;
                        }
                    }
                    if (img->sprite && f.map.scale == canvasScale) {
                        // Not scaled by any transform: exact size on whole pixels, as for world sprites.
                        const Rect snapped = SnapToPixels(d);
                        DrawSprite(img->sprite, snapped, -o.transform.localRotation, {0.5f, 0.5f}, tint,
                                   false, static_cast<int>(snapped.w), static_cast<int>(snapped.h));
                    } else if (img->sprite) {
                        DrawSprite(img->sprite, d, -o.transform.localRotation, {0.5f, 0.5f}, tint, false,
                                   Bucket(std::fabs(d.w)), Bucket(std::fabs(d.h)));
                    } else if (tint.a > 0.001f) {
                        SDL_SetRenderDrawColor(r, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b),
                                               ToByte(tint.a));
                        SDL_FRect fr{d.x, d.y, d.w, d.h};
                        SDL_RenderFillRectF(r, &fr);
                        Mix(static_cast<uint64_t>(d.x) ^ (static_cast<uint64_t>(d.y) << 16) ^
                            (static_cast<uint64_t>(ToByte(tint.a)) << 40));
                    }
                }
                if (auto* l = o.GetComponent<Label>(); l && l->enabled && !l->text.empty()) {
                    const float unit = f.map.scale.y;
                    const int ah = l->alignment == TextAlign::Left     ? 0
                                   : l->alignment == TextAlign::Center ? 1
                                                                       : 2;
                    const int av = l->verticalAlignment == TextVAlign::Top      ? 0
                                   : l->verticalAlignment == TextVAlign::Middle ? 1
                                                                                : 2;
                    DrawRichText(l->text, sr, l->fontSize * unit, unit, l->color, ah, av, l->bold,
                                 l->outlineColor, l->lineSpacing);
                }
                for (Transform* c : o.transform.Children())
                    if (!c->Owner().GetComponent<Canvas>()) walk(c->Owner(), f);
            };
            walk(canvas->gameObject(), RootFrame(*canvas));
        }
    }
    Evict();
}

bool RenderSystem::SavePng(const std::string& path, std::string* error) {
    SDL_Renderer* r = runtime.GetBackend().Renderer();
    const Vec2 size = runtime.ScreenSize();
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        if (error) *error = SDL_GetError();
        return false;
    }
    bool ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
    if (ok) ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok && error) *error = SDL_GetError();
    SDL_FreeSurface(s);
    return ok;
}
