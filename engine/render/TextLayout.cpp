/*
 * Turns marked-up text into textures placed in a box. Layout and Bounds first ask Fit for the
 * parsed lines and a scale, which a fitted style finds by arranging the text at trial sizes
 * without rendering it. Arrange then places the runs and gets each picture from RunTexture, which
 * tries the shared cache, then the pack, and renders with SDL_ttf last. Measuring and rendering
 * share two faces whose size changes from call to call, so a font must be used before the next
 * call to Font. New pictures and budgeted fits draw on the cache's frame budget, so text may
 * appear some frames late.
 */
#include "engine/render/TextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "engine/Log.h"
#include "engine/render/PixelMath.h"
#include "engine/render/TextureCache.h"

namespace {
// Text of one colour with its outline (the glyphs' shape laid at the eight neighbouring offsets, as
// eight translucent copies would lay it) composed under it, so a label is one copy instead of nine.
// Both colours are uniform, so only the glyph coverage of the rendered text is needed.
SDL_Surface* ComposeOutlined(SDL_Surface* text, SDL_Color fill, SDL_Color line, int o, uint8_t lineAlpha) {
    // Room for the outline on every side: a 40 x 20 text with an outline of 2 becomes 44 x 24, its
    // glyphs starting at (2, 2).
    const int w = text->w + 2 * o, h = text->h + 2 * o;
    // On failure `text` is untouched and still the caller's to free, as it is on success.
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    std::vector<float> cover(static_cast<size_t>(w) * h, 0.0f);  // glyph coverage at its place in `out`
    for (int y = 0; y < text->h; ++y) {
        // Rows are `pitch` bytes apart, which may be more than four bytes a pixel. Coverage is the
        // top byte of each pixel, so `text` must be ARGB8888.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(text->pixels) +
                                                            static_cast<std::ptrdiff_t>(y) * text->pitch);
        for (int x = 0; x < text->w; ++x)
            cover[static_cast<size_t>(y + o) * w + x + o] = static_cast<float>(row[x] >> 24) / 255.0f;
    }
    const float la = static_cast<float>(lineAlpha) / 255.0f;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) +
                                                static_cast<std::ptrdiff_t>(y) * out->pitch);
        for (int x = 0; x < w; ++x) {
            float through = 1.0f;  // what the eight outline copies let through
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    // A copy shifted by (dx, dy) * o brings here the glyph pixel that lies that
                    // far back. Places outside the picture count as uncovered, and the unshifted
                    // copy is skipped because it is the text itself.
                    const int sx = x - dx * o, sy = y - dy * o;
                    if ((dx || dy) && sx >= 0 && sy >= 0 && sx < w && sy < h)
                        through *= 1.0f - cover[static_cast<size_t>(sy) * w + sx] * la;
                }
            // What is let through multiplies: two fully covering copies at half alpha leave 0.25,
            // so the outline there is 0.75.
            const float outline = 1.0f - through, t = cover[static_cast<size_t>(y) * w + x];
            // The glyph lies over the outline. With t = 0.5 and outline = 0.5, a is 0.75 and the
            // colours weigh 0.5 and 0.25; `mix` divides by `a` because the surface holds colours
            // not multiplied by alpha.
            const float a = t + outline * (1.0f - t);
            uint32_t px = 0;
            // A wholly clear pixel stays 0, which also keeps `mix` from dividing by zero.
            if (a > 0.0f) {
                auto mix = [&](uint8_t f, uint8_t l) {
                    return RoundNonNegative<uint32_t>((f * t + l * outline * (1.0f - t)) / a);
                };
                px = RoundNonNegative<uint32_t>(a * 255.0f) << 24 | mix(fill.r, line.r) << 16 |
                     mix(fill.g, line.g) << 8 | mix(fill.b, line.b);
            }
            row[x] = px;
        }
    }
    return out;
}
}  // namespace

