/*
 * Fills the menu's sound switch and daily line at the start, and turns presses into scene changes
 * through the fade curtain. Making the daily puzzle is split in two: DailyShow writes a waiting
 * line and sets `making`, and a later Update makes the puzzle, then either fades to the game or
 * restores the daily line. `making` also blocks a second press in between.
 */
#include "screens/PanelMenuHome.h"

#include "audio/SoundControl.h"
#include "board/LevelLoader.h"
#include "core/Enums.h"
#include "engine/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "flow/PuzzleStarter.h"
#include "progress/DailyRecord.h"
#include "progress/DefaultDataControl.h"
#include "screens/PanelFade.h"

void PanelMenuHome::Awake() {
    ClaimInstance();
}

void PanelMenuHome::Start() {
    SetSoundButton(DefaultDataControl::Instance()->IsSoundOn);
    ShowStreak();
}

void PanelMenuHome::ShowStreak() {
    if (Label* l = labelStreak.Get()) {
        const DailyRecord record = DailyRecord::Load();
        const std::string today = PuzzleStarter::TodayUtc();
        const int streak = record.Streak(today);
        // An empty record gets an invitation instead of zeros; otherwise the line reads like
        // "Solved today, streak 3, best 5".
        l->text = record.Days().empty()
                      ? "A new puzzle every day"
                      : std::string(record.IsSolved(today) ? "Solved today" : "Not solved yet") +
                            ", streak " + std::to_string(streak) + ", best " +
                            std::to_string(record.BestStreak());
    }
}

void PanelMenuHome::MenuSelectElementShow() {
    SoundControl::Play(SoundIndex::CLICK, 0.7f, 1.0f);
    if (PanelFade* fade = PanelFade::Instance()) fade->Fade(false, SceneIndex::MENU_SELECT_ELEMENT);
}

void PanelMenuHome::DailyShow() {
    if (making) return;
    SoundControl::Play(SoundIndex::CLICK, 0.7f, 1.0f);
    // The generator can take most of a second on a slow phone: say so first, make it next frame.
    making = true;
    // The first Update finds 1, lowers it to 0 and returns; the second finds 0 and makes the
    // puzzle.
    framesToWait = 1;
    if (Label* l = labelStreak.Get()) l->text = "Making today's puzzle...";
    Runtime::Current().RequestRedraw();
}

void PanelMenuHome::Update() {
    if (!making) return;
    Runtime::Current().KeepAwake();
    if (framesToWait-- > 0) return;
    // Cleared before the attempt, so after a failure the button can be pressed again.
    making = false;
    std::string why;
    if (!PuzzleStarter::UseDaily(PuzzleStarter::TodayUtc(), &why)) {
        LevelLoader::Instance()->RefuseCode("The daily puzzle could not be made: " + why + ".");
        ShowStreak();
        return;
    }
    if (PanelFade* fade = PanelFade::Instance()) fade->Fade(false, SceneIndex::GAME);
}

void PanelMenuHome::SoundOnOff() {
    DefaultDataControl* settings = DefaultDataControl::Instance();
    settings->ChangeSoundOnOff();
    const bool isSoundOn = settings->IsSoundOn;
    SetSoundButton(isSoundOn);
    // The click comes after the setting has changed, and only when sound was just switched on.
    if (isSoundOn) SoundControl::Play(SoundIndex::CLICK, 0.7f, 1.0f);
}

void PanelMenuHome::SetSoundButton(bool isSoundOn) {
    if (Image* img = imageButtonSoundOnOff.Get())
        img->color = isSoundOn ? Color{1, 1, 1, 1} : Color{1, 1, 1, 0.5f};
    if (Image* glyph = imageSoundGlyph.Get()) {
        Sprite s = isSoundOn ? spSoundOn : spSoundOff;
        if (s) glyph->sprite = s;
    }
}
