/*
 * Switches the information screen object on or off with a click, and passes a configured address
 * to the platform's link handler; with an empty address the press only clicks.
 */
#include "screens/PanelInfo.h"

#include "audio/SoundControl.h"
#include "engine/GameObject.h"
#include "engine/platform/Platform.h"
#include "screens/AppURL.h"

void PanelInfo::ShowInfoScreen(bool isShow) {
    if (GameObject* screen = infoScreen.Get()) screen->SetActive(isShow);
    SoundControl::Play(SoundIndex::CLICK, 0.5f, 1.0f);
}

void PanelInfo::GetMoreGames() {
    SoundControl::Play(SoundIndex::CLICK, 0.5f, 1.0f);
    const std::string& url = AppURL::MORE_GAMES_ANDROID();
    if (!url.empty()) Platform::OpenURL(url);
}

bool PanelInfo::IsShown() const {
    return infoScreen && infoScreen->ActiveSelf();
}
