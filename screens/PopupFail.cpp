/*
 * Fills the level-failed popup from the selected element and level. SetFailItems is the entry
 * point: it sets the skip button, the failure line and, on the Fun element, the face and a taunt.
 * The skip button's caption and its usability are decided separately, so a caption may show skips
 * left while the button is off.
 */
#include "screens/PopupFail.h"

#include <algorithm>

#include "core/Constants.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "flow/GameControl.h"
#include "progress/PlayerDataControl.h"

void PopupFail::SetSkipCaption(int index) {
    // The clamp keeps the index inside the four captions: a remainder of -1 becomes 0 and one of 5
    // becomes 3.
    skipCaptionIndex = std::clamp(index, 0, 3);
    if (imageSkipText && spButtonSkip[static_cast<size_t>(skipCaptionIndex)])
        imageSkipText->sprite = spButtonSkip[static_cast<size_t>(skipCaptionIndex)];
}

void PopupFail::Awake() {
    // The failure may be reported after the popup opened; the line follows it either way.
    if (GameControl* game = FindFirst<GameControl>())
        game->failureChanged.Connect(this, [this] { SetFailReason(); });
}

const char* PopupFail::FailReasonText(RunRules::FailReason reason) {
    switch (reason) {
        case RunRules::FailReason::WRONG_NEST:
            return "Wrong nest";
        case RunRules::FailReason::RING:
            return "Missed every nest";
        case RunRules::FailReason::MARBLE:
            return "Ran into a marble";
        case RunRules::FailReason::LOOP:
            return "Went round in circles";
        case RunRules::FailReason::OFF_BOARD:
            return "A worm hole threw it off the board";
    }
    return "";
}

void PopupFail::SetFailReason() {
    if (!LabelFailReason) return;
    const GameControl* game = FindFirst<GameControl>();
    // A missing controller and a controller without a failure both lead to an empty line, which
    // also wipes the reason of an earlier run.
    const bool failed = game && game->LastFailure();
    LabelFailReason->text = failed ? FailReasonText(game->LastFailure()->reason) : "";
}

void PopupFail::SetFailItems() {
    const PlayerDataControl* player = PlayerDataControl::Instance();
    SetButtonSkip(player->SelectedElement);
    SetFailReason();
    const bool fun = player->SelectedElement == ElementTypes::FUN;
    if (smileIcon) smileIcon->SetActive(fun);
    if (!fun) return;
    // Drawn once before the loop so that every label shows the same taunt.
    const std::string text = GetRandomFailText();
    for (auto& label : LabelFailText)
        if (label) label->text = text;
}

std::string PopupFail::GetRandomFailText() const {
    // With five texts the call is Range(0, 5), which relies on the upper bound being left out:
    // indices run from 0 to 4.
    return randomFailTexts[static_cast<size_t>(Random::Range(0, static_cast<int>(randomFailTexts.size())))];
}

void PopupFail::SetButtonSkip(ElementTypes elementType) {
    const PlayerDataControl* player = PlayerDataControl::Instance();
    const int level = player->SelectedLevel;
    const LevelStatus status = player->GetLevelStatus(elementType, level);
    const int used = player->GetUsedSkipCount(elementType);
    // The caption index is the number of skips left: a total of 3 with 1 used would give 2.
    SetSkipCaption(GameConstants::TOTAL_SKIP_COUNT_AT_AN_ELEMENT - used);
    bool usable = true;
    if (status == LevelStatus::COMPLETED || status == LevelStatus::SKIPPED) usable = false;
    if (used >= GameConstants::TOTAL_SKIP_COUNT_AT_AN_ELEMENT) usable = false;
    // Must come after the caption above, because it replaces that count with 0 for elements that
    // offer no skips.
    if (!IsMainElement(elementType)) {
        usable = false;
        SetSkipCaption(0);
    }
    if (elementType == ElementTypes::EARTH && level <= 2) usable = false;
    if (buttonSkip) buttonSkip->interactable = usable;
}
