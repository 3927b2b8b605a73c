/*
 * Opens one popup at a time over the board and turns its buttons into calls on GameControl.
 * Signals from the controller open the complete, fail and create popups, while PanelHUD opens the
 * hint offer. All of them go through Show, which turns board input off; Hide does not turn it on
 * again, so each way out must see to that. A hint's reward makes a longer round trip:
 * WatchAdsForHint starts the video, and the signals connected in Awake bring the answer back.
 */
#include "screens/PanelPopup.h"

#include "audio/SoundControl.h"
#include "board/AreaControl.h"
#include "board/InputControl.h"
#include "board/LevelLoader.h"
#include "core/Constants.h"
#include "engine/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"
#include "flow/GameControl.h"
#include "progress/PlayerDataControl.h"
#include "screens/PopupCreate.h"
#include "screens/PopupFail.h"
#include "screens/PopupHint.h"
#include "screens/PuzzleShare.h"
#include "services/AdsControl.h"
#include "services/AnalyticsEvents.h"

namespace {
void Click() {
    SoundControl::Play(SoundIndex::CLICK, 0.7f, 1.0f);
}
void SetShown(const Ref<GameObject>& o, bool visible) {
    if (o) o->SetActive(visible);
}

// Every popup, its object on the overlay and its name in OpenPopup.
using Popup = PanelPopup::Popup;
// The object is held as a pointer to member, so the constant table works for the live panel. Show
// and OpenPopup both walk it: a popup without a row would be neither shown, hidden nor named.
struct PopupRow {
    Popup popup;
    Ref<GameObject> PanelPopup::*object;
    const char* name;
};
constexpr PopupRow POPUPS[] = {{Popup::COMPLETE, &PanelPopup::popupComplete, "complete"},
                               {Popup::FAIL, &PanelPopup::popupFail, "fail"},
                               {Popup::CREATE, &PanelPopup::popupCreate, "create"},
                               {Popup::HINT, &PanelPopup::popupHint, "hint"}};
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
        // The ad signals carry a reward type, and anything but HINT is ignored here.
        ads->rewardEarned.Connect(this, [this](RewardType type) {
            if (type == RewardType::HINT) RewardedAdsResult(true);
        });
        ads->noReward.Connect(this, [this](RewardType type) {
            if (type == RewardType::HINT) RewardedAdsResult(false);
        });
        // Leaving the hint offer the way its close button does: input back, overlay hidden.
        ads->endedUnanswered.Connect(this, [this](RewardType type) {
            // WatchAdsForHint has already hidden the overlay by then, so what matters here is
            // giving the input back.
            if (type == RewardType::HINT) HideHintPopup();
        });
    }
}

void PanelPopup::Show(Popup popup) {
    InputControl::SetDisable(true);
    for (const PopupRow& row : POPUPS)
        SetShown(this->*row.object, row.popup == popup);
    SetDim(popup);
    SetShown(popupMenu, true);
}

void PanelPopup::SetDim(Popup popup) {
    Image* dim = popupMenu ? popupMenu->GetComponent<Image>() : nullptr;
    if (!dim) return;
    // A negative value means the overlay's own alpha has not been read yet. It must be saved
    // before the fail popup overwrites it: an overlay set to 0.7 drops to 0.25 for a failure and
    // returns to 0.7 for the next popup.
    if (menuDimAlpha < 0) menuDimAlpha = dim->color.a;
    dim->color.a = popup == Popup::FAIL ? failDimAlpha : menuDimAlpha;
}

// The fail popup stands clear of the board, so that the cell where the run ended and the marble's trace
// are in sight at once: above the board where the screen has room for it, else at the end of the screen
// away from that cell.
void PanelPopup::PlaceFailPopup() {
    // If the popup's rect, its canvas, the camera or the board is missing, the popup stays where
    // it is.
    UIRect* rect = popupFail ? popupFail->GetComponent<UIRect>() : nullptr;
    const Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    const Camera* cam = Camera::Main();
    const AreaControl* area = FindFirst<AreaControl>();
    if (!rect || !canvas || !cam || !area) return;
    const float f = canvas->ScaleFactor();
    const float screenHeight = Runtime::Current().ScreenSize().y;
    // A world height as canvas units up from the canvas's centre.
    auto canvasY = [&](float worldY) {
        // Screen y is measured from the top down, so it is taken from half the height and divided
        // by the scale: on a 1920-pixel screen at factor 2, screen y 480 gives (960 - 480) / 2 =
        // 240 above the centre.
        return (screenHeight * 0.5f - cam->WorldToScreenPoint({0, worldY, 0}).y) / f;
    };
    const float height = rect->sizeDelta.y * popupFail->transform.localScale.y;
    const float top = canvas->Size().y * 0.5f - failPopupMargin;
    const float bottom = -top;
    // Goes from the top row's cell position up by half a PIXEL to the cell's edge, then adds the
    // margin.
    const float boardTop =
        canvasY(area->CellPosition(0, AreaConstants::HEIGHT - 1).y + AreaConstants::PIXEL * 0.5f) +
        failPopupMargin;
    // Stays 0 when there is no room above the board and no failure is recorded.
    float centre = 0;
    // With top at 776 and boardTop at 400 there are 376 units free, so a popup 300 high fits and
    // is centred at 588.
    if (top - boardTop >= height) {
        centre = (top + boardTop) * 0.5f;
    } else if (gameControl && gameControl->LastFailure()) {
        const BoardIndex cell = gameControl->LastFailure()->cell;
        const bool cellHigh = canvasY(area->CellPosition(cell.x, cell.y).y) > 0;
        // With bottom at -776 and a height of 400, a cell in the upper half puts the popup's
        // centre at -576; one in the lower half puts it at 576.
        centre = cellHigh ? bottom + height * 0.5f : top - height * 0.5f;
    }
    rect->anchoredPosition.y = centre;
}

