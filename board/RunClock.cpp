/*
 * Scales frame time by the chosen speed for whatever reads it through the static functions, and
 * loads and saves that speed through SaveLoad. Values outside SPEEDS are refused on both paths.
 */
#include "board/RunClock.h"

#include <algorithm>

#include "engine/Time.h"
#include "progress/SaveLoad.h"

namespace {
bool IsSpeed(int s) {
    return std::find(RunClock::SPEEDS.begin(), RunClock::SPEEDS.end(), s) != RunClock::SPEEDS.end();
}
}  // namespace

float RunClock::Scale() {
    const RunClock* clock = Instance();
    return clock ? static_cast<float>(clock->speed) : 1.0f;
}

float RunClock::DeltaTime() {
    return Time::deltaTime * Scale();
}

Sequence RunClock::Wait(float seconds) {
    // Counted down like WaitSeconds, so that at speed 1 both end in the same frame.
    float left = seconds;
    // Even a wait of 0 takes one frame. Reading DeltaTime each frame lets a speed change shorten
    // or stretch the rest of the wait; the small tolerance absorbs rounding.
    do {
        co_await NextFrame();
        left -= DeltaTime();
    } while (left > 1e-5f);
}

void RunClock::Awake() {
    if (!ClaimInstance()) return;
    if (QEN::SaveLoad* store = QEN::SaveLoad::Instance(); store && store->HasKey(SPEED_KEY)) {
        const int stored = store->GetInt(SPEED_KEY);
        if (IsSpeed(stored)) speed = stored;
    }
}

void RunClock::SetSpeed(int s) {
    if (!IsSpeed(s)) return;
    speed = s;
    if (QEN::SaveLoad* store = QEN::SaveLoad::Instance()) store->SetInt(SPEED_KEY, speed);
}

void RunClock::CycleSpeed() {
    const auto it = std::find(SPEEDS.begin(), SPEEDS.end(), speed);
    SetSpeed(it == SPEEDS.end() || it + 1 == SPEEDS.end() ? SPEEDS.front() : *(it + 1));
}
