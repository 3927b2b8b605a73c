#include "engine/render/TextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Log.h"
#include "engine/render/PixelMath.h"
#include "engine/render/TextureCache.h"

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

TextLayout::TextLayout(TextureCache& c, std::string dir) : cache(c), fontDir(std::move(dir)) {
    if (TTF_WasInit() || TTF_Init() == 0)
        ttfReady = true;
    else
        Log::Error(std::string("Text disabled: ") + TTF_GetError());
}

TextLayout::~TextLayout() {
    for (auto& [k, f] : fonts)
        if (f) TTF_CloseFont(static_cast<TTF_Font*>(f));
}

void* TextLayout::Font(int px, bool bold) {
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

Vec2 TextLayout::Measure(const std::string& text, float pixelSize, bool bold) {
    auto* font = static_cast<TTF_Font*>(Font(std::max(1, static_cast<int>(std::lround(pixelSize))), bold));
    int w = 0, h = 0;
    if (font) TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

const TextureEntry* TextLayout::RunTexture(const std::string& text, int px, bool bold, Color color,
                                           Color outline, int outlinePx) {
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
    if (const TextureEntry* e = cache.Find(key)) return e;
    if (const TextureEntry* e = cache.FromPack(key, key, 0, 0)) return e;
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
        e = cache.Add(key, {argb->w, argb->h, false, pixels}, argb->pitch);
        if (auto* recording = cache.Recording()) {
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

std::vector<std::vector<TextLayout::Run>> TextLayout::Parse(const std::string& text) {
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

std::vector<TextLayout::Placed> TextLayout::Layout(const std::string& text, Rect box,
                                                   const TextStyle& style) {
    std::vector<Placed> placed;
    if (text.empty() || style.color.a <= 0.001f || style.px < 1) return placed;
    struct Sized {
        const TextureEntry* texture;
        int pad;  // the outline's margin around the glyphs
        float w, h;
        float alpha;
    };
    struct Line {
        std::vector<Sized> runs;
        float width = 0, height = 0;
    };
    std::vector<Line> lines;
    float total = 0;
    for (auto& runs : Parse(text)) {
        Line line;
        line.height = style.px * style.lineSpacing;
        for (auto& run : runs) {
            // <size=N> is absolute, in the label's own units.
            const float exact = run.size > 0 ? run.size * style.unitScale : style.px;
            // Whole-pixel font sizes drawn at their own size: glyphs stay crisp and the copy unscaled.
            const int px = std::max(4, static_cast<int>(std::lround(exact)));
            const Color runColor =
                run.hasColor ? run.color.WithAlpha(run.color.a * style.color.a) : style.color;
            // The outline reaches about 7 % of the type size around the glyphs.
            const int pad =
                style.outline.a > 0.001f ? static_cast<int>(std::round(std::max(1.0f, px * 0.07f))) : 0;
            const TextureEntry* t =
                RunTexture(run.text, px, style.bold || run.bold, runColor, style.outline, pad);
            if (!t) continue;
            const float tw = static_cast<float>(t->w - 2 * pad), th = static_cast<float>(t->h - 2 * pad);
            line.runs.push_back({t, pad, tw, th, runColor.a});
            line.width += tw;
            line.height = std::max(line.height, th * (style.lineSpacing > 0 ? style.lineSpacing : 1.0f));
        }
        total += line.height;
        lines.push_back(std::move(line));
    }
    float y = style.verticalAlign == TextVAlign::Top      ? box.y
              : style.verticalAlign == TextVAlign::Middle ? box.y + (box.h - total) * 0.5f
                                                          : box.y + box.h - total;
    for (auto& line : lines) {
        float x = style.align == TextAlign::Left     ? box.x
                  : style.align == TextAlign::Center ? box.x + (box.w - line.width) * 0.5f
                                                     : box.x + box.w - line.width;
        for (auto& r : line.runs) {
            placed.push_back({r.texture, std::round(x) - static_cast<float>(r.pad),
                              std::round(y + (line.height - r.h) * 0.5f) - static_cast<float>(r.pad),
                              r.alpha});
            x += r.w;
        }
        y += line.height;
    }
    return placed;
}
