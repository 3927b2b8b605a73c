#include "engine/render/RenderSystem.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/platform/FileSystem.h"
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
    const std::string packPath = Platform::AssetDir() + "/pictures.pack";
    // Only the software renderer is known to keep the target between frames; others repaint it all.
    SDL_RendererInfo info{};
    if (SDL_Renderer* r = runtime.GetBackend().Renderer(); r && SDL_GetRendererInfo(r, &info) == 0)
        targetKept = info.name && std::string(info.name) == "software";
    std::string why;
    if (FileSystem::Exists(packPath) && !pack.Open(packPath, &why))
        Log::Warning("Pictures drawn at run time: " + why);
    if (TTF_WasInit() || TTF_Init() == 0)
        ttfReady = true;
    else
        Log::Error(std::string("Text disabled: ") + TTF_GetError());
}

RenderSystem::~RenderSystem() {
    for (auto& [k, e] : textures)
        if (e.texture) SDL_DestroyTexture(e.texture);
    for (auto& [k, t] : bands)
        SDL_DestroyTexture(t);
    for (auto& [k, f] : fonts)
        if (f) TTF_CloseFont(static_cast<TTF_Font*>(f));
}

void RenderSystem::ClearCache() {
    for (auto& [k, e] : textures)
        if (e.texture) SDL_DestroyTexture(e.texture);
    textures.clear();
    for (auto& [k, t] : bands)
        SDL_DestroyTexture(t);
    bands.clear();
    commands.clear();
    drawn.clear();  // it names freed textures: the next Draw repaints everything
    textureBytes = 0;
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

RenderSystem::TextureEntry& RenderSystem::NewEntry(const std::string& key, SDL_Texture* texture, int w,
                                                   int h) {
    TextureEntry& e = textures[key];
    e.texture = texture;
    e.id = nextTextureId++;
    e.w = w;
    e.h = h;
    e.bytes = static_cast<size_t>(w) * h * 4;
    e.lastUsed = renderedFrames;
    textureBytes += e.bytes;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return e;
}

const RenderSystem::TextureEntry* RenderSystem::SpriteTexture(const Sprite& sprite, int w, int h) {
    w = std::clamp(w, 1, 4096);
    h = std::clamp(h, 1, 4096);
    std::string key = "s";
    const SpriteAsset* asset = sprite.get();
    key.append(reinterpret_cast<const char*>(&asset), sizeof(asset));
    key += std::to_string(w) + "x" + std::to_string(h);
    if (auto it = textures.find(key); it != textures.end()) {
        it->second.lastUsed = renderedFrames;
        return &it->second;
    }
    if (const PicturePack::View* baked = pack.Find(sprite->name, w, h)) {
        const TextureEntry* e = PixelTexture(key, *baked);
        pack.Release(*baked);
        return e;
    }
    if (!sprite->draw) return nullptr;
    Pixmap p = sprite->draw(w, h);
    if (!p.Valid() || p.width <= 0 || p.height <= 0) return nullptr;
    // ARGB8888 is the format of the render targets we meet (window surfaces, the headless surface's
    // software renderer reads it natively); matching it keeps blits on the renderers' fast paths.
    for (size_t i = 0; i + 3 < p.rgba.size(); i += 4)
        std::swap(p.rgba[i], p.rgba[i + 2]);
    // An opaque picture (a background) needs no blending: the software renderer copies it far faster.
    bool opaque = true;
    for (size_t i = 3; i < p.rgba.size() && opaque; i += 4)
        opaque = p.rgba[i] == 255;
    const TextureEntry* e = PixelTexture(key, {p.width, p.height, opaque, p.rgba.data()});
    if (recording) recording->push_back({sprite->name, w, h, p.width, p.height, opaque, std::move(p.rgba)});
    return e;
}

namespace {
// Text of one colour with its outline (the glyphs' shape laid at the eight neighbouring offsets, as
// eight translucent copies would lay it) composed under it, so a label is one copy instead of nine.
// Both colours are uniform, so only the glyph coverage of the rendered text is needed.
SDL_Surface* ComposeOutlined(SDL_Surface* text, SDL_Color fill, SDL_Color line, int o, uint8_t lineAlpha) {
    const int w = text->w + 2 * o, h = text->h + 2 * o;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    std::vector<float> cover(static_cast<size_t>(w) * h, 0.0f);  // glyph coverage at its place in `out`
    for (int y = 0; y < text->h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(text->pixels) + y * text->pitch);
        for (int x = 0; x < text->w; ++x)
            cover[static_cast<size_t>(y + o) * w + x + o] = static_cast<float>(row[x] >> 24) / 255.0f;
    }
    const float la = static_cast<float>(lineAlpha) / 255.0f;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < w; ++x) {
            float through = 1.0f;  // what the eight outline copies let through
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int sx = x - dx * o, sy = y - dy * o;
                    if ((dx || dy) && sx >= 0 && sy >= 0 && sx < w && sy < h)
                        through *= 1.0f - cover[static_cast<size_t>(sy) * w + sx] * la;
                }
            const float outline = 1.0f - through, t = cover[static_cast<size_t>(y) * w + x];
            const float a = t + outline * (1.0f - t);
            uint32_t px = 0;
            if (a > 0.0f) {
                auto mix = [&](uint8_t f, uint8_t l) {
                    return static_cast<uint32_t>((f * t + l * outline * (1.0f - t)) / a + 0.5f);
                };
                px = static_cast<uint32_t>(a * 255.0f + 0.5f) << 24 | mix(fill.r, line.r) << 16 |
                     mix(fill.g, line.g) << 8 | mix(fill.b, line.b);
            }
            row[x] = px;
        }
    }
    return out;
}
}  // namespace

