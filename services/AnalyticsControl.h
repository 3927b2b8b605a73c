#pragma once
// Starts the analytics service once per run: collection on, the dependency check in the background,
// polled once per frame; when it reports available, PlayerDataControl.IsInitialize becomes true and
// events flow. Any other status leaves analytics off for the run (no retry). One per application.
#include "engine/SingleInstance.h"

class AnalyticsControl : public SingleInstance<AnalyticsControl> {
public:
    void Awake() override;
    void Start() override;
    bool IsChecking() const { return checking; }

private:
    Sequence Initialize();
    bool checking = false;
};
