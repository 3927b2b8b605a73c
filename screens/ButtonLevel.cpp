/*
 * Turns a level's saved status into the look of its menu button and starts that level when the
 * button is pressed. SetButton reads the status and the best stars together and hangs the press
 * handler on the button. PlayLevel and Face work from that stored status and do not read it again,
 * so they follow a change in progress only after another SetButton. Awake has to come first, since
 * SetButton changes the face through the image found there.
 */
#include "screens/ButtonLevel.h"

#include "audio/SoundControl.h"
#include "board/LevelLoader.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "progress/PlayerDataControl.h"
#include "screens/PanelFade.h"

void ButtonLevel::Awake() {
    imageButton = Ref<Image>(GetComponent<Image>());
}

void ButtonLevel::SetButton() {
    levelStatus = PlayerDataControl::Instance()->GetLevelStatus(elementType, levelIndex);
    Image* image = imageButton.Get();
    if (image) {
        // A status whose sprite is not set, and COMPLETED, leave the image with the sprite it
        // already has.
        if (levelStatus == LevelStatus::SKIPPED && spSkip) image->sprite = spSkip;
        if (levelStatus == LevelStatus::LOCKED && spLock) image->sprite = spLock;
        if (levelStatus == LevelStatus::CURRENT && spCurrent) image->sprite = spCurrent;
    }
    if (Label* label = labelLevelNumber.Get())
        label->color.a = levelStatus == LevelStatus::LOCKED ? 0.45f : 1.0f;
    if (GameObject* glow = currentGlow.Get()) glow->SetActive(levelStatus == LevelStatus::CURRENT);
    // Any status but COMPLETED counts as 0 stars, which also hides the row below. With 2 stars,
    // indices 0 and 1 are lit and the rest dim.
    stars = levelStatus == LevelStatus::COMPLETED ? LevelStars::Best(elementType, levelIndex) : 0;
    if (GameObject* row = starsRow.Get()) row->SetActive(stars > 0);
    for (size_t i = 0; i < imageStars.size(); ++i)
        if (Image* star = imageStars[i].Get()) star->color = static_cast<int>(i) < stars ? starLit : starDim;
    if (auto* button = GetComponent<Button>()) {
        // The handler keeps a Ref and tests it on each press, so it does not depend on a bare
        // pointer to this component.
        Ref<ButtonLevel> self(this);
        button->onClick = [self] {
            if (ButtonLevel* b = self.Get()) b->PlayLevel();
        };
    }
}

void ButtonLevel::PlayLevel() {
    if (levelStatus == LevelStatus::LOCKED) return;
    // A level that cannot be read keeps the menu usable: no sound, no fade.
    if (!LevelLoader::Instance()->LoadLevel(elementType, levelIndex)) return;
    SoundControl::Play(SoundIndex::LEVEL_SELECT, 0.7f, 1.0f);
    PlayerDataControl* player = PlayerDataControl::Instance();
    // The selection is written only after the level has loaded, so a refused level leaves the
    // previous selection in place.
    player->SelectedElement = elementType;
    player->SelectedLevel = levelIndex;
    if (PanelFade* fade = PanelFade::Instance()) fade->Fade(false, SceneIndex::GAME);
}

const char* ButtonLevel::Face() const {
    switch (levelStatus) {
        case LevelStatus::LOCKED:
            return "lock";
        case LevelStatus::SKIPPED:
            return "skip";
        case LevelStatus::CURRENT:
            return "current";
        case LevelStatus::COMPLETED:
            return "completed";
    }
    return "";
}
