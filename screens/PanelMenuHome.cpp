/*
 * Keeps the look of the sound switch in step with the stored setting: Start draws it once, and a
 * press changes the setting first and then draws what the setting now says. The way to the element
 * selection is a covering fade; without a PanelFade that press only clicks.
 */
#include "screens/PanelMenuHome.h"

#include "audio/SoundControl.h"
#include "core/Enums.h"
#include "engine/Singleton.h"
#include "engine/ui/Image.h"
#include "progress/DefaultDataControl.h"
#include "screens/PanelFade.h"

void PanelMenuHome::Awake() {
    ClaimInstance(instance, this);
}

void PanelMenuHome::Start() {
    SetSoundButton(DefaultDataControl::Instance()->IsSoundOn);
}

void PanelMenuHome::MenuSelectElementShow() {
    SoundControl::Play(SoundIndex::CLICK, 0.7f, 1.0f);
    if (PanelFade* fade = PanelFade::Instance()) fade->Fade(false, SceneIndex::MENU_SELECT_ELEMENT);
}

void PanelMenuHome::SoundOnOff() {
    DefaultDataControl* settings = DefaultDataControl::Instance();
    settings->ChangeSoundOnOff();
    const bool isSoundOn = settings->IsSoundOn;
    SetSoundButton(isSoundOn);
    // Switching on is confirmed by a click, switching off stays silent.
    if (isSoundOn) SoundControl::Play(SoundIndex::CLICK, 0.7f, 1.0f);
}

void PanelMenuHome::SetSoundButton(bool isSoundOn) {
    if (Image* img = imageButtonSoundOnOff.Get())
        img->color = isSoundOn ? Color{1, 1, 1, 1} : Color{1, 1, 1, 0.5f};
    if (Image* glyph = imageSoundGlyph.Get()) {
        Sprite s = isSoundOn ? spSoundOn : spSoundOff;
        // A missing sprite leaves the glyph's picture as it was.
        if (s) glyph->sprite = s;
    }
}
