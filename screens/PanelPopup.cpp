#include "screens/PanelPopup.h"

#include "audio/SoundControl.h"
#include "board/InputControl.h"
#include "core/Constants.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "flow/GameControl.h"
#include "progress/PlayerDataControl.h"
#include "services/AdService.h"
#include "services/AdsControl.h"
#include "services/AnalyticsEvents.h"

namespace {
void Click() {
    SoundControl::Play(SoundIndex::CLICK, 0.7f, 1.0f);
}
void Show(Ref<GameObject>& o, bool visible) {
    if (o) o->SetActive(visible);
}
}  // namespace

void PanelPopup::Awake() {
    if (!ClaimInstance()) return;
    gameControl = Ref<GameControl>(FindFirst<GameControl>());
    if (GameControl* game = gameControl.Get()) {
        game->levelFailed.Connect(this, [this] { FailPopup(); });
        game->levelComplete.Connect(this, [this] { CompletePopup(); });
        game->elementCreated.Connect(this, [this] { CreateElementPopup(); });
    }
    if (AdsControl* ads = AdsControl::Instance()) {
        ads->rewardEarned.Connect(this, [this](RewardType type) {
            if (type == RewardType::HINT) RewardedAdsResult(true);
        });
        ads->noReward.Connect(this, [this](RewardType type) {
            if (type == RewardType::HINT) RewardedAdsResult(false);
        });
        // Leaving the hint offer the way its close button does: input back, overlay hidden.
        ads->endedUnanswered.Connect(this, [this](RewardType type) {
            if (type == RewardType::HINT) HideHintPopup();
        });
    }
}

void PanelPopup::ShowPopupMenu() {
    Show(popupMenu, true);
}
void PanelPopup::HidePopupMenu() {
    Show(popupMenu, false);
}

void PanelPopup::ShowHidePopups(bool complete, bool fail, bool create, bool hint) {
    Show(popupComplete, complete);
    Show(popupFail, fail);
    Show(popupCreate, create);
    Show(popupHint, hint);
}

std::string PanelPopup::OpenPopup() const {
    if (!popupMenu || !popupMenu->ActiveSelf()) return "";
    if (popupComplete && popupComplete->ActiveSelf()) return "complete";
    if (popupFail && popupFail->ActiveSelf()) return "fail";
    if (popupCreate && popupCreate->ActiveSelf()) return "create";
    if (popupHint && popupHint->ActiveSelf()) return "hint";
    return "";
}

void PanelPopup::CompletePopup() {
    InputControl::SetDisable(true);
    ShowHidePopups(true, false, false, false);
    ShowPopupMenu();
}

void PanelPopup::FailPopup() {
    const bool fun = PlayerDataControl::Instance()->SelectedElement == ElementTypes::FUN;
    SoundControl::Play(fun ? SoundIndex::FUN_FAIL : SoundIndex::BALL_FAIL, 0.5f, 1.0f);
    InputControl::SetDisable(true);
    ShowHidePopups(false, true, false, false);
    ShowPopupMenu();
    if (popupFail)
        if (auto* fail = popupFail->GetComponent<PopupFail>()) fail->SetFailItems();
}

void PanelPopup::CreateElementPopup() {
    const bool fun = PlayerDataControl::Instance()->SelectedElement == ElementTypes::FUN;
    if (fun)
        SoundControl::Play(SoundIndex::FUN_FINISH, 0.5f, 1.0f);
    else
        SoundControl::Play(SoundIndex::CREATE_ELEMENT, 1.0f, 1.0f);
    InputControl::SetDisable(true);
    ShowHidePopups(false, false, true, false);
    ShowPopupMenu();
    if (popupCreate)
        if (auto* create = popupCreate->GetComponent<PopupCreate>()) create->SetElementIcon();
}

void PanelPopup::HintPopup() {
    InputControl::SetDisable(true);
    ShowHidePopups(false, false, false, true);
    ShowPopupMenu();
    if (popupHint)
        if (auto* hint = popupHint->GetComponent<PopupHint>()) hint->SetHintItems();
}

