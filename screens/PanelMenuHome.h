#pragma once
// The home menu: opens the element selection and holds the one sound switch (sound and music
// together). The switch shows full white when sound is on and half alpha when off. One per scene.
#include "engine/Ref.h"
#include "engine/SingleInstance.h"
#include "engine/render/Sprite.h"

class Image;

class Label;

class PanelMenuHome : public SingleInstance<PanelMenuHome> {
public:
    Ref<Image> imageButtonSoundOnOff;
    // The switch's glyph follows the state as well, when the scene gives one.
    Ref<Image> imageSoundGlyph;
    Sprite spSoundOn;
    Sprite spSoundOff;

    void Awake() override;
    void Start() override;
    void Update() override;
    Ref<Label> labelStreak;  // the daily record in one line

    void MenuSelectElementShow();
    // Opens today's daily puzzle on the game screen.
    void DailyShow();
    void SoundOnOff();
    void SetSoundButton(bool isSoundOn);

private:
    void ShowStreak();
    bool making = false;  // today's puzzle is made once its line has been drawn
    int framesToWait = 0;
};
