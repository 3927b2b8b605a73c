/*
 * Runs the engine offscreen for tests and feeds it scripted input. The constructor prepares the
 * backend, a private data directory, the assets and the random seed before it creates the Runtime,
 * then installs an input source. On each tick that source starts from the remembered pointer,
 * applies at most one pending edit and remembers the outcome. The pointer and key calls each set
 * such an edit and tick once; the world variants convert through the main camera first, and clicks
 * and drags are chains of these calls.
 */
#include "support/HeadlessRuntime.h"

#include <SDL.h>

#include <unistd.h>
#include <atomic>

#include "engine/Random.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRect.h"

namespace {
// Together with the process id this gives each runtime its own data directory, both within one
// process and between test processes running side by side.
std::atomic<int> counter{0};
}

HeadlessRuntime::HeadlessRuntime(int width, int height, uint32_t seed) {
    backend = CreateHeadlessBackend();
    BackendConfig config;
    config.width = width;
    config.height = height;
    std::string error;
    if (!backend->Init(config, &error)) ADD_FAILURE() << "headless backend: " << error;
    dataDir = (std::filesystem::temp_directory_path() /
               ("marble-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++)))
                  .string();
    // Process ids are reused, so a directory left by an earlier run may have the same name.
    std::filesystem::remove_all(dataDir);
    Platform::SetDataDir(dataDir);
    Platform::SetLinksEnabled(false);
    Platform::SetAssetDir(MARBLE_BINARY_DIR "/assets");
    Random::Seed(seed);
    rt = std::make_unique<Runtime>(*backend);
    rt->SetInputSource([this](InputState& s) {
        s.pointer = pointer;
        s.pointerHeld = held;
        if (nextEdit) {
            auto edit = std::move(nextEdit);
            // Cleared before the edit runs, so an edit applies to one frame only.
            nextEdit = nullptr;
            edit(s);
        }
        // Only the position and the held state carry over; a press or release flag belongs to its
        // own frame.
        pointer = s.pointer;
        held = s.pointerHeld;
    });
}

HeadlessRuntime::~HeadlessRuntime() {
    // The runtime was built on a reference to the backend, so it has to go first.
    rt.reset();
    backend.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

void HeadlessRuntime::Frames(int n) {
    for (int i = 0; i < n; ++i)
        rt->Tick();
}

bool HeadlessRuntime::RunUntil(const std::function<bool()>& pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        rt->Tick();
    }
    // Looks once more after the last tick, so a condition that comes true in the final frame still
    // counts.
    return pred();
}

void HeadlessRuntime::FrameWith(const std::function<void(InputState&)>& edit) {
    nextEdit = edit;
    rt->Tick();
}

void HeadlessRuntime::Press(Vec2 p) {
    FrameWith([p](InputState& s) {
        s.pointer = p;
        s.pointerDown = s.pointerHeld = true;
    });
}
void HeadlessRuntime::Move(Vec2 p) {
    FrameWith([p](InputState& s) { s.pointer = p; });
}
void HeadlessRuntime::Release(Vec2 p) {
    FrameWith([p](InputState& s) {
        s.pointer = p;
        s.pointerUp = true;
        s.pointerHeld = false;
    });
}

void HeadlessRuntime::CancelPointer() {
    FrameWith([](InputState& s) {
        // Must come before the held state is cleared; with nothing pressed, no cancel is reported.
        s.pointerCancel = s.pointerHeld;
        s.pointerHeld = false;
    });
}

namespace {
Vec2 ToScreen(Vec3 w) {
    Camera* cam = Camera::Main();
    // EXPECT and not ASSERT, because the function returns a value; without a camera the test fails
    // but goes on with (0, 0).
    EXPECT_NE(cam, nullptr) << "world coordinates need a camera";
    return cam ? cam->WorldToScreenPoint(w) : Vec2{};
}
}  // namespace

void HeadlessRuntime::PressWorld(Vec3 w) {
    Press(ToScreen(w));
}
void HeadlessRuntime::MoveWorld(Vec3 w) {
    Move(ToScreen(w));
}
void HeadlessRuntime::ReleaseWorld(Vec3 w) {
    Release(ToScreen(w));
}

bool HeadlessRuntime::Click(const std::string& name) {
    GameObject* o = rt->FindObject(name);
    UIRect* r = o ? o->GetComponent<UIRect>() : nullptr;
    if (!r) return false;
    // Taken once before the press, so the release hits the same point even if the object moves in
    // between.
    const Vec2 c = r->ScreenRect().Center();
    Press(c);
    Release(c);
    return true;
}

void HeadlessRuntime::Key(const std::string& name) {
    FrameWith([name](InputState& s) {
        s.anyKeyDown = true;
        s.keysDown.push_back(name);
    });
}

void HeadlessRuntime::DragWorld(Vec3 from, Vec3 to, int steps) {
    PressWorld(from);
    // From x 0 to x 8 in 4 steps the pointer visits 2, 4, 6 and 8, so it is already at the target
    // when it is released.
    for (int i = 1; i <= steps; ++i)
        MoveWorld(from + (to - from) * (static_cast<float>(i) / steps));
    ReleaseWorld(to);
}

bool HeadlessRuntime::Screenshot(const std::string& path) {
    return rt->SaveScreenshot(path);
}

std::string TestOutputPath(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(MARBLE_BINARY_DIR) / "test-output";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

std::vector<uint8_t> HeadlessRuntime::Pixels() {
    const Vec2 size = rt->ScreenSize();
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    // Four bytes a pixel with no padding between rows: 540x960 gives 2,073,600 bytes.
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
    SDL_RenderReadPixels(rt->GetBackend().Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), w * 4);
    return out;
}
