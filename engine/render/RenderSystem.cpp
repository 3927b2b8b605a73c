/*
 * Keeps the registry of drawable components and turns it into one frame's picture in two steps.
 * Build gathers the live, enabled components, sorts them and lets each append to the shared draw
 * list; Draw then hands that list to the presenter. Draw works from whatever the last Build left,
 * so Build has to come first. Saving a PNG reads the target back and so shows what was drawn last.
 */
#include "engine/render/RenderSystem.h"

#include <SDL.h>

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/PixelMath.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/SortingLayers.h"

// textLayout is constructed from textures, so textures must stay declared before it in the class.
RenderSystem::RenderSystem(Runtime& rt)
    : runtime(rt), textures(rt.GetBackend()), textLayout(textures, Platform::AssetDir() + "/fonts/") {
    // Only the software renderer is known to keep the target between frames; others repaint it all.
    SDL_RendererInfo info{};
    if (SDL_Renderer* r = runtime.GetBackend().Renderer(); r && SDL_GetRendererInfo(r, &info) == 0)
        presenter.SetTargetKept(info.name && std::string(info.name) == "software");
    textures.SetDrawBudget(runtime.GetBackend().PictureBudgetMs());
}

RenderSystem::~RenderSystem() {
    // Components still registered lose their back pointer, so none is left pointing at a destroyed
    // system.
    for (RenderComponent* c : components)
        if (c) c->system = nullptr;
}

void RenderSystem::Register(RenderComponent* c) {
    c->system = this;
    c->registryIndex = components.size();
    components.push_back(c);
}

void RenderSystem::Unregister(RenderComponent* c) {
    // The slot is nulled, not erased, so the indices stored in the other components stay right
    // until Collect closes the gap. The component must be registered here, as its index is used
    // unchecked.
    components[c->registryIndex] = nullptr;
    holes = true;
}

void RenderSystem::ClearCache() {
    textures.Clear();
    list.Clear();
    presenter.Forget();  // the drawn list names freed textures: the next Draw repaints everything
}

void RenderSystem::Collect(std::vector<RenderComponent*>* out) {
    if (holes) {
        // Closes the gaps in place, keeping creation order: with A, null, C, the last moves to
        // slot 1 and its registryIndex changes from 2 to 1.
        size_t n = 0;
        for (RenderComponent* c : components)
            if (c) {
                c->registryIndex = n;
                components[n++] = c;
            }
        components.resize(n);
        holes = false;
    }
    out->clear();
    for (RenderComponent* c : components)
        if (c && c->IsAlive() && c->enabled && c->gameObject().ActiveInHierarchy()) out->push_back(c);
    // Stable: creation order within a layer and order.
    std::stable_sort(out->begin(), out->end(), [](const RenderComponent* a, const RenderComponent* b) {
        const int la = SortingLayers::IndexOf(a->sortingLayerName),
                  lb = SortingLayers::IndexOf(b->sortingLayerName);
        return la != lb ? la < lb : a->sortingOrder < b->sortingOrder;
    });
}

void RenderSystem::WalkUi(const std::function<void(GameObject&, const UiFrame&)>& fn) {
    // A local list leaves Build's sorted list untouched.
    std::vector<RenderComponent*> order;
    Collect(&order);
    for (RenderComponent* c : order)
        c->WalkUi(fn);
}

void RenderSystem::Render() {
    // Whole: a screenshot shows every picture.
    const double budget = textures.DrawBudget();
    textures.SetDrawBudget(0);
    Build();
    textures.SetDrawBudget(budget);
    Draw();
}

void RenderSystem::Build() {
    ++renderedFrames;
    textures.SetFrame(renderedFrames);
    list.Clear();
    SDL_Renderer* r = runtime.GetBackend().Renderer();
    // Without a renderer the frame still counts, the list stays empty and the fingerprint keeps
    // its earlier value.
    if (!r) return;
    const Vec2 screen = runtime.ScreenSize();
    Camera* cam = Camera::Main();
    const Color bg = cam ? cam->backgroundColor : Color::Black();
    list.Begin(static_cast<int>(screen.x), static_cast<int>(screen.y), ToByte(bg.r), ToByte(bg.g),
               ToByte(bg.b));
    Collect(&sorted);
    DrawContext context(list, textures, textLayout, cam, screen);
    for (RenderComponent* c : sorted)
        c->AppendDraw(context);
    textures.Evict();
    fingerprint = list.Fingerprint();
}

void RenderSystem::Draw() {
    presenter.Draw(list, runtime.GetBackend().Renderer());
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
    const bool read = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
    if (!read && error) *error = SDL_GetError();
    // Write runs only after a successful read; it gets the surface's pitch because rows may be
    // padded beyond w * 4 bytes.
    const bool ok =
        read && PngFile::Write(path, static_cast<const uint8_t*>(s->pixels), w, h, s->pitch, error);
    SDL_FreeSurface(s);
    return ok;
}