// A failed start is logged but not fatal: ttfReady stays false, Font then returns null and every
// run measures as zero.
TextLayout::TextLayout(TextureCache& c, std::string dir) : cache(c), fontDir(std::move(dir)) {
    if (TTF_WasInit() || TTF_Init() == 0)
        ttfReady = true;
    else
        Log::Error(std::string("Text disabled: ") + TTF_GetError());
}

// The faces have to be closed while SDL_ttf is still running. The textures belong to the cache and
// are left alone.
TextLayout::~TextLayout() {
    for (void* f : faces)
        if (f) TTF_CloseFont(static_cast<TTF_Font*>(f));
}

// One face per weight, resized to each size asked for: a face opened per size would keep its own
// copy of the font's tables and glyph cache (fitting alone tries sizes that are never drawn). SDL_ttf
// sets a face's size the same way when it opens one, so the glyphs come out the same.
void* TextLayout::Font(int px, bool bold) {
    const size_t k = bold ? 1 : 0;
    // Marked before the attempt, so a missing font file is logged once and not for each label in
    // each frame.
    if (!opened[k] && ttfReady) {
        opened[k] = true;
        const std::string path = fontDir + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
        faces[k] = TTF_OpenFont(path.c_str(), px);
        facePx[k] = px;
        if (!faces[k]) Log::Error("Font " + path + ": " + TTF_GetError());
    }
    auto* font = static_cast<TTF_Font*>(faces[k]);
    if (!font) return nullptr;
    // Setting a size throws away the glyphs SDL_ttf has cached for the face, so it is skipped when
    // the size is unchanged. If it fails, facePx keeps the old size and the next call tries again.
    if (facePx[k] != px) {
        if (TTF_SetFontSize(font, px) != 0) return nullptr;
        facePx[k] = px;
    }
    return font;
}

// Takes the text literally, so tags count as characters. The size is rounded to a whole pixel of
// at least 1 (17.6 measures at 18), and without a font the result is zero.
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
    // Without an outline width the alpha is 0, so the key has no outline part whatever the
    // outline's colour.
    const uint8_t lineAlpha = outlinePx > 0 ? ToByte(outline.a) : 0;
    // The key spells out what changes the pixels: bold white "Hi" at 20 px is
    // "t20b255,255,255:Hi". The text colour's alpha is left out because it travels with the placed
    // run, so a fading label keeps one texture. The text comes last, after the fields of fixed
    // form.
    std::string key = "t" + std::to_string(px) + (bold ? "b" : "r") + std::to_string(rgb.r) + "," +
                      std::to_string(rgb.g) + "," + std::to_string(rgb.b);
    if (lineAlpha > 0)
        key += "o" + std::to_string(outlinePx) + "," + std::to_string(line.r) + "," + std::to_string(line.g) +
               "," + std::to_string(line.b) + "," + std::to_string(lineAlpha);
    key += ":" + text;
    if (const TextureEntry* e = cache.Find(key)) return e;
    // The key is also the picture's name in the pack, with size 0 x 0 as in the recording below; a
    // change to the key's format must reach the packed names too.
    if (const TextureEntry* e = cache.FromPack(key, key, 0, 0)) return e;
    // Asked only after both lookups, so a picture that already exists is shown even when the
    // budget is used up.
    if (!cache.MayDrawNew()) return nullptr;
    const uint64_t started = SDL_GetPerformanceCounter();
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
    // `argb` may be `s` itself or a converted copy; only a copy is freed separately below, or the
    // surface would be freed twice.
    SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? s
                            : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    const TextureEntry* e = nullptr;
    if (argb) {
        // ARGB8888 in memory is B, G, R, A: the pictures' byte order.
        const auto* pixels = static_cast<const uint8_t*>(argb->pixels);
        e = cache.Add(key, {argb->w, argb->h, false, pixels}, argb->pitch);
        // A recorded picture has tightly packed rows, while the surface's may be padded, hence the
        // copy row by row.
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
    cache.Spend(started);
    return e;
}

