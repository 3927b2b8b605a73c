// The smallest SDL2 program shaped like the game's window: video and audio initialised, a 540x960
// resizable window and renderer created with the game's flags. It is the yardstick every benchmark
// figure is divided by, so it must stay as plain as a hand-written SDL program gets.
//   baseline present           one present, then quit (start-up time)
//   baseline frames N          N empty frames
//   baseline sprites N         N frames of 100 alpha-blended 48x48 sprites and one text line
// With MARBLE_PROFILE set it prints the same "profile:" lines as the game: the time to the
// first present (from exec when started by bench/exec-clock, else from static initialisation) and the
// median frame time in milliseconds.
#include <SDL.h>
#include <SDL_ttf.h>
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;
// From the launcher's exec when it says (MARBLE_EXEC_START_NS, as the game reads it), else from here.
Clock::time_point StartTime() {
    const char* given = std::getenv("MARBLE_EXEC_START_NS");
    if (given && *given) return Clock::time_point(std::chrono::nanoseconds(std::strtoll(given, nullptr, 10)));
    return Clock::now();
}
const Clock::time_point PROCESS_START = StartTime();

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;
constexpr int SPRITES = 100;
constexpr int SPRITE_SIZE = 48;

double MsSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

void Silence(void*, Uint8* stream, int len) {
    std::memset(stream, 0, static_cast<size_t>(len));
}

// A soft-edged disc, so blending has real work on every pixel of the sprite.
SDL_Texture* MakeSprite(SDL_Renderer* renderer) {
    std::vector<Uint32> pixels(SPRITE_SIZE * SPRITE_SIZE);
    const float r = SPRITE_SIZE / 2.0f;
    for (int y = 0; y < SPRITE_SIZE; ++y)
        for (int x = 0; x < SPRITE_SIZE; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            const auto a = static_cast<Uint32>(std::clamp(1.0f - d, 0.0f, 1.0f) * 255.0f);
            pixels[static_cast<size_t>(y * SPRITE_SIZE + x)] = (a << 24) | 0x00ffc040u;
        }
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                       SPRITE_SIZE, SPRITE_SIZE);
    SDL_UpdateTexture(t, nullptr, pixels.data(), SPRITE_SIZE * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// What one frame of the sprite runs needs.
struct Loop {
    SDL_Renderer* renderer;
    SDL_Texture* sprite;
    SDL_Texture* text;
    SDL_Rect textRect;
    int frames;
    bool profile;
    int frame = 0;
    bool quit = false;
    std::vector<double> frameMs;
};

void DrawFrame(Loop& s) {
    const Clock::time_point start = Clock::now();
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (e.type == SDL_QUIT) s.quit = true;
    SDL_SetRenderDrawColor(s.renderer, 20, 24, 40, 255);
    SDL_RenderClear(s.renderer);
    if (s.sprite) {
        for (int i = 0; i < SPRITES; ++i) {
            const float a = static_cast<float>(s.frame) * 0.02f + static_cast<float>(i) * 0.7f;
            const SDL_FRect d{WIDTH / 2.0f + std::cos(a) * (40.0f + 2.2f * static_cast<float>(i)),
                              HEIGHT / 2.0f + std::sin(a * 1.3f) * (60.0f + 3.5f * static_cast<float>(i)),
                              SPRITE_SIZE, SPRITE_SIZE};
            SDL_RenderCopyF(s.renderer, s.sprite, nullptr, &d);
        }
        if (s.text) SDL_RenderCopy(s.renderer, s.text, nullptr, &s.textRect);
    }
    SDL_RenderPresent(s.renderer);
    s.frameMs.push_back(MsSince(start));
    ++s.frame;
}

#if defined(__EMSCRIPTEN__)
void WebFrame(void* state) {
    Loop& s = *static_cast<Loop*>(state);
    DrawFrame(s);
    if (s.frame < s.frames) return;
    emscripten_cancel_main_loop();
    if (s.profile)
        std::fprintf(stderr, "profile: frame-ms-median %.4f frames %zu\n", Median(s.frameMs),
                     s.frameMs.size());
}
#endif
}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "present";
    const int frames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    const bool profile = std::getenv("MARBLE_PROFILE") != nullptr;
    if (mode != "present" && mode != "frames" && mode != "sprites") {
        std::fprintf(stderr, "usage: baseline [present | frames N | sprites N]\n");
        return 2;
    }

    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "baseline: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WIDTH,
                                          HEIGHT, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
               : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "baseline: %s\n", SDL_GetError());
        return 1;
    }
    SDL_AudioDeviceID audio = 0;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        SDL_AudioSpec want{};
        want.freq = 44100;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = Silence;
        audio = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (audio) SDL_PauseAudioDevice(audio, 0);
    }

    SDL_SetRenderDrawColor(renderer, 20, 24, 40, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    if (profile) std::fprintf(stderr, "profile: first-present-ms %.3f\n", MsSince(PROCESS_START));

    SDL_Texture* sprite = nullptr;
    SDL_Texture* text = nullptr;
    SDL_Rect textRect{16, 16, 0, 0};
    if (mode == "sprites") {
        sprite = MakeSprite(renderer);
        if (TTF_Init() == 0) {
            const std::string font = std::string(MARBLE_ASSET_DIR) + "/fonts/DejaVuSans.ttf";
            if (TTF_Font* f = TTF_OpenFont(font.c_str(), 28)) {
                SDL_Surface* s =
                    TTF_RenderUTF8_Blended(f, "Level 1 - 100 sprites", SDL_Color{255, 255, 255, 255});
                if (s) {
                    text = SDL_CreateTextureFromSurface(renderer, s);
                    textRect.w = s->w;
                    textRect.h = s->h;
                    SDL_FreeSurface(s);
                }
                TTF_CloseFont(f);
            }
        }
    }

    // On the heap: in the browser the loop outlives main.
    auto* loop = new Loop{renderer, sprite, text, textRect, frames, profile};
#if defined(__EMSCRIPTEN__)
    // The browser owns the loop: one frame per animation frame, as the game's page draws.
    if (mode != "present") {
        emscripten_set_main_loop_arg(WebFrame, loop, 0, 0);
        return 0;
    }
#endif
    while (mode != "present" && loop->frame < frames && !loop->quit)
        DrawFrame(*loop);
    const std::vector<double> frameMs = std::move(loop->frameMs);
    delete loop;
    if (profile && !frameMs.empty())
        std::fprintf(stderr, "profile: frame-ms-median %.4f frames %zu\n", Median(frameMs), frameMs.size());

    if (text) SDL_DestroyTexture(text);
    if (sprite) SDL_DestroyTexture(sprite);
    if (TTF_WasInit()) TTF_Quit();
    if (audio) SDL_CloseAudioDevice(audio);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
