/*
 * Collects the ButtonLevel components below its object in Awake and has them set themselves up in
 * Start; going back is a covering fade to the element selection.
 */
#include "screens/PanelLevelElement.h"

#include "audio/SoundControl.h"
#include "core/Enums.h"
#include "engine/GameObject.h"
#include "engine/Singleton.h"
#include "progress/DefaultDataControl.h"
#include "screens/ButtonLevel.h"
#include "screens/PanelFade.h"

void PanelLevelElement::Awake() {
    if (!ClaimInstance(instance, this)) return;
    for (ButtonLevel* b : gameObject().GetComponentsInChildren<ButtonLevel>(true))
        buttonLevels.emplace_back(b);
}

void PanelLevelElement::Start() {
    DefaultDataControl::Instance()->SetFirstElementSelectHelperShowed(true);
    SetButtonLevels();
}

void PanelLevelElement::SetButtonLevels() {
    // A reference whose button is gone gives null and is skipped, so this can be called again
    // later.
    for (auto& b : buttonLevels)
        if (ButtonLevel* button = b.Get()) button->SetButton();
}

void PanelLevelElement::BackToMenuSelectElement() {
    SoundControl::Play(SoundIndex::CLICK, 0.7f, 1.0f);
    if (PanelFade* fade = PanelFade::Instance()) fade->Fade(false, SceneIndex::MENU_SELECT_ELEMENT);
}