// Parse returns at least one line, so empty text gives an empty string, and a blank line in the
// middle keeps its line break.
std::string TextLayout::PlainText(const std::string& text) {
    std::string out;
    const auto lines = Parse(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += '\n';
        for (const Run& run : lines[i])
            out += run.text;
    }
    return out;
}

// Open sizes and colours are stacks and bold is a depth, so nested tags return to the enclosing
// style: "a<size=2>b</size>c" gives runs of size -1, 2 and -1. This state outlives a line break. A
// blank line is an empty list of runs.
std::vector<std::vector<TextLayout::Run>> TextLayout::Parse(const std::string& text) {
    std::vector<std::vector<Run>> lines(1);
    std::vector<float> sizes;
    std::vector<Color> colors;
    int boldDepth = 0;
    std::string cur;
    // Called before every change of style, since the gathered characters belong to the style
    // before the tag. Size -1 tells Arrange to use the base size.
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
            // A '<' that opens no known tag is kept as text, and scanning goes on right after it.
            // In "<<b>" the first '<' is shown and the second still turns bold on.
            if (end != std::string::npos) {
                const std::string tag = text.substr(i + 1, end - i - 1);
                bool known = true;
                if (tag.rfind("size=", 0) == 0) {
                    flush();
                    // A number that can't be read gives 0, which Arrange treats as the base size;
                    // it is still pushed, so that its closing tag has something to pop.
                    sizes.push_back(std::strtof(tag.c_str() + 5, nullptr));
                } else if (tag == "/size") {
                    flush();
                    if (!sizes.empty()) sizes.pop_back();
                } else if (tag.rfind("color=#", 0) == 0 && (tag.size() == 13 || tag.size() == 15)) {
                    flush();
                    // The digits start after the seven characters of "color=#", so a length of 13
                    // means six digits and 15 means eight. For "ff000080" the shift leaves ff0000
                    // and the low byte gives an alpha of 128/255.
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
                    // Leaves `i` on the '>', which the loop's own step then passes.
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

// Zero for empty text or a missing font, which makes Arrange drop the run.
Vec2 TextLayout::RunSize(const std::string& text, int px, bool bold) {
    auto* font = static_cast<TTF_Font*>(Font(px, bold));
    if (!font || text.empty()) return {};
    int w = 0, h = 0;
    TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Works in two passes, because vertical alignment needs the height of all lines before the first
// can be placed. Without `render` the pieces carry no texture, but their rects are found in the
// same way.
std::vector<TextLayout::Piece> TextLayout::Arrange(const Lines& lines, Rect box, const TextStyle& style,
                                                   bool render) {
    struct Sized {
        const TextureEntry* texture;
        float pad;  // the outline's margin around the glyphs
        float w, h;
        float alpha;
    };
    struct Line {
        std::vector<Sized> runs;
        float width = 0, height = 0, pad = 0;
    };
    std::vector<Line> laid;
    float total = 0;
    for (auto& runs : lines) {
        Line line;
        // The height a line has even without runs, so a blank line at 20 px and spacing 1.2 still
        // takes 24 pixels.
        line.height = style.px * style.lineSpacing;
        for (auto& run : runs) {
            // <size=N> is absolute, in the label's own units.
            const float exact = run.size > 0 ? run.size * style.unitScale : style.px;
            // Whole-pixel font sizes drawn at their own size: glyphs stay crisp and the copy unscaled.
            const int px = std::max(4, static_cast<int>(std::lround(exact)));
            // A tag can add bold but not take away the style's. A tagged colour's alpha is
            // multiplied by the label's, so coloured words fade along with the rest.
            const bool bold = style.bold || run.bold;
            const Color runColor =
                run.hasColor ? run.color.WithAlpha(run.color.a * style.color.a) : style.color;
            // The outline reaches about 7 % of the type size around the glyphs.
            const int pad =
                style.outline.a > 0.001f ? static_cast<int>(std::round(std::max(1.0f, px * 0.07f))) : 0;
            const TextureEntry* t = nullptr;
            Vec2 size;
            if (render) {
                // The texture includes the outline, so its margin is taken off again: runs advance
                // by their glyphs alone, and the outlines of neighbours may overlap.
                t = RunTexture(run.text, px, bold, runColor, style.outline, pad);
                if (t)
                    size = {static_cast<float>(t->w - 2 * pad), static_cast<float>(t->h - 2 * pad)};
                else if (cache.Deferred())
                    size = RunSize(run.text, px, bold);  // drawn in a later frame: its place is kept
                // A run that failed to render, as opposed to one put off, has no size and leaves
                // no gap.
                if (size.x <= 0) continue;
            } else {
                size = RunSize(run.text, px, bold);  // what SDL_ttf renders it at
                if (size.x <= 0) continue;
            }
            line.runs.push_back({t, static_cast<float>(pad), size.x, size.y, runColor.a});
            line.width += size.x;
            line.pad = std::max(line.pad, static_cast<float>(pad));
            line.height = std::max(line.height, size.y * (style.lineSpacing > 0 ? style.lineSpacing : 1.0f));
        }
        total += line.height;
        laid.push_back(std::move(line));
    }
    std::vector<Piece> pieces;
    // Text taller than its box overflows according to its alignment: downwards for Top, evenly
    // both ways for Middle, upwards for Bottom.
    float y = style.verticalAlign == TextVAlign::Top      ? box.y
              : style.verticalAlign == TextVAlign::Middle ? box.y + (box.h - total) * 0.5f
                                                          : box.y + box.h - total;
    for (auto& line : laid) {
        // Aligned with its outline: a left or right aligned line keeps it inside the box too.
        float x = style.align == TextAlign::Left     ? box.x + line.pad
                  : style.align == TextAlign::Center ? box.x + (box.w - line.width) * 0.5f
                                                     : box.x + box.w - line.width - line.pad;
        for (auto& r : line.runs) {
            // The glyphs' corner is rounded first and the whole-pixel margin taken off after, so
            // the copy lands on whole pixels. Runs of different sizes are centred on the line's
            // height, not set on a common baseline.
            pieces.push_back({r.texture,
                              {std::round(x) - r.pad, std::round(y + (line.height - r.h) * 0.5f) - r.pad,
                               r.w + 2 * r.pad, r.h + 2 * r.pad},
                              r.alpha});
            x += r.w;
        }
        y += line.height;
    }
    return pieces;
}

namespace {
// A zero-sized rect still counts as a point here, so callers start from their first piece and not
// from an empty rect.
Rect Union(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Both factors change, so words with a <size=N> of their own shrink in step with the base size.
TextStyle Scaled(TextStyle style, float scale) {
    style.px *= scale;
    style.unitScale *= scale;
    return style;
}
}  // namespace

// Renders nothing, so sizes can be tried without filling the cache with pictures. The rect
// includes the outline's margin.
Rect TextLayout::MeasuredBounds(const Lines& lines, Rect box, const TextStyle& style, float scale) {
    const std::vector<Piece> pieces = Arrange(lines, box, Scaled(style, scale), false);
    if (pieces.empty()) return {box.x + box.w * 0.5f, box.y + box.h * 0.5f, 0, 0};
    Rect r = pieces.front().rect;
    for (const Piece& p : pieces)
        r = Union(r, p.rect);
    return r;
}

// Breaks each line wider than `width` at most once, measured at `scale`. Lines that fit pass
// through unchanged, so a larger line count tells Fit that something was broken.
TextLayout::Lines TextLayout::Wrap(const Lines& lines, float width, const TextStyle& style, float scale) {
    Lines out;
    // Only the width is read, so the height of the box given here doesn't matter.
    auto widthOf = [&](const std::vector<Run>& runs) {
        return MeasuredBounds({runs}, {0, 0, width, style.px * 4}, style, scale).w;
    };
    for (const auto& runs : lines) {
        if (widthOf(runs) <= width) {
            out.push_back(runs);
            continue;
        }
        // Of the spaces, the one after which the longer half is shortest.
        std::vector<Run> bestLeft, bestRight;
        float best = -1;
        for (size_t r = 0; r < runs.size(); ++r)
            for (size_t c = runs[r].text.find(' '); c != std::string::npos;
                 c = runs[r].text.find(' ', c + 1)) {
                // Runs before `r` go left and those after it go right; run `r` itself is cut in
                // two halves of the same style, and the space is dropped. "one two three" can
                // become "one" and "two three" or "one two" and "three"; the second wins if "one
                // two" is narrower than "two three".
                std::vector<Run> left(runs.begin(), runs.begin() + static_cast<long>(r));
                std::vector<Run> right(runs.begin() + static_cast<long>(r) + 1, runs.end());
                Run head = runs[r], tail = runs[r];
                head.text = head.text.substr(0, c);
                tail.text = tail.text.substr(c + 1);
                if (!head.text.empty()) left.push_back(head);
                if (!tail.text.empty()) right.insert(right.begin(), tail);
                // A space at the very start or end of the line would leave an empty half, so it is
                // no place to break.
                if (left.empty() || right.empty()) continue;
                const float longer = std::max(widthOf(left), widthOf(right));
                if (best < 0 || longer < best) {
                    best = longer;
                    bestLeft = std::move(left);
                    bestRight = std::move(right);
                }
            }
        // Without a usable space the line stays whole and only shrinking can make it fit.
        if (best < 0) {
            out.push_back(runs);
            continue;
        }
        out.push_back(std::move(bestLeft));
        out.push_back(std::move(bestRight));
    }
    return out;
}

// The result points into `fitted` or at the one shared `unfitted`, so it must be used before the
// next call, which may clear or overwrite it. Null comes back only with `withinBudget`, when the
// fit is not stored and the budget is gone.
const TextLayout::Fitted* TextLayout::Fit(const std::string& text, Rect box, const TextStyle& style,
                                          bool withinBudget) {
    if (!style.fit) {
        unfitted.lines = Parse(text);
        unfitted.scale = 1;
        return &unfitted;
    }
    // Text is placed on whole pixels, so where it lands depends on the box's position within a pixel:
    // measured in the same box moved by whole pixels, the fit holds exactly where it is drawn.
    const Rect probe{box.x - std::floor(box.x), box.y - std::floor(box.y), box.w, box.h};
    // Holds what the measured size depends on besides the text. Colours are left out, and the
    // outline counts only as present or not, because its width follows the type size.
    char size[192];
    std::snprintf(size, sizeof size, "%.4f,%.4f,%.3f,%.3f,%.3f,%.3f,%.3f,%d,%d,%.3f:", probe.x, probe.y,
                  box.w, box.h, style.px, style.unitScale, style.lineSpacing, style.bold ? 1 : 0,
                  style.outline.a > 0.001f ? 1 : 0, style.minFit);
    const std::string key = size + text;
    if (auto it = fitted.find(key); it != fitted.end()) return &it->second;
    if (withinBudget && !cache.MayDrawNew()) return nullptr;
    const uint64_t started = SDL_GetPerformanceCounter();
    if (fitted.size() > 512) fitted.clear();  // sizes seen while a label pulses or a screen resizes

    // All four edges are compared, not just width and height, because rounding to whole pixels can
    // push a text of the right size over an edge. The tolerance absorbs floating-point error.
    auto fits = [&](const Lines& lines, float scale) {
        const Rect r = MeasuredBounds(lines, probe, style, scale);
        constexpr float e = 0.001f;
        return r.x >= probe.x - e && r.y >= probe.y - e && r.x + r.w <= probe.x + probe.w + e &&
               r.y + r.h <= probe.y + probe.h + e;
    };
    // The largest whole-pixel size from `topPx` down to `floorPx` that fits, or 0. The first guess scales
    // the measured overflow; text grows nearly in proportion to its size, so few sizes are tried.
    auto largest = [&](const Lines& lines, float topPx, float floorPx) -> float {
        const Rect r = MeasuredBounds(lines, probe, style, topPx / style.px);
        // Nothing measurable, as with no font, has no overflow to scale by, so the top size
        // stands.
        if (r.w <= 0) return topPx;
        // A text 300 wide at 40 px in a box 200 wide gives a guess of 26.7. The search starts at
        // 27, since rounding may let a slightly larger size fit, and steps down. It ends at 4
        // because Arrange sets no type smaller than that.
        const float guess = std::min(box.w / r.w, box.h / r.h) * topPx;
        for (float px = std::floor(std::min(topPx, guess + 1)); px >= floorPx && px >= 4; px -= 1)
            if (fits(lines, px / style.px)) return px;
        return 0;
    };
    Fitted result;
    result.lines = Parse(text);
    // The style's own size is tried first and kept with its fraction; text is shrunk but not
    // enlarged to fill the box.
    if (!fits(result.lines, 1)) {
        const float floorPx = std::max(4.0f, std::ceil(style.px * style.minFit));
        float px = largest(result.lines, style.px, floorPx);
        if (px == 0) {
            // Too large even at the floor: a second line, unless one line shrunk further reads larger
            // (a box too low for two).
            px = largest(result.lines, floorPx, 4);
            // Measured at the floor size, so only lines too wide even there are broken. The broken
            // text is then searched from the full size again, as its shorter lines may allow
            // larger type; on a tie the unbroken text stays.
            Lines wrapped = Wrap(result.lines, box.w, style, floorPx / style.px);
            if (wrapped.size() > result.lines.size()) {
                const float wrappedPx = largest(wrapped, style.px, 4);
                if (wrappedPx > px) {
                    px = wrappedPx;
                    result.lines = std::move(wrapped);
                }
            }
            // Nothing fits even at the smallest size, so the text is drawn at 4 px and overflows.
            if (px == 0) px = 4;
        }
        result.scale = px / style.px;
    }
    if (withinBudget) cache.Spend(started);
    // Elements of an unordered_map stay where they are when it grows, so the pointer outlasts
    // later insertions, though not a clear.
    return &fitted.emplace(key, std::move(result)).first->second;
}

std::vector<TextLayout::Placed> TextLayout::Layout(const std::string& text, Rect box,
                                                   const TextStyle& style) {
    std::vector<Placed> placed;
    // Sizes below one pixel stop here, which also keeps Fit from dividing by a zero `px`.
    if (text.empty() || style.color.a <= 0.001f || style.px < 1) return placed;
    const Fitted* f = Fit(text, box, style, true);
    if (!f) return placed;
    // Arranged in the real box, not Fit's shifted one. Runs still waiting for their picture are
    // left out, but Arrange has already counted their widths, so the others don't move when it
    // arrives.
    for (const Piece& p : Arrange(f->lines, box, Scaled(style, f->scale), true))
        if (p.texture) placed.push_back({p.texture, p.rect.x, p.rect.y, p.alpha});
    return placed;
}

// Arranges with rendering on, so asking for the bounds can itself make new pictures. Unlike Layout
// it also counts runs whose pictures are still waiting, so the rect covers their places too.
Rect TextLayout::Bounds(const std::string& text, Rect box, const TextStyle& style) {
    Rect r{box.x + box.w * 0.5f, box.y + box.h * 0.5f, 0, 0};
    if (text.empty() || style.color.a <= 0.001f || style.px < 1) return r;
    // Without the budget limit Fit always returns a result, so it can be dereferenced unchecked.
    const Fitted& f = *Fit(text, box, style, false);
    bool first = true;
    for (const Piece& p : Arrange(f.lines, box, Scaled(style, f.scale), true)) {
        r = first ? p.rect : Union(r, p.rect);
        first = false;
    }
    return r;
}
