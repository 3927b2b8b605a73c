// Deterministic backend: an offscreen software renderer on a surface, no window, no audio device, no
// real input (input comes from a script or a test through Runtime::SetInputSource). Frames are fixed.
#include <SDL.h>

#include "engine/Log.h"
#include "engine/audio/AudioDevice.h"
#include "engine/backend/Backend.h"

namespace {
// Drawing goes through an ordinary SDL_Renderer, but the pixels stay in a surface in memory.
// Polling, presenting and waiting do nothing, so the caller's loop runs as fast as it can.
class HeadlessBackend : public Backend {
public:
    ~HeadlessBackend() override {
        // The renderer goes first because it draws into the surface.
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    bool Init(const BackendConfig& config, std::string* error) override {
        // Only the event subsystem is started, and only if it is not running yet; no video driver
        // is opened.
        if (SDL_WasInit(SDL_INIT_EVENTS) == 0 && SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
            if (error) *error = SDL_GetError();
            return false;
        }
        surface = SDL_CreateRGBSurfaceWithFormat(0, config.width, config.height, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
        // Without a surface the renderer stays null too, so this one check covers both steps.
        if (!renderer) {
            if (error) *error = SDL_GetError();
            return false;
        }
        size = {static_cast<float>(config.width), static_cast<float>(config.height)};
        return true;
    }
    void PollEvents(InputState&) override {}
    SDL_Renderer* Renderer() override { return renderer; }
    Vec2 OutputSize() const override { return size; }
    bool IsHeadless() const override { return true; }
    VideoInfo Video() const override { return {"headless", "software"}; }
    void Present() override {}
    AudioDevice& Audio() override { return audio; }
    void WaitForNextFrame(double, bool) override {}
    // Reports success although nothing is opened, so a script runs on as it would after a real
    // link.
    bool OpenURL(const std::string&) override { return true; }

private:
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    Vec2 size;
    SilentAudioDevice audio;
};
}  // namespace

std::unique_ptr<Backend> CreateHeadlessBackend() {
    return std::make_unique<HeadlessBackend>();
}