const RenderSystem::TextureEntry* RenderSystem::TextTexture(const std::string& text, int px, bool bold,
                                                            Color color, Color outline, int outlinePx) {
    // The colour is part of the glyphs, not a modulation at draw time: modulated blits are the
    // software renderer's slowest path, and a label's colour rarely changes.
    const SDL_Color rgb{ToByte(color.r), ToByte(color.g), ToByte(color.b), 255};
    const SDL_Color line{ToByte(outline.r), ToByte(outline.g), ToByte(outline.b), 255};
    const uint8_t lineAlpha = outlinePx > 0 ? ToByte(outline.a) : 0;
    std::string key = "t" + std::to_string(px) + (bold ? "b" : "r") + std::to_string(rgb.r) + "," +
                      std::to_string(rgb.g) + "," + std::to_string(rgb.b);
    if (lineAlpha > 0)
        key += "o" + std::to_string(outlinePx) + "," + std::to_string(line.r) + "," + std::to_string(line.g) +
               "," + std::to_string(line.b) + "," + std::to_string(lineAlpha);
    key += ":" + text;
    if (auto it = textures.find(key); it != textures.end()) {
        it->second.lastUsed = renderedFrames;
        return &it->second;
    }
    if (const PicturePack::View* baked = pack.Find(key, 0, 0)) {
        const TextureEntry* e = PixelTexture(key, *baked);
        pack.Release(*baked);
        return e;
    }
    auto* font = static_cast<TTF_Font*>(Font(px, bold));
    if (!font || text.empty()) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), rgb);
    if (!s) return nullptr;
    if (lineAlpha > 0 && s->format->format == SDL_PIXELFORMAT_ARGB8888) {  // what blended text comes as
        SDL_Surface* composed = ComposeOutlined(s, rgb, line, outlinePx, lineAlpha);
        if (composed) {
            SDL_FreeSurface(s);
            s = composed;
        }
    }
    SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? s
                            : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    const TextureEntry* e = nullptr;
    if (argb) {
        // ARGB8888 in memory is B, G, R, A: the pictures' byte order.
        const auto* pixels = static_cast<const uint8_t*>(argb->pixels);
        e = PixelTexture(key, {argb->w, argb->h, false, pixels}, argb->pitch);
        if (recording) {
            std::vector<uint8_t> bgra(static_cast<size_t>(argb->w) * argb->h * 4);
            for (int y = 0; y < argb->h; ++y)
                std::memcpy(bgra.data() + static_cast<size_t>(y) * argb->w * 4,
                            pixels + static_cast<size_t>(y) * argb->pitch, static_cast<size_t>(argb->w) * 4);
            recording->push_back({key, 0, 0, argb->w, argb->h, false, std::move(bgra)});
        }
        if (argb != s) SDL_FreeSurface(argb);
    }
    SDL_FreeSurface(s);
    return e;
}

