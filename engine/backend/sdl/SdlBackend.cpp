// The real backend: a resizable portrait window with an SDL renderer (high-density aware), our own
// mixer for sound, mouse and first-finger touch as the primary pointer.
#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Log.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/OggInfo.h"
#include "engine/audio/WavInfo.h"
#include "engine/backend/Backend.h"
#include "engine/backend/sdl/RendererChoice.h"
#include "engine/backend/sdl/SdlMemory.h"
#include "engine/backend/sdl/StreamMixer.h"

#if defined(__EMSCRIPTEN__)
extern "C" int marble_web_canvas_shown();  // web/library.js
#endif

namespace {
constexpr int ONE_SHOT_CHANNELS = 12;  // channels 0..11 take one-shots; sources get their own above
// Long sounds (the music) are streamed from their files, WAV or Ogg Vorbis; effects are decoded whole.
constexpr uint32_t STREAM_BYTES = 1u << 20;

// SDL's audio device, fed by our own mixer: music streams and decoded effects on numbered channels.
class MixerAudioDevice : public AudioDevice {
public:
    bool Open() {
        streams = std::make_unique<StreamMixer>(44100, AUDIO_S16SYS, 2);
        SDL_AudioSpec want{};
        want.freq = streams->Frequency();
        want.format = AUDIO_S16SYS;
        want.channels = static_cast<Uint8>(streams->Channels());
        want.samples = 1024;
        want.callback = &StreamMixer::Callback;
        want.userdata = streams.get();
        // SDL converts to whatever the hardware takes: the mixer always works in its one layout.
        device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (device == 0) {
            Log::Warning(std::string("No audio output: ") + SDL_GetError());
            streams.reset();
            return false;
        }
        SDL_PauseAudioDevice(device, 0);
        return true;
    }
    ~MixerAudioDevice() override {
        if (device != 0) SDL_CloseAudioDevice(device);  // no callback may mix what is freed below
        streams.reset();
    }
    bool HasOutput() const override { return device != 0; }
    AudioClip Load(const std::string& path, const std::string& name) override {
        if (!HasOutput()) return silent.Load(path, name);
        auto data = std::make_shared<AudioClipData>();
        data->name = name;
        data->path = path;
        WavInfo info;
        if (WavInfo::Read(path, &info)) {
            data->lengthSeconds = info.Seconds();
            if (info.dataBytes >= STREAM_BYTES && streams->CanStream(info)) {
                data->native = std::make_shared<WavInfo>(info);
                data->streamed = true;
            }
            // Otherwise loaded on first play: the effects are not needed for the first frames.
            return data;
        }
        float seconds = 0;
        if (!OggInfo::Seconds(path, &seconds)) return nullptr;
        data->lengthSeconds = seconds;
        // Compressed music is decoded as it plays; an effect once, on its first play.
        const double decodedBytes = seconds * streams->Frequency() * streams->Channels() * sizeof(int16_t);
        data->streamed = decodedBytes >= STREAM_BYTES;
        return data;
    }
    int AllocateChannel() override {
        if (!HasOutput()) return silent.AllocateChannel();
        return nextChannel++;
    }
    void Play(int channel, const AudioClip& clip, float volume, bool loop) override {
        if (!HasOutput()) return silent.Play(channel, clip, volume, loop);
        if (!clip) return;
        if (clip->streamed) {
            if (channel < 0) return;  // one-shots are short effects, never streamed
            const auto* wav = static_cast<const WavInfo*>(clip->native.get());
            if (!(wav ? streams->Play(channel, clip->path, *wav, volume, loop)
                      : streams->PlayOgg(channel, clip->path, volume, loop)))
                Log::Warning("Cannot stream " + clip->path);
            return;
        }
        const StreamMixer::Samples& samples = Decoded(clip->path);
        if (!samples) {
            if (channel >= 0) streams->Stop(channel);
            return;
        }
        const int ch = channel >= 0 ? channel : OneShotChannel();
        streams->PlaySamples(ch, samples, volume, loop);
    }
    void Stop(int channel) override {
        if (!HasOutput()) return silent.Stop(channel);
        if (channel >= 0) streams->Stop(channel);
    }
    bool IsPlaying(int channel) const override {
        if (!HasOutput()) return silent.IsPlaying(channel);
        return channel >= 0 && streams->IsPlaying(channel);
    }
    void SetVolume(int channel, float volume) override {
        if (!HasOutput() || channel < 0) return;
        streams->SetVolume(channel, volume);
    }

private:
    // A free one-shot channel, or else the one whose sound started longest ago.
    int OneShotChannel() {
        int ch = 0;
        for (int i = 0; i < ONE_SHOT_CHANNELS; ++i) {
            if (!streams->IsPlaying(i)) {
                ch = i;
                break;
            }
            if (started[static_cast<size_t>(i)] < started[static_cast<size_t>(ch)]) ch = i;
        }
        started[static_cast<size_t>(ch)] = ++plays;
        return ch;
    }
    // An effect decoded on its first play, kept for the later ones.
    const StreamMixer::Samples& Decoded(const std::string& path) {
        auto [it, fresh] = effects.try_emplace(path);
        if (fresh) {
            it->second = streams->Decode(path);
            if (!it->second) Log::Warning("Cannot decode " + path);
        }
        return it->second;
    }

