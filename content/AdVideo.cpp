/*
 * Builds a full-screen countdown and reports how it ended. Show creates the canvas and its parts;
 * Update then adds frame time until `duration` is reached. Running out, the close button and
 * destruction all lead to Finish, whose `finished` flag lets the first of them report and turns
 * the others into no-ops.
 */
#include "content/AdVideo.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/UiKit.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"

AdVideo* AdVideo::Show(std::function<void(bool watched)> finished) {
    using namespace UiKit;
    GameObject* canvas = MakeCanvas("RewardedVideo", "UI Front", 100);
    auto* video = canvas->AddComponent<AdVideo>();
    video->onFinished = std::move(finished);

    GameObject* screen = Stretch("RewardedVideo.Screen", canvas);
    AddImage(screen, nullptr, Color::Hex(0x05070f), true);
    GameObject* caption = Element("RewardedVideo.Caption", canvas, {0.5f, 0.5f}, {0, 360}, {900, 120});
    AddLabel(caption, "REWARDED VIDEO", 64, Color::Hex(0xffd24a));
    GameObject* note = Element("RewardedVideo.Note", canvas, {0.5f, 0.5f}, {0, 240}, {900, 100});
    AddLabel(note, "Your hint arrives when the video ends", 40, Color::Hex(0xc8d0e6))->bold = false;
    GameObject* count = Element("RewardedVideo.Countdown", canvas, {0.5f, 0.5f}, {0, 0}, {400, 300});
    video->countdownLabel = Ref<Label>(AddLabel(count, "", 240));

    GameObject* bar =
        Element("RewardedVideo.Progress", canvas, {0.5f, 0.5f}, {0, -260}, {PROGRESS_WIDTH, 36});
    AddImage(bar, nullptr, Color::Hex(0x263152), false);
    GameObject* fill = CreateObject("RewardedVideo.Progress Fill", &bar->transform);
    auto* fillRect = fill->AddComponent<UIRect>();
    fillRect->anchorMin = {0, 0};
    // Both anchors sit on the bar's left edge and span its height, so sizeDelta.x is the fill's
    // width itself and Refresh can set it directly.
    fillRect->anchorMax = {0, 1};
    fillRect->pivot = {0, 0.5f};
    fillRect->sizeDelta = {0, 0};
    AddImage(fill, nullptr, Color::Hex(0xffb347), false);
    video->progressFill = Ref<UIRect>(fillRect);

    // The button holds a Ref instead of the raw pointer, so a press after the video is gone finds
    // nothing to close.
    Ref<AdVideo> self(video);
    MakeButton(
        CLOSE_BUTTON_NAME, canvas, {1, 1}, {-40, -40}, {140, 140},
        [self] {
            if (AdVideo* v = self.Get()) v->Close();
        },
        "X", -1, Color::Hex(0x3a4566));
    video->Refresh();
    return video;
}

void AdVideo::Start() {
    Refresh();
}

void AdVideo::Update() {
    if (finished) return;
    elapsed = std::min(duration, elapsed + Time::deltaTime);
    Refresh();
    Runtime::Current().RequestRedraw();
    if (elapsed >= duration) Finish(true);
}

void AdVideo::OnDestroy() {
    Finish(false);
}

void AdVideo::Close() {
    Finish(false);
}

// Rounds up: with a duration of 5, 0.2 seconds elapsed gives 5 and 4.5 gives 1.
int AdVideo::SecondsLeft() const {
    return std::max(0, static_cast<int>(std::ceil(duration - elapsed)));
}

void AdVideo::Refresh() {
    // The label stops at 1, even when no time is left.
    if (Label* label = countdownLabel.Get()) label->text = std::to_string(std::max(1, SecondsLeft()));
    // Halfway through, the fill is 400 of 800 units wide. A duration of 0 or less shows a full bar
    // instead of dividing by it, and the first Update then ends the video.
    if (UIRect* rect = progressFill.Get())
        rect->sizeDelta.x =
            duration > 0 ? PROGRESS_WIDTH * std::clamp(elapsed / duration, 0.0f, 1.0f) : PROGRESS_WIDTH;
}

// The flag is set before Destroy because OnDestroy calls Finish again. The callback is moved to a
// local and run last, when this object has nothing left to do, so it may start something new.
void AdVideo::Finish(bool watched) {
    if (finished) return;
    finished = true;
    auto report = std::move(onFinished);
    onFinished = nullptr;
    Destroy(&gameObject());
    if (report) report(watched);
}
