/*
 * Shows its background when GameControl reports that the panel is due; closing it records it as
 * shown and then calls CreateLevel on the controller that Awake looked up.
 */
#include "screens/PanelGameInfo.h"

#include "audio/SoundControl.h"
#include "flow/GameControl.h"
#include "progress/DefaultDataControl.h"

void PanelGameInfo::Awake() {
    if (!ClaimInstance()) return;
    gameControl = Ref<GameControl>(FindFirst<GameControl>());
    if (GameControl* game = gameControl.Get()) game->panelInfoDue.Connect(this, [this] { ShowPanelInfo(); });
}

void PanelGameInfo::ShowPanelInfo() {
    if (background) background->SetActive(true);
}

void PanelGameInfo::HidePanelInfo() {
    SoundControl::Play(SoundIndex::CLICK, 0.7f, 1.0f);
    if (background) background->SetActive(false);
    DefaultDataControl::Instance()->SetPanelInfoShowed();
    // Without a controller the panel still closes and counts as shown.
    if (gameControl) gameControl->CreateLevel(true);
}
