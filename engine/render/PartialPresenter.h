#pragma once
// Puts a frame's draw list on the render target. On a target that keeps its pixels from one frame to
// the next (the software renderer) it repaints only the rectangles where the list differs from the one
// drawn last; elsewhere, or when most of the screen changed, it repaints everything.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;

class PartialPresenter {
public:
    PartialPresenter() = default;
    ~PartialPresenter();
    PartialPresenter(const PartialPresenter&) = delete;
    PartialPresenter& operator=(const PartialPresenter&) = delete;

    void SetTargetKept(bool kept) { targetKept = kept; }
    // Off: every Draw repaints the whole target (to compare against, in tests).
    void SetPartialRedraw(bool on) { partialRedraw = on; }
    void Draw(const DrawList& list, SDL_Renderer* renderer);
    // The target's pixels may be lost: the next Draw repaints it all.
    void Invalidate() { drawn.clear(); }
    // The textures the last list named are gone; so are the fill bands.
    void Forget();
    // The pixels Draw repainted last time (the whole target for a full redraw; 0 when it had nothing to do).
    long LastRepaintedPixels() const { return repaintedPixels; }

private:
    void Execute(const DrawCommand& c, SDL_Renderer* r);
    // A translucent fill drawn as copies of an opaque band of its colour; false when it cannot be.
    bool FillWithBands(const DrawCommand& c, SDL_Renderer* r);
    // Where the list differs from the drawn one; false when the whole target must be repainted.
    bool DirtyRects(const DrawList& list, std::vector<PixelRect>* rects) const;
    void FreeBands();

    std::vector<DrawCommand> drawn;  // the picture on the target
    int drawnW = 0, drawnH = 0;
    uint8_t drawnClear[3] = {0, 0, 0};
    std::unordered_map<uint32_t, SDL_Texture*> bands;  // key: 0xRRGGBB
    bool partialRedraw = true;
    bool targetKept = false;
    long repaintedPixels = 0;
};
