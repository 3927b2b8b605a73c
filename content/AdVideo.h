#pragma once
// The stand-in ad service's rewarded "video": a full-screen canvas on "UI Front" that swallows presses,
// with a countdown label (5, 4, ... 1), a progress bar and a close button `RewardedVideo.Close`. It ends
// by itself after `duration` seconds of frame time (watched) or by the close button (closed early);
// either way it reports exactly once and removes its canvas. Destroyed before its end, it counts as
// closed early.
#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"

class Label;
class UIRect;

class AdVideo : public Component {
public:
    static constexpr const char* CLOSE_BUTTON_NAME = "RewardedVideo.Close";
    static constexpr float PROGRESS_WIDTH = 800;  // canvas units, the full bar

    float duration = 5;
    std::function<void(bool watched)> onFinished;
    Ref<Label> countdownLabel;
    Ref<UIRect> progressFill;

    // Builds the video's canvas in the current scene and starts it.
    static AdVideo* Show(std::function<void(bool watched)> onFinished);

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Close();
    float Elapsed() const { return elapsed; }
    int SecondsLeft() const;

private:
    void Refresh();
    void Finish(bool watched);
    float elapsed = 0;
    bool finished = false;
};
