/*
 * Counts frame time on the splash screen and then asks PanelFade for the home menu. Start decides
 * whether the count may begin at once or must wait for the consent notification, and OnDestroy
 * drops that subscription.
 */
#include "screens/SplashControl.h"

#include "core/Enums.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "progress/SaveLoad.h"
#include "screens/PanelFade.h"
#include "services/IOS14Support.h"

namespace {
bool HasTrackStatusKey() {
    QEN::SaveLoad* store = QEN::SaveLoad::Instance();
    return store && store->HasKey("TrackStatusChanged");
}
}  // namespace

void SplashControl::Start() {
    Time::SetTargetFrameRate(60);
    IOS14Support* consent = IOS14Support::Instance();
    // A missing save store counts as no stored decision. On this branch isWait keeps its scene
    // value until the handler clears it.
    if (consent && consent->IsIosTrackControlEnabled() && !HasTrackStatusKey()) {
        Ref<SplashControl> self(this);
        trackingSubscription = IOS14Support::SubscribeTrackingStatusChanged([self] {
            if (SplashControl* s = self.Get()) s->isWait = false;
        });
        StartSequence(consent->Init());
    } else {
        isWait = false;
    }
}

void SplashControl::Update() {
    if (isWait || transitionStarted) return;
    elapsedTime += Time::deltaTime;
    // The limit must be exceeded: with loadTime 2 and frames of 0.5 s, the fifth frame starts the
    // fade, not the fourth.
    if (elapsedTime > loadTime || Input::AnyKeyDown()) {
        // Set even when no PanelFade exists, so the request is tried once only.
        transitionStarted = true;
        if (PanelFade* fade = PanelFade::Instance()) fade->Fade(false, SceneIndex::MENU_HOME);
    }
}

void SplashControl::OnDestroy() {
    if (trackingSubscription) IOS14Support::UnsubscribeTrackingStatusChanged(trackingSubscription);
}
