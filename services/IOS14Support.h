#pragma once
// The tracking-consent check the splash screen consults. On this build (the Android path) no prompt
// exists: IsIosTrackControlEnabled is false, Init ends at once, nothing raises the notification and
// nothing writes "TrackStatusChanged".
#include <functional>
#include <string>
#include <vector>

#include "engine/Singleton.h"

class IOS14Support : public Singleton<IOS14Support> {
public:
    const std::string START_CONTROL_VERSION = "14.5";
    bool IsIosTrackControlEnabled() const { return trackControlEnabled; }

    // Raised when the consent decision has been made; handlers are plain callbacks by id.
    static int SubscribeTrackingStatusChanged(std::function<void()> handler);
    static void UnsubscribeTrackingStatusChanged(int id);

    void Awake() override;
    Sequence Init();
    bool IsPromptVisible() const { return false; }

private:
    bool trackControlEnabled = false;
};