    SDL_AudioDeviceID device = 0;
    std::unordered_map<std::string, StreamMixer::Samples> effects;  // decoded so far
    std::array<uint64_t, ONE_SHOT_CHANNELS> started{};              // when each one-shot began
    uint64_t plays = 0;
    int nextChannel = ONE_SHOT_CHANNELS;
    SilentAudioDevice silent;
    std::unique_ptr<StreamMixer> streams;
};

// GL_RENDERER of the OpenGL context an SDL OpenGL renderer made current; empty for other renderers.
std::string GlRendererText(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // The prefix test accepts "opengl" as well as names such as "opengles2".
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name).rfind("opengl", 0) != 0)
        return "";
    if (!SDL_GL_GetCurrentContext()) return "";
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    // The function is looked up at run time, in the driver that SDL has loaded, so the program
    // need not link to an OpenGL library for this one call.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* text = getString ? getString(GL_RENDERER) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

SDL_Renderer* CreateSoftwareRenderer(SDL_Window* window) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string(info.name) == "software")
            return SDL_CreateRenderer(window, i, SDL_RENDERER_SOFTWARE);
    }
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// The browser build, whose window is a canvas of the page.
#if defined(__EMSCRIPTEN__)
constexpr bool IN_BROWSER = true;
#else
constexpr bool IN_BROWSER = false;
#endif

class SdlBackend : public Backend {
public:
    ~SdlBackend() override {
        // Audio closes while SDL still runs, and the renderer goes before the window it belongs
        // to; SDL_Quit has to come last.
        audio.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }

