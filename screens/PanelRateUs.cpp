/*
 * Shows the request when GameControl says it is due. An answer ends in HidePanelRateUs, which
 * reports it, stores the status, closes the screen and has the controller build the level.
 */
#include "screens/PanelRateUs.h"

#include "audio/SoundControl.h"
#include "engine/platform/Platform.h"
#include "flow/GameControl.h"
#include "progress/DefaultDataControl.h"
#include "screens/AppURL.h"
#include "services/AnalyticsEvents.h"

void PanelRateUs::Awake() {
    if (!ClaimInstance()) return;
    gameControl = Ref<GameControl>(FindFirst<GameControl>());
    if (GameControl* game = gameControl.Get())
        game->rateScreenDue.Connect(this, [this] { ShowRateScreen(); });
}

void PanelRateUs::ShowRateScreen() {
    if (background) background->SetActive(true);
}

void PanelRateUs::HidePanelRateUs(int rateIndex) {
    AnalyticsEvents::Instance()->Rate(rateIndex);
    DefaultDataControl* settings = DefaultDataControl::Instance();
    // 0 and 1 both store COMPLETED, and only 0 opens the link; 2 stores LATER. Any other number
    // leaves the status alone, yet the screen still closes and the level is built.
    switch (rateIndex) {
        case 0:
            settings->SetRateStatus(RateStatus::COMPLETED);
            Platform::OpenURL(AppURL::RATE_ANDROID());
            break;
        case 1:
            settings->SetRateStatus(RateStatus::COMPLETED);
            break;
        case 2:
            settings->SetRateStatus(RateStatus::LATER);
            break;
        default:
            break;
    }
    SoundControl::Play(SoundIndex::CLICK, 0.7f, 1.0f);
    if (background) background->SetActive(false);
    if (gameControl) gameControl->CreateLevel(true);
}