const RenderSystem::TextureEntry* RenderSystem::PixelTexture(const std::string& key,
                                                             const PicturePack::View& v, int pitch) {
    SDL_Texture* t = SDL_CreateTexture(runtime.GetBackend().Renderer(), SDL_PIXELFORMAT_BGRA32,
                                       SDL_TEXTUREACCESS_STATIC, v.width, v.height);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, v.bgra, pitch > 0 ? pitch : v.width * 4);
    TextureEntry& e = NewEntry(key, t, v.width, v.height);
    e.opaque = v.opaque;
    return &e;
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
    const TextureEntry* e = SpriteTexture(sprite, texW, texH);
    if (!e) return;
    DrawCommand c;
    c.texture = e->texture;
    c.textureId = e->id;
    c.r = ToByte(tint.r);
    c.g = ToByte(tint.g);
    c.b = ToByte(tint.b);
    c.a = ToByte(tint.a);
    c.blend = !(e->opaque && c.a == 255);
    c.x = dst.x;
    c.y = dst.y;
    c.w = dst.w;
    c.h = dst.h;
    if (c.w < 0) {
        c.x += c.w;
        c.w = -c.w;
        c.flip |= SDL_FLIP_HORIZONTAL;
    }
    if (c.h < 0) {
        c.y += c.h;
        c.h = -c.h;
        c.flip |= SDL_FLIP_VERTICAL;
    }
    if (flipX) c.flip ^= SDL_FLIP_HORIZONTAL;
    // The plain copy is the fast path of every renderer (the software one rotates through a slow
    // general routine even for a zero angle), so only turned or mirrored sprites take the other.
    const float turn = std::fmod(angleDeg, 360.0f);
    if (std::fabs(turn) >= 0.01f) c.angle = angleDeg;
    c.centerX = pivot.x * c.w;
    c.centerY = pivot.y * c.h;
    c.exact = c.flip == 0 && c.angle == 0 && std::lround(c.w) == e->w && std::lround(c.h) == e->h;
    Push(c);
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
    struct Placed {
        const TextureEntry* tex;
        int pad;  // the outline's margin around the glyphs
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
            const Color runColor = run.hasColor ? run.color.WithAlpha(run.color.a * color.a) : color;
            // The outline reaches about 7 % of the type size around the glyphs.
            const int pad = outline.a > 0.001f ? static_cast<int>(std::round(std::max(1.0f, px * 0.07f))) : 0;
            const TextureEntry* t = TextTexture(run.text, px, bold || run.bold, runColor, outline, pad);
            if (!t) continue;
            const float tw = static_cast<float>(t->w - 2 * pad), th = static_cast<float>(t->h - 2 * pad);
            line.runs.push_back({t, pad, tw, th, runColor});
            line.width += tw;
            line.height = std::max(line.height, th * (lineSpacing > 0 ? lineSpacing : 1.0f));
        }
        total += line.height;
        lines.push_back(std::move(line));
    }
    float y = alignV == 0 ? box.y : alignV == 1 ? box.y + (box.h - total) * 0.5f : box.y + box.h - total;
    for (auto& line : lines) {
        float x = alignH == 0   ? box.x
                  : alignH == 1 ? box.x + (box.w - line.width) * 0.5f
                                : box.x + box.w - line.width;
        for (auto& p : line.runs) {
            DrawCommand c;
            c.texture = p.tex->texture;
            c.textureId = p.tex->id;
            c.x = std::round(x) - static_cast<float>(p.pad);
            c.y = std::round(y + (line.height - p.h) * 0.5f) - static_cast<float>(p.pad);
            c.w = static_cast<float>(p.tex->w);
            c.h = static_cast<float>(p.tex->h);
            c.a = ToByte(p.color.a);
            Push(c);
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
    Build();
    Draw();
}

void RenderSystem::Build() {
    ++renderedFrames;
    commands.clear();
    SDL_Renderer* r = runtime.GetBackend().Renderer();
    if (!r) return;
    const Vec2 screen = runtime.ScreenSize();
    screenW = static_cast<int>(screen.x);
    screenH = static_cast<int>(screen.y);
    Camera* cam = Camera::Main();
    const Color bg = cam ? cam->backgroundColor : Color::Black();
    clearR = ToByte(bg.r);
    clearG = ToByte(bg.g);
    clearB = ToByte(bg.b);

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
                        DrawCommand c;
                        c.x = d.x;
                        c.y = d.y;
                        c.w = d.w;
                        c.h = d.h;
                        c.r = ToByte(tint.r);
                        c.g = ToByte(tint.g);
                        c.b = ToByte(tint.b);
                        c.a = ToByte(tint.a);
                        c.blend = c.a < 255;
                        Push(c);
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
    uint64_t f = 1469598103934665603ull;
    auto mix = [&f](uint64_t v) { f = (f ^ v) * 1099511628211ull; };
    mix(static_cast<uint64_t>(screenW) << 32 | static_cast<uint64_t>(screenH));
    mix(static_cast<uint64_t>(clearR) << 16 | static_cast<uint64_t>(clearG) << 8 | clearB);
    for (const DrawCommand& c : commands)
        mix(c.Hash());
    fingerprint = f;
}

uint64_t RenderSystem::DrawCommand::Hash() const {
    uint64_t f = 1469598103934665603ull;
    auto mix = [&f](uint64_t v) { f = (f ^ v) * 1099511628211ull; };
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

void RenderSystem::Push(DrawCommand c) {
    if (c.w <= 0 || c.h <= 0 || c.a == 0) return;
    // The pixels it may touch: the turned corners for a turned copy, and one pixel of margin for the
    // renderers' rounding and filtering.
    float x0 = c.x, y0 = c.y, x1 = c.x + c.w, y1 = c.y + c.h;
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
    c.bx0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    c.by0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    c.bx1 = std::min(screenW, static_cast<int>(std::ceil(x1)) + 1);
    c.by1 = std::min(screenH, static_cast<int>(std::ceil(y1)) + 1);
    if (c.bx0 >= c.bx1 || c.by0 >= c.by1) return;  // off screen
    commands.push_back(c);
}

bool RenderSystem::FillWithBands(const DrawCommand& c, SDL_Renderer* r) {
    // The software renderer blends a translucent fill in a generic routine, pixel by pixel; its copy of
    // a picture without an alpha channel at a constant alpha is three to four times faster and gives the
    // same pixels. Whole-pixel rectangles only, so the two cover exactly the same pixels.
    constexpr int BAND_W = 512, BAND_H = 16;
    constexpr size_t MAX_BANDS = 16;  // a fill whose colour is animated must not make one a frame
    if (c.x != std::floor(c.x) || c.y != std::floor(c.y) || c.w != std::floor(c.w) || c.h != std::floor(c.h))
        return false;
    const uint32_t rgb = static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b;
    if (bands.size() >= MAX_BANDS && !bands.count(rgb)) {
        for (auto& [k, t] : bands)
            SDL_DestroyTexture(t);
        bands.clear();
    }
    SDL_Texture*& band = bands[rgb];
    if (!band) {
        band = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, BAND_W, BAND_H);
        if (!band) {
            bands.erase(rgb);
            return false;
        }
        const std::vector<uint32_t> pixels(static_cast<size_t>(BAND_W) * BAND_H, 0xff000000u | rgb);
        SDL_UpdateTexture(band, nullptr, pixels.data(), BAND_W * 4);
        SDL_SetTextureBlendMode(band, SDL_BLENDMODE_BLEND);
    }
    SDL_SetTextureAlphaMod(band, c.a);
    const int x0 = static_cast<int>(c.x), y0 = static_cast<int>(c.y);
    const int x1 = x0 + static_cast<int>(c.w), y1 = y0 + static_cast<int>(c.h);
    for (int y = y0; y < y1; y += BAND_H)
        for (int x = x0; x < x1; x += BAND_W) {
            const int w = std::min(BAND_W, x1 - x), h = std::min(BAND_H, y1 - y);
            const SDL_Rect src{0, 0, w, h}, dst{x, y, w, h};
            SDL_RenderCopy(r, band, &src, &dst);
        }
    return true;
}

void RenderSystem::Execute(const DrawCommand& c, SDL_Renderer* r) {
    const SDL_FRect d{c.x, c.y, c.w, c.h};
    if (!c.texture) {
        if (c.blend && targetKept && FillWithBands(c, r)) return;
        SDL_SetRenderDrawBlendMode(r, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(r, &d);
        return;
    }
    SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(c.texture, c.a);
    SDL_SetTextureBlendMode(c.texture, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    if (c.flip == 0 && c.angle == 0) {
        SDL_RenderCopyF(r, c.texture, nullptr, &d);
    } else {
        const SDL_FPoint center{c.centerX, c.centerY};
        SDL_RenderCopyExF(r, c.texture, nullptr, &d, c.angle, &center, static_cast<SDL_RendererFlip>(c.flip));
    }
}

bool RenderSystem::DirtyRects(std::vector<PixelRect>* rects) const {
    // Commands found in both lists, in the same order, stay as they are; the others are repainted
    // where they were and where they are.
    std::unordered_map<uint64_t, int> before;
    before.reserve(drawn.size() * 2);
    for (const DrawCommand& c : drawn)
        ++before[c.Hash()];
    std::vector<uint64_t> keptNow, keptBefore;
    std::vector<PixelRect> changed;
    std::unordered_map<uint64_t, int> now;
    now.reserve(commands.size() * 2);
    for (const DrawCommand& c : commands) {
        const uint64_t h = c.Hash();
        ++now[h];
        if (auto it = before.find(h); it != before.end() && it->second > 0) {
            --it->second;
            keptNow.push_back(h);
        } else {
            changed.push_back({c.bx0, c.by0, c.bx1, c.by1});
        }
    }
    for (const DrawCommand& c : drawn) {
        const uint64_t h = c.Hash();
        if (auto it = now.find(h); it != now.end() && it->second > 0) {
            --it->second;
            keptBefore.push_back(h);
        } else {
            changed.push_back({c.bx0, c.by0, c.bx1, c.by1});
        }
    }
    if (keptNow != keptBefore) return false;  // the same pieces in another order

    // Merged into a few rectangles: overlapping or near ones become their bounding box.
    auto area = [](const PixelRect& a) { return static_cast<long>(a.x1 - a.x0) * (a.y1 - a.y0); };
    auto near = [](const PixelRect& a, const PixelRect& b) {
        constexpr int GAP = 8;
        return a.x0 <= b.x1 + GAP && b.x0 <= a.x1 + GAP && a.y0 <= b.y1 + GAP && b.y0 <= a.y1 + GAP;
    };
    auto unite = [](PixelRect& a, const PixelRect& b) {
        a = {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
    };
    auto add = [&](PixelRect r) {
        for (size_t i = 0; i < rects->size();) {
            if (near((*rects)[i], r)) {
                unite(r, (*rects)[i]);
                rects->erase(rects->begin() + static_cast<long>(i));
                i = 0;
            } else {
                ++i;
            }
        }
        rects->push_back(r);
    };
    rects->clear();
    for (const PixelRect& r : changed)
        add(r);
    // A scaled or turned copy that a rectangle cuts is repainted whole, and may reach further rectangles.
    for (bool grew = true; grew;) {
        grew = false;
        for (const DrawCommand& c : commands) {
            if (!c.texture || c.exact) continue;  // fills and plain copies clip exactly
            const PixelRect b{c.bx0, c.by0, c.bx1, c.by1};
            for (const PixelRect& r : *rects)
                if (r.x0 < b.x1 && b.x0 < r.x1 && r.y0 < b.y1 && b.y0 < r.y1 &&
                    !(r.x0 <= b.x0 && r.y0 <= b.y0 && r.x1 >= b.x1 && r.y1 >= b.y1)) {
                    add(b);
                    grew = true;
                    break;
                }
            if (grew) break;
        }
    }
    long total = 0;
    for (const PixelRect& r : *rects)
        total += area(r);
    // Past half the screen a full repaint costs about the same and is simpler for the renderer.
    return total * 2 <= static_cast<long>(screenW) * screenH;
}

void RenderSystem::Draw() {
    SDL_Renderer* r = runtime.GetBackend().Renderer();
    repaintedPixels = 0;
    if (!r) return;
    // The last command that covers the whole screen opaquely hides everything before it.
    size_t first = 0;
    bool covered = false;
    for (size_t i = commands.size(); i-- > 0 && !covered;) {
        const DrawCommand& c = commands[i];
        covered = !c.blend && c.angle == 0 && c.x <= 0 && c.y <= 0 &&
                  c.x + c.w >= static_cast<float>(screenW) && c.y + c.h >= static_cast<float>(screenH);
        if (covered) first = i;
    }
    std::vector<PixelRect> rects;
    const bool sameTarget = drawnW == screenW && drawnH == screenH && drawnClear[0] == clearR &&
                            drawnClear[1] == clearG && drawnClear[2] == clearB;
    const bool partial = partialRedraw && targetKept && sameTarget && !drawn.empty() && DirtyRects(&rects);
    if (partial) {
        for (const PixelRect& d : rects) {
            const SDL_Rect clip{d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0};
            SDL_RenderSetClipRect(r, &clip);
            if (!covered) {
                SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(r, clearR, clearG, clearB, 255);
                const SDL_FRect all{static_cast<float>(d.x0), static_cast<float>(d.y0),
                                    static_cast<float>(d.x1 - d.x0), static_cast<float>(d.y1 - d.y0)};
                SDL_RenderFillRectF(r, &all);
            }
            for (size_t i = first; i < commands.size(); ++i) {
                const DrawCommand& c = commands[i];
                if (c.bx0 < d.x1 && d.x0 < c.bx1 && c.by0 < d.y1 && d.y0 < c.by1) Execute(c, r);
            }
            repaintedPixels += static_cast<long>(d.x1 - d.x0) * (d.y1 - d.y0);
        }
        SDL_RenderSetClipRect(r, nullptr);
    } else {
        SDL_RenderSetClipRect(r, nullptr);
        if (!covered) {
            SDL_SetRenderDrawColor(r, clearR, clearG, clearB, 255);
            SDL_RenderClear(r);
        }
        for (size_t i = first; i < commands.size(); ++i)
            Execute(commands[i], r);
        repaintedPixels = static_cast<long>(screenW) * screenH;
    }
    drawn = commands;
    drawnW = screenW;
    drawnH = screenH;
    drawnClear[0] = clearR;
    drawnClear[1] = clearG;
    drawnClear[2] = clearB;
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
