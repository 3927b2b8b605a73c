#pragma once
// What the runtime needs from a platform: a render target, input events, an audio device, pacing.
// Two implementations: SdlBackend (a real window) and HeadlessBackend (offscreen, fixed frames).
#include <memory>
#include <string>

#include "engine/Input.h"
#include "engine/Math.h"

struct SDL_Renderer;
class AudioDevice;

struct BackendConfig {
    int width = 540;
    int height = 960;
    std::string title = "Marble Elements";
    std::string renderer;  // "software", "accelerated", or empty: the backend chooses
};

// What draws the picture: the video driver and the renderer, by SDL's names.
struct VideoInfo {
    std::string driver;
    std::string renderer;
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual bool Init(const BackendConfig& config, std::string* error) = 0;
    // Adds this frame's events to `state` (after state.BeginFrame()).
    virtual void PollEvents(InputState& state) = 0;
    virtual SDL_Renderer* Renderer() = 0;
    virtual Vec2 OutputSize() const = 0;  // render output in pixels
    // Pixels per logical window point (2 on a high-density screen); 1 headless.
    virtual float PixelDensity() const { return 1.0f; }
    virtual bool IsHeadless() const = 0;
    // Every copy is stretched by the graphics hardware at no cost, so a soft picture may be drawn at
    // a lower resolution than it covers (SpriteAsset::drawReduced).
    virtual bool StretchesFreely() const { return false; }
    // The time a frame may spend drawing new pictures before the rest wait for the next frames (0: all
    // in the frame that first shows them, as screenshots and tests expect).
    virtual double PictureBudgetMs() const { return 0; }
    virtual VideoInfo Video() const { return {}; }
    // What is drawn can be seen: false while the page hides its canvas (a phone held sideways shows
    // the page's turn screen), when frames are better left undrawn.
    virtual bool Shown() const { return true; }
    virtual void Present() = 0;
    virtual AudioDevice& Audio() = 0;
    // Sleeps until the next frame is due; with `idle`, until an event arrives or `maxSeconds` pass.
    virtual void WaitForNextFrame(double frameSeconds, bool idle) = 0;
    virtual bool OpenURL(const std::string& url) = 0;
};

std::unique_ptr<Backend> CreateSdlBackend();
std::unique_ptr<Backend> CreateHeadlessBackend();