void PanelPopup::Hide() {
    SetShown(popupMenu, false);
}

std::string PanelPopup::OpenPopup() const {
    // Hide switches off only the overlay, and the popup on it keeps its own active flag. Without
    // this test the last popup would still be reported as open.
    if (!popupMenu || !popupMenu->ActiveSelf()) return "";
    for (const PopupRow& row : POPUPS)
        if (const Ref<GameObject>& o = this->*row.object; o && o->ActiveSelf()) return row.name;
    return "";
}

void PanelPopup::CompletePopup() {
    if (Label* runs = labelCompleteRuns.Get()) {
        const GameControl* game = GameControl::Find();
        // Both an origin and a game controller are needed, since the run count comes from the
        // controller.
        const bool puzzle = LevelLoader::Instance()->Origin().has_value() && game;
        runs->gameObject().SetActive(puzzle);
        if (Label* title = labelCompleteTitle.Get())
            title->text = puzzle ? "PUZZLE SOLVED!" : "LEVEL COMPLETE!";
        if (puzzle) {
            const int n = game->RunsTaken();
            runs->text = "Solved in " + std::to_string(n) + (n == 1 ? " run" : " runs");
        }
    }
    completeStars = gameControl ? gameControl->LastStars() : 0;
    // Stars rate a world level's solve; a puzzle from outside shows its runs in their place.
    const bool puzzle = labelCompleteRuns && labelCompleteRuns->gameObject().ActiveSelf();
    // `puzzle` is read back from the runs label, so in a scene without that label the stars stay
    // visible. With completeStars at 2, indexes 0 and 1 are lit and later ones dim.
    for (size_t i = 0; i < imageCompleteStars.size(); ++i)
        if (Image* star = imageCompleteStars[i].Get()) {
            star->color = static_cast<int>(i) < completeStars ? starLit : starDim;
            star->gameObject().SetActive(!puzzle);
        }
    Show(Popup::COMPLETE);
}

void PanelPopup::Share() {
    PuzzleShare::ShareCurrent();
}

void PanelPopup::FailPopup() {
    const bool fun = PlayerDataControl::Instance()->SelectedElement == ElementTypes::FUN;
    SoundControl::Play(fun ? SoundIndex::FUN_FAIL : SoundIndex::BALL_FAIL, 0.5f, 1.0f);
    Show(Popup::FAIL);
    PlaceFailPopup();
    if (popupFail)
        if (auto* fail = popupFail->GetComponent<PopupFail>()) fail->SetFailItems();
}

void PanelPopup::CreateElementPopup() {
    const bool fun = PlayerDataControl::Instance()->SelectedElement == ElementTypes::FUN;
    if (fun)
        SoundControl::Play(SoundIndex::FUN_FINISH, 0.5f, 1.0f);
    else
        SoundControl::Play(SoundIndex::CREATE_ELEMENT, 1.0f, 1.0f);
    Show(Popup::CREATE);
    if (popupCreate)
        if (auto* create = popupCreate->GetComponent<PopupCreate>()) create->SetElementIcon();
}

// The overlay is opened first, then the popup's own component, if it has one, fills in its
// contents.
void PanelPopup::HintPopup() {
    Show(Popup::HINT);
    if (popupHint)
        if (auto* hint = popupHint->GetComponent<PopupHint>()) hint->SetHintItems();
}

void PanelPopup::Restart() {
    Click();
    Hide();
    if (gameControl) gameControl->ResetGame();
}

void PanelPopup::NextLevel() {
    Click();
    Hide();
    if (gameControl) gameControl->NextLevel();
}

void PanelPopup::SkipLevel() {
    Click();
    Hide();
    if (gameControl) gameControl->SkipLevel();
}

// Unlike Restart and NextLevel, this leaves the overlay up while the controller takes over.
void PanelPopup::BackToLevelElement() {
    Click();
    if (gameControl) gameControl->BackToLevelElement();
}

void PanelPopup::BackToSelectElement() {
    Click();
    if (gameControl) gameControl->BackToSelectElement();
}

// Board input stays off while the video runs. Without an AdsControl no signal could ever answer,
// so the missing reward is reported at once and the input comes back.
void PanelPopup::WatchAdsForHint() {
    Click();
    Hide();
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
    // The hint is added to the stored progress first and the count read back afterwards, so the
    // controller gets the new total.
    player->AddHintCount(player->SelectedElement, player->SelectedLevel);
    if (gameControl)
        gameControl->SetUsedHints(player->GetUsedHints(player->SelectedElement, player->SelectedLevel));
}

void PanelPopup::HideHintPopup() {
    InputControl::SetDisable(false);
    Hide();
}
