/*
 * Paints a DrawList with SDL, repainting only the rectangles that differ from the frame before
 * where that is possible and worth it. Draw keeps a copy of each list it paints; on the next call
 * DirtyRects compares the two and either yields rectangles or asks for a full repaint. Execute
 * issues the SDL calls for one command and may hand a translucent fill to FillWithBands, which
 * keeps a small set of one-colour textures between frames.
 */
#include "engine/render/PartialPresenter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

// SDL frees a renderer's textures along with it, so the bands have to be released, here or through
// Forget, while their renderer still exists.
PartialPresenter::~PartialPresenter() {
    FreeBands();
}

void PartialPresenter::FreeBands() {
    for (auto& [k, t] : bands)
        SDL_DestroyTexture(t);
    bands.clear();
}

// With no remembered commands the next Draw repaints everything, whatever is on the target.
void PartialPresenter::Forget() {
    FreeBands();
    drawn.clear();
}

bool PartialPresenter::FillWithBands(const DrawCommand& c, SDL_Renderer* r) {
    // The software renderer blends a translucent fill in a generic routine, pixel by pixel; its copy of
    // a picture without an alpha channel at a constant alpha is three to four times faster and gives the
    // same pixels. Whole-pixel rectangles only, so the two cover exactly the same pixels.
    constexpr int BAND_W = 512, BAND_H = 16;
    constexpr size_t MAX_BANDS = 16;  // a fill whose colour is animated must not make one a frame
    if (c.x != std::floor(c.x) || c.y != std::floor(c.y) || c.w != std::floor(c.w) || c.h != std::floor(c.h))
        return false;
    // The key leaves alpha out, since alpha is set on the texture for each fill: a black overlay
    // fading in uses one band throughout.
    const uint32_t rgb = static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b;
    // A new colour at the limit empties the whole set. This has to happen before the reference
    // into the map is taken below, which clearing would leave dangling.
    if (bands.size() >= MAX_BANDS && !bands.count(rgb)) FreeBands();
    SDL_Texture*& band = bands[rgb];
    if (!band) {
        band = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, BAND_W, BAND_H);
        if (!band) {
            // Takes out the null entry that the lookup above inserted, so the map holds real
            // textures only.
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
    // Tiles the rectangle with unscaled pieces, the last column and row cut to fit: a 1000 x 40
    // fill takes widths 512 and 488 and heights 16, 16 and 8, six copies in all.
    for (int y = y0; y < y1; y += BAND_H)
        for (int x = x0; x < x1; x += BAND_W) {
            const int w = std::min(BAND_W, x1 - x), h = std::min(BAND_H, y1 - y);
            const SDL_Rect src{0, 0, w, h}, dst{x, y, w, h};
            SDL_RenderCopy(r, band, &src, &dst);
        }
    return true;
}

void PartialPresenter::Execute(const DrawCommand& c, SDL_Renderer* r) {
    const SDL_FRect d{c.x, c.y, c.w, c.h};
    if (c.kind == DrawKind::Fill) {
        // When FillWithBands declines, for a fractional rectangle or a texture that could not be
        // made, the ordinary fill below does the work.
        if (c.blend && targetKept && FillWithBands(c, r)) return;
        SDL_SetRenderDrawBlendMode(r, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(r, &d);
        return;
    }
    // These settings stay on the texture, which several commands may share, so they are set again
    // before each copy.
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

// Fills rects with the areas to repaint and returns true, or returns false when the whole screen
// should be painted; rects is then not to be used. An unchanged frame gives true with no
// rectangles.
bool PartialPresenter::DirtyRects(const DrawList& list, std::vector<PixelRect>* rects) const {
    const std::vector<DrawCommand>& commands = list.Commands();
    // Commands found in both lists, in the same order, stay as they are; the others are repainted
    // where they were and where they are.
    std::unordered_map<uint64_t, int> before;
    before.reserve(drawn.size() * 2);
    // Hashes are counted, not just noted, so duplicates pair off one to one: two equal commands
    // before and three now leave one as changed.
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
    // Both sequences hold the same hashes, so a difference can only be in their order. Swapping
    // two overlapping pieces changes the picture although neither has changed itself, and no
    // rectangle was noted for them.
    if (keptNow != keptBefore) return false;  // the same pieces in another order

    // Merged into a few rectangles: overlapping or near ones become their bounding box.
    auto area = [](const PixelRect& a) { return static_cast<long>(a.x1 - a.x0) * (a.y1 - a.y0); };
    // Boxes up to 8 pixels apart count as near: one ending at x 10 and one starting at x 18 are
    // merged if their rows are near as well.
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
                // The grown rectangle may now reach ones already passed over, so the search starts
                // again. The rectangles left in the list are therefore never near one another.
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
            if (c.kind == DrawKind::Fill || c.exact) continue;  // fills and plain copies clip exactly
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
    return total * 2 <= static_cast<long>(list.Width()) * list.Height();
}

void PartialPresenter::Draw(const DrawList& list, SDL_Renderer* r) {
    repaintedPixels = 0;
    // Without a renderer the remembered frame is left as it was, since nothing was painted.
    if (!r) return;
    const std::vector<DrawCommand>& commands = list.Commands();
    const int screenW = list.Width(), screenH = list.Height();
    const uint8_t clearR = list.ClearColor()[0], clearG = list.ClearColor()[1], clearB = list.ClearColor()[2];
    // The last command that covers the whole screen opaquely hides everything before it.
    size_t first = 0;
    bool covered = false;
    // Searches from the back, so the topmost covering command is found and painting starts there.
    // Turned commands are passed over, as their unturned rectangle says nothing about what they
    // cover.
    for (size_t i = commands.size(); i-- > 0 && !covered;) {
        const DrawCommand& c = commands[i];
        covered = !c.blend && c.angle == 0 && c.x <= 0 && c.y <= 0 &&
                  c.x + c.w >= static_cast<float>(screenW) && c.y + c.h >= static_cast<float>(screenH);
        if (covered) first = i;
    }
    std::vector<PixelRect> rects;
    // Pixels left from a frame with another size or clear colour cannot be kept, even where the
    // commands match.
    const bool sameTarget = drawnW == screenW && drawnH == screenH && drawnClear[0] == clearR &&
                            drawnClear[1] == clearG && drawnClear[2] == clearB;
    const bool partial =
        partialRedraw && targetKept && sameTarget && !drawn.empty() && DirtyRects(list, &rects);
    if (partial) {
        for (const PixelRect& d : rects) {
            const SDL_Rect clip{d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0};
            SDL_RenderSetClipRect(r, &clip);
            // A covering command reaches into every rectangle and overwrites it, so clearing first
            // would be wasted. Otherwise the old pixels must go, or translucent commands would
            // blend over their own earlier result.
            if (!covered) {
                SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(r, clearR, clearG, clearB, 255);
                const SDL_FRect all{static_cast<float>(d.x0), static_cast<float>(d.y0),
                                    static_cast<float>(d.x1 - d.x0), static_cast<float>(d.y1 - d.y0)};
                SDL_RenderFillRectF(r, &all);
            }
            // Every command touching the rectangle is run again in list order, the unchanged ones
            // too, because the area has been wiped; the clip keeps them from painting outside it.
            for (size_t i = first; i < commands.size(); ++i) {
                const DrawCommand& c = commands[i];
                if (c.bx0 < d.x1 && d.x0 < c.bx1 && c.by0 < d.y1 && d.y0 < c.by1) Execute(c, r);
            }
            repaintedPixels += static_cast<long>(d.x1 - d.x0) * (d.y1 - d.y0);
        }
        // The clip stays set on the renderer and would cut off whatever is drawn next.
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
    // The copied texture pointers may outlive their textures; the next comparison reads only
    // hashes and bounds from this list and does not follow them.
    drawn = commands;
    drawnW = screenW;
    drawnH = screenH;
    drawnClear[0] = clearR;
    drawnClear[1] = clearG;
    drawnClear[2] = clearB;
}
