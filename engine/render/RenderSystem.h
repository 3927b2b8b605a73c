#pragma once
// Draws the loaded scenes. Every render component (sprites, world labels, particles, UI canvases)
// registers here when created; each frame the enabled ones of active objects, sorted by layer, then
// order, then creation, append their copies and fills to the frame's draw list (Build), which the
// presenter puts on the render target (Draw). Pictures and texts come from the texture cache.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/PartialPresenter.h"
#include "engine/render/PicturePack.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextureCache.h"

class Runtime;
class GameObject;
class RenderComponent;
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
    void Invalidate() { presenter.Invalidate(); }
    // Off: every Draw repaints the whole target (to compare against, in tests).
    void SetPartialRedraw(bool on) { presenter.SetPartialRedraw(on); }
    // The pixels Draw repainted last time (the whole target for a full redraw; 0 when it had nothing to do).
    long LastRepaintedPixels() const { return presenter.LastRepaintedPixels(); }
    bool SavePng(const std::string& path, std::string* error);
    // Frees every cached texture (fonts stay); pictures are drawn again when next needed.
    void ClearCache();

    // Every drawn canvas back to front, walked depth first: fn(object, frame) for each UI object (what
    // hit tests and dumps see is what is drawn).
    void WalkUi(const std::function<void(GameObject&, const UiFrame&)>& fn);

    // Text metrics in pixels, for layout code that needs them.
    Vec2 MeasureText(const std::string& text, float pixelSize, bool bold) {
        return textLayout.Measure(text, pixelSize, bold);
    }
    // The layout texts are drawn with (where a dump asks what a label draws).
    TextLayout& Text() { return textLayout; }

    // While set, every picture a generator draws is also appended here (how the build bakes a pack).
    void RecordPictures(std::vector<PicturePack::Picture>* sink) { textures.RecordPictures(sink); }
    // Pictures drawn ahead of time, used in place of their generators (assets/pictures.pack by default).
    PicturePack& Pictures() { return textures.Pack(); }

    size_t TextureBytes() const { return textures.Bytes(); }
    uint64_t RenderedFrames() const { return renderedFrames; }
    // A fingerprint of what the last Build listed; equal fingerprints mean an identical picture.
    uint64_t LastFingerprint() const { return fingerprint; }
    // The last Build left pictures out for want of time (TextureCache::SetDrawBudget).
    bool PicturesDeferred() const { return textures.Deferred(); }

    // Called by RenderComponent.
    void Register(RenderComponent* component);
    void Unregister(RenderComponent* component);

private:
    // The render components to ask this frame, back to front.
    void Collect(std::vector<RenderComponent*>* out);

    Runtime& runtime;
    TextureCache textures;
    TextLayout textLayout;
    DrawList list;
    PartialPresenter presenter;
    std::vector<RenderComponent*> components;  // creation order; null once destroyed
    bool holes = false;
    std::vector<RenderComponent*> sorted;  // Build's, kept to spare an allocation a frame
    uint64_t renderedFrames = 0;
    uint64_t fingerprint = 0;
};
