#include "engine/backend/web/WebLoop.h"

#if defined(__EMSCRIPTEN__)
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Dump.h"
#include "engine/Runtime.h"
#include "engine/backend/Backend.h"
#include "engine/platform/FileSystem.h"

namespace {
// How long an idle page sleeps at most: timed waits (WaitSeconds, delayed calls) still come due.
constexpr double IDLE_TIMEOUT_MS = 200;

struct Loop {
    std::unique_ptr<Backend> backend;
    std::unique_ptr<Runtime> runtime;
    bool paused = false;
    long timeout = 0;
    std::vector<double> frameMs;  // the last frames' costs, for the benchmark
    size_t nextFrame = 0;
};
constexpr size_t KEPT_FRAMES = 600;
Loop* loop = nullptr;

void Wake() {
    if (!loop || !loop->paused) return;
    loop->paused = false;
    if (loop->timeout) emscripten_clear_timeout(loop->timeout);
    loop->timeout = 0;
    emscripten_resume_main_loop();
}

void WakeFromTimeout(void*) {
    if (loop) loop->timeout = 0;
    Wake();
}

int WakeOnEvent(void*, SDL_Event*) {
    Wake();
    return 1;
}

void Frame() {
    const double start = emscripten_get_now();
    loop->runtime->Tick();
    const double ms = emscripten_get_now() - start;
    if (loop->frameMs.size() < KEPT_FRAMES)
        loop->frameMs.push_back(ms);
    else
        loop->frameMs[loop->nextFrame++ % KEPT_FRAMES] = ms;
    if (loop->runtime->IsIdle() && !loop->paused) {
        loop->paused = true;
        emscripten_pause_main_loop();
        loop->timeout = emscripten_set_timeout(WakeFromTimeout, IDLE_TIMEOUT_MS, nullptr);
    }
}

extern "C" void marble_web_init();   // web/library.js
extern "C" void marble_web_saved();  // web/library.js

// Screen pixels of the dump become the canvas's CSS pixels, the page's own unit.
void ToCss(nlohmann::json& value, double scale) {
    for (auto& v : value)
        v = v.get<double>() / scale;
}
}  // namespace

extern "C" {
// The median cost in milliseconds of the frames ticked since the last call (up to the last 600).
EMSCRIPTEN_KEEPALIVE double marble_frame_ms_median() {
    if (!loop || loop->frameMs.empty()) return 0;
    std::vector<double> v = std::move(loop->frameMs);
    loop->frameMs.clear();
    loop->nextFrame = 0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// The game's dump as JSON text, valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* marble_dump() {
    static std::string text;
    nlohmann::json dump = Dump::Build();
    const double scale = loop ? loop->backend->PixelDensity() : 1.0;
    if (dump.contains("ui"))
        for (auto& item : dump["ui"])
            if (item.contains("rect")) ToCss(item["rect"], scale);
    if (dump.contains("camera"))
        for (auto& [key, point] : dump["camera"].items())
            if (point.is_array()) ToCss(point, scale);
    dump["cssScale"] = scale;
    text = dump.dump();
    return text.c_str();
}
}

namespace WebLoop {
void Run(std::unique_ptr<Backend> backend, std::unique_ptr<Runtime> runtime) {
    loop = new Loop{std::move(backend), std::move(runtime)};
    marble_web_init();
    SDL_AddEventWatch(WakeOnEvent, nullptr);
    FileSystem::SetWriteListener([](const std::string&) { marble_web_saved(); });
    emscripten_set_main_loop(Frame, 0, 0);
}
}  // namespace WebLoop
#endif
