#pragma once
// The splash screen's timer: after loadTime seconds (or at once on a key or tap) it fades to the home
// menu, exactly once. While isWait is true (the tracking-consent prompt is pending) the timer stands
// still. Times are seconds of frame time.
#include "engine/Component.h"

class SplashControl : public Component {
public:
    float loadTime = 2;
    float elapsedTime = 0;
    bool isWait = false;  // a scene value: true waits for the consent decision

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    bool IsTransitionStarted() const { return transitionStarted; }

private:
    bool transitionStarted = false;
    int trackingSubscription = 0;
};