void PanelPopup::Restart() {
    Click();
    HidePopupMenu();
    if (gameControl) gameControl->ResetGame();
}

void PanelPopup::NextLevel() {
    Click();
    HidePopupMenu();
    if (gameControl) gameControl->NextLevel();
}

void PanelPopup::SkipLevel() {
    Click();
    HidePopupMenu();
    if (gameControl) gameControl->SkipLevel();
}

void PanelPopup::BackToLevelElement() {
    Click();
    if (gameControl) gameControl->BackToLevelElement();
}

void PanelPopup::BackToSelectElement() {
    Click();
    if (gameControl) gameControl->BackToSelectElement();
}

void PanelPopup::WatchAdsForHint() {
    Click();
    HidePopupMenu();
    if (AdsControl* ads = AdsControl::Instance())
        ads->ShowRewardedVideo(RewardType::HINT);
    else
        RewardedAdsResult(false);
}

void PanelPopup::RewardedAdsResult(bool result) {
    if (!result) {
        // No reward: give the board back rather than leaving it dead until Restart.
        InputControl::SetDisable(false);
        return;
    }
    AnalyticsEvents::Instance()->UseHint();
    PlayerDataControl* player = PlayerDataControl::Instance();
    player->AddHintCount(player->SelectedElement, player->SelectedLevel);
    if (gameControl)
        gameControl->SetUsedHints(player->GetUsedHints(player->SelectedElement, player->SelectedLevel));
}

void PanelPopup::HideHintPopup() {
    InputControl::SetDisable(false);
    HidePopupMenu();
}

void PopupFail::SetSkipCaption(int index) {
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
    }
    return "";
}

void PopupFail::SetFailReason() {
    if (!LabelFailReason) return;
    const GameControl* game = FindFirst<GameControl>();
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
    const std::string text = GetRandomFailText();
    for (auto& label : LabelFailText)
        if (label) label->text = text;
}

std::string PopupFail::GetRandomFailText() const {
    return randomFailTexts[static_cast<size_t>(Random::Range(0, static_cast<int>(randomFailTexts.size())))];
}

void PopupFail::SetButtonSkip(ElementTypes elementType) {
    const PlayerDataControl* player = PlayerDataControl::Instance();
    const int level = player->SelectedLevel;
    const LevelStatus status = player->GetLevelStatus(elementType, level);
    const int used = player->GetUsedSkipCount(elementType);
    SetSkipCaption(GameConstants::TOTAL_SKIP_COUNT_AT_AN_ELEMENT - used);
    bool usable = true;
    if (status == LevelStatus::COMPLETED || status == LevelStatus::SKIPPED) usable = false;
    if (used >= GameConstants::TOTAL_SKIP_COUNT_AT_AN_ELEMENT) usable = false;
    if (!IsMainElement(elementType)) {
        usable = false;
        SetSkipCaption(0);
    }
    if (elementType == ElementTypes::EARTH && level <= 2) usable = false;
    if (buttonSkip) buttonSkip->interactable = usable;
}

void PopupHint::SetHintItems() {
    const bool videos = AdServices::CanShowVideos();
    if (buttonWatch) buttonWatch->interactable = videos;
    if (noVideoText) noVideoText->SetActive(!videos);
}

void PopupCreate::SetElementIcon() {
    const ElementTypes element = PlayerDataControl::Instance()->SelectedElement;
    static const char* NAMES[] = {"EARTH", "WATER", "AIR", "FIRE", "<size=70>KORVATH'S STONE", "FUN"};
    const int e = static_cast<int>(element);
    if (e < 0 || e >= ELEMENT_TYPES_COUNT) return;
    if (imageElementIcon && spElements[static_cast<size_t>(e)])
        imageElementIcon->sprite = spElements[static_cast<size_t>(e)];
    for (int i = 0; i < 4; ++i)
        if (auto& fx = elementEffects[static_cast<size_t>(i)]) fx->SetActive(i == e);
    for (auto& label : LabelElementName)
        if (label) label->text = NAMES[e];
}