    bool Init(const BackendConfig& config, std::string* error) override {
        SdlMemory::Install();
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        // A software renderer draws into the window's surface, which must then be a plain framebuffer,
        // not the texture of yet another (OpenGL) renderer.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            if (error) *error = SDL_GetError();
            return false;
        }
        RendererRequest request = ParseRendererRequest(config.renderer).value_or(RendererRequest::CHOOSE);
        // In the browser a canvas gives one kind of context for good: the software renderer cannot take
        // over from WebGL there, so WebGL stays whatever it runs on.
        if (IN_BROWSER && request == RendererRequest::CHOOSE) request = RendererRequest::ACCELERATED;
        if (!OpenWindow(config, request != RendererRequest::SOFTWARE, error)) return false;
        if (request != RendererRequest::SOFTWARE)
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (renderer) {
            const std::string gl = GlRendererText(renderer);
            if (UseSoftwareRenderer(request, gl)) {
                Log::Info("OpenGL renders on the CPU (" + gl + "): the software renderer instead");
                SDL_DestroyRenderer(renderer);
                renderer = nullptr;
            }
        }
        // No WebGL: the canvas, still without a context, goes to the software renderer at CSS pixels.
        if (IN_BROWSER && !renderer && request != RendererRequest::SOFTWARE) {
            SDL_DestroyWindow(window);
            window = nullptr;
            if (!OpenWindow(config, false, error)) return false;
        }
        if (!renderer) renderer = CreateSoftwareRenderer(window);
        if (!renderer) {
            if (error) *error = SDL_GetError();
            return false;
        }
        audio = std::make_unique<MixerAudioDevice>();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
            audio->Open();
        else
            Log::Warning(std::string("No audio: ") + SDL_GetError());
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        windowEvents = driver != "offscreen" && driver != "dummy";
        UpdateSize();
        lastFrame = SDL_GetPerformanceCounter();
        return true;
    }

    // `dense`: the drawing surface at the screen's own pixels where it has more than one a point. SDL's
    // software framebuffer in the browser always has the canvas's CSS pixels, and would fill only a
    // corner of a canvas at device pixels: it gets a window without.
    bool OpenWindow(const BackendConfig& config, bool dense, std::string* error) {
        const Uint32 highDensity = dense || !IN_BROWSER ? SDL_WINDOW_ALLOW_HIGHDPI : 0;
        window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  config.width, config.height, SDL_WINDOW_RESIZABLE | highDensity);
        if (!window) {
            if (error) *error = SDL_GetError();
            return false;
        }
        SDL_SetWindowMinimumSize(window, 270, 360);
        return true;
    }

    // Needs both window and renderer. A window 540 points wide with 1080 pixels of output gives a
    // density of 2; a window of width 0 gives 1 instead of a division by zero.
    void UpdateSize() {
        int w = 0, h = 0, ww = 0, wh = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        SDL_GetWindowSize(window, &ww, &wh);
        size = {static_cast<float>(w), static_cast<float>(h)};
        density = ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1.0f;
    }

    void PollEvents(InputState& s) override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    s.quit = true;
                    break;
                case SDL_APP_WILLENTERBACKGROUND:
                    CancelPointer(s);
                    break;
                case SDL_WINDOWEVENT:
                    // Its release would go to another window or never come.
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                        e.window.event == SDL_WINDOWEVENT_HIDDEN ||
                        e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                        CancelPointer(s);
                    if (e.window.event == SDL_WINDOWEVENT_EXPOSED)
                        s.resized = true;  // redraw what was hidden
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                        e.window.event == SDL_WINDOWEVENT_RESIZED) {
                        UpdateSize();
                        s.resized = true;
                    }
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.which != SDL_TOUCH_MOUSEID)
                        s.pointer = {e.motion.x * density, e.motion.y * density};
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || finger)
                        break;
                    staleButton = false;
                    s.pointer = {e.button.x * density, e.button.y * density};
                    s.pointerDown = s.pointerHeld = true;
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || finger)
                        break;
                    if (staleButton) {
                        staleButton = false;  // the late release of a press already called off
                        break;
                    }
                    s.pointer = {e.button.x * density, e.button.y * density};
                    s.pointerUp = true;
                    s.pointerHeld = false;
                    break;
                case SDL_FINGERDOWN:
                    if (finger) break;  // only the first finger is the pointer
                    finger = true;
                    fingerId = e.tfinger.fingerId;
                    s.pointer = {e.tfinger.x * size.x, e.tfinger.y * size.y};
                    s.pointerDown = s.pointerHeld = true;
                    break;
                case SDL_FINGERMOTION:
                    if (finger && e.tfinger.fingerId == fingerId)
                        s.pointer = {e.tfinger.x * size.x, e.tfinger.y * size.y};
                    break;
                case SDL_FINGERUP:
                    if (!finger || e.tfinger.fingerId != fingerId) break;
                    finger = false;
                    s.pointer = {e.tfinger.x * size.x, e.tfinger.y * size.y};
                    s.pointerUp = true;
                    s.pointerHeld = false;
                    break;
                case SDL_KEYDOWN:
                    if (e.key.repeat) break;
                    s.anyKeyDown = true;
                    s.keysDown.emplace_back(SDL_GetKeyName(e.key.keysym.sym));
                    break;
                default:
                    break;
            }
        }
        if (staleButton) PressSdlWillNotReport(s);
    }

    // The press under way ends without a release; one made earlier in this frame starts nothing.
    void CancelPointer(InputState& s) {
        if (s.pointerHeld) s.pointerCancel = true;
        s.pointerDown = s.pointerHeld = false;
        finger = false;
        // SDL keeps a button state of its own. A release it never hears of (the window was hidden or
        // minimised) leaves the button pressed there, and SDL then drops the next press as no change.
        if (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) {
            staleButton = true;
            staleButtonReleased = false;
        }
    }

    // While SDL's button state is stale, the system's own state tells when the button has come up and
    // a new press begins; SDL reports that press's release as usual.
    void PressSdlWillNotReport(InputState& s) {
        int x = 0, y = 0;
        const bool down = (SDL_GetGlobalMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0;
        if (!down) {
            staleButtonReleased = true;
            return;
        }
        if (!staleButtonReleased || finger) return;
        staleButton = false;
        SDL_GetMouseState(&x, &y);
        s.pointer = {static_cast<float>(x) * density, static_cast<float>(y) * density};
        s.pointerDown = s.pointerHeld = true;
    }

    SDL_Renderer* Renderer() override { return renderer; }
    Vec2 OutputSize() const override { return size; }
    float PixelDensity() const override { return density; }
    bool IsHeadless() const override { return false; }
#ifdef __EMSCRIPTEN__
    // The page's WebGL: a picture's size costs its drawing on the CPU, the stretch nothing. The desktop
    // keeps exact pictures (its software renderer stretches slowly).
    bool StretchesFreely() const override {
        return Video().renderer != "software";
    }
    // A phone's screen of new pictures would stall one frame for a tenth of a second or more; the scene
    // reveals itself from black meanwhile. The page's compositor adds its own time to each frame (tens of
    // milliseconds where WebGL renders on the CPU), so the pictures keep well under two frames.
    double PictureBudgetMs() const override {
        return 20;
    }
    // WebGL work of a hidden canvas is not done as it comes: held sideways for a second, the frames
    // drawn meanwhile would all be done at once on the first frame upright again.
    bool Shown() const override {
        return marble_web_canvas_shown() != 0;
    }
#endif
    VideoInfo Video() const override {
        SDL_RendererInfo info{};
        const char* driver = SDL_GetCurrentVideoDriver();
        return {driver ? driver : "", renderer && SDL_GetRendererInfo(renderer, &info) == 0 ? info.name : ""};
    }
    void Present() override {
        SDL_RenderPresent(renderer);
    }
    AudioDevice& Audio() override {
        return *audio;
    }

    void WaitForNextFrame(double frameSeconds, bool idle) override {
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        // A press SDL will not report wakes no wait: while one may come, frames go on.
        if (idle && windowEvents && !staleButton) {
            SDL_WaitEventTimeout(nullptr, 200);
        } else if (idle) {
            // Without a window system SDL waits by polling every millisecond, yet only a quit request
            // can come.
            for (int waited = 0; waited < 200; waited += 20) {
                SDL_PumpEvents();
                if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) break;
                SDL_Delay(20);
            }
        } else {
            const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - lastFrame) / freq;
            if (elapsed < frameSeconds) SDL_Delay(static_cast<Uint32>((frameSeconds - elapsed) * 1000.0));
        }
        lastFrame = SDL_GetPerformanceCounter();
    }

    bool OpenURL(const std::string& url) override {
        return SDL_OpenURL(url.c_str()) == 0;
    }

private:
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<MixerAudioDevice> audio;
    Vec2 size;
    float density = 1;
    bool finger = false;
    SDL_FingerID fingerId = 0;
    bool staleButton = false;          // SDL counts the left button down after a press was called off
    bool staleButtonReleased = false;  // the system has since seen it come up
    Uint64 lastFrame = 0;
    bool windowEvents = true;  // the video driver has a window system to deliver input
};
}  // namespace

std::unique_ptr<Backend> CreateSdlBackend() {
    return std::make_unique<SdlBackend>();
}
