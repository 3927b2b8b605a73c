/*
 * Keeps the game screen's captions and buttons in step with signals and passes presses on to
 * GameControl. Awake makes the connections; after that each levelItemsSet signal redoes the
 * captions and the hint and solution buttons in one pass. Two flags gate presses:
 * isButtonPlayEnable holds back Play alone, while IsButtonsDisable holds back Play, Restart and
 * the hint. SetLevelItems uses LevelLoader and PlayerDataControl without a null check, so both
 * must exist before that signal is sent.
 */
#include "screens/PanelHUD.h"

#include <cstdio>
#include <string>

#include "audio/SoundControl.h"
#include "board/AreaControl.h"
#include "board/LevelLoader.h"
#include "board/RunClock.h"
#include "board/SolutionControl.h"
#include "engine/Animator.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "flow/GameControl.h"
#include "flow/TutorialControl.h"
#include "progress/PlayerDataControl.h"
#include "screens/PanelPopup.h"
#include "screens/PuzzleShare.h"

// An instance that fails to claim the slot leaves before connecting, so it does not answer the
// signals below.
void PanelHUD::Awake() {
    if (!ClaimInstance()) return;
    gameControl = Ref<GameControl>(FindFirst<GameControl>());
    if (GameControl* game = gameControl.Get()) {
        game->levelItemsSet.Connect(this, [this](int marbles) { SetLevelItems(marbles); });
        game->playEnabled.Connect(this, [this](bool enable) { SetButtonPlayEnable(enable); });
    }
    // Play's state has two sources, the controller's playEnabled and the board's allPlaced;
    // whichever signals last wins.
    if (AreaControl* area = FindFirst<AreaControl>())
        area->allPlaced.Connect(this, [this](bool all) { SetButtonPlayEnable(all); });
    // This sets only the flag that the press handlers test; the look of the buttons stays the same
    // during the tutorial.
    if (TutorialControl* tutorial = FindFirst<TutorialControl>())
        tutorial->tutorialShown.Connect(this, [this](bool shown) { IsButtonsDisable = shown; });
}

void PanelHUD::Start() {
    ShowSpeed();
}

void PanelHUD::ToggleSpeed() {
    SoundControl::Play(SoundIndex::CLICK, 0.7f, 1.0f);
    if (RunClock* clock = RunClock::Instance()) clock->CycleSpeed();
    ShowSpeed();
}

void PanelHUD::Share() {
    PuzzleShare::ShareCurrent();
}

// The scale is cut to a whole number, so 2.0 reads "2×". It is read statically, which gives the
// button a caption even when there is no RunClock instance.
void PanelHUD::ShowSpeed() {
    if (LabelSpeed) LabelSpeed->text = std::to_string(static_cast<int>(RunClock::Scale())) + "\u00d7";
}

// The sequences are stopped first because HintShine never ends by itself; without this each new
// level would add one more loop. totalMarble must be set before SetButtonHintAndSolution, which
// tests it.
void PanelHUD::SetLevelItems(int marbles) {
    StopAllSequences();
    totalMarble = marbles;
    const PlayerDataControl* player = PlayerDataControl::Instance();
    SetLevelText(player->SelectedElement);
    SetDifficultyText();
    SetButtonHintAndSolution(player->SelectedElement, player->SelectedLevel);
}

void PanelHUD::SetLevelText(ElementTypes element) {
    if (!LabelLevelNumber) return;
    if (!IsMainElement(element)) {
        LabelLevelNumber->gameObject().SetActive(false);
        return;
    }
    LabelLevelNumber->gameObject().SetActive(true);
    // A board with an origin shows a word in place of a number; any kind other than "daily" and
    // "random" reads SHARED.
    if (const auto& origin = LevelLoader::Instance()->Origin()) {
        LabelLevelNumber->text = origin->kind == "daily"    ? "DAILY"
                                 : origin->kind == "random" ? "RANDOM"
                                                            : "SHARED";
        return;
    }
    const auto& level = LevelLoader::Instance()->LevelData;
    char text[32];
    // levelIndex counts from zero: 0 gives "LEVEL 01" and 11 gives "LEVEL 12". With no level
    // loaded the caption also reads "LEVEL 01".
    std::snprintf(text, sizeof text, "LEVEL %02d", (level ? level->levelIndex : 0) + 1);
    LabelLevelNumber->text = text;
}

void PanelHUD::SetDifficultyText() {
    const auto& level = LevelLoader::Instance()->LevelData;
    if (!LabelDifficulty || !level) return;
    // As the badge's picture: any other value leaves it as it was.
    static const char* const WORDS[] = {"EASY", "NORMAL", "HARD"};
    const int d = static_cast<int>(level->difficulty);
    if (d >= 0 && d <= 2) LabelDifficulty->text = WORDS[d];
}

// Ends in one of three states: neither button, the solution alone for a completed level, or the
// hint alone. The hint can be visible and still not work.
void PanelHUD::SetButtonHintAndSolution(ElementTypes element, int level) {
    auto show = [](Ref<GameObject>& o, bool visible) {
        if (o) o->SetActive(visible);
    };
    // For EARTH, level values up to 2 show neither button and 3 is the first that can. A board
    // with a share code shows neither in any element.
    if (!IsMainElement(element) || (element == ElementTypes::EARTH && level <= 2) ||
        !LevelLoader::Instance()->SharedCode().empty()) {
        show(buttonHint, false);
        show(buttonSolution, false);
        return;
    }
    if (PlayerDataControl::Instance()->GetLevelStatus(element, level) == LevelStatus::COMPLETED) {
        show(buttonHint, false);
        show(buttonSolution, true);
        return;
    }
    show(buttonHint, true);
    show(buttonSolution, false);
    Button* b = buttonHint ? buttonHint->GetComponent<Button>() : nullptr;
    // With one marble the test in UseHint, totalMarble - used >= 2, cannot pass, so the button is
    // switched off and no shine is started.
    if (totalMarble == 1) {
        if (b) b->interactable = false;
        return;
    }
    // Switched on explicitly, since an earlier one-marble level may have left it off.
    if (b) b->interactable = true;
    StartSequence(HintShine());
}

// Runs until SetLevelItems stops it. The used count is read again after each wait because hints
// can be earned meanwhile: with 3 marbles and 1 used the button shines, with 2 used it stays still
// while the loop goes on.
Sequence PanelHUD::HintShine() {
    for (;;) {
        co_await WaitSeconds(static_cast<float>(Random::Range(5, 11)));
        const PlayerDataControl* player = PlayerDataControl::Instance();
        const int used = player->GetUsedHints(player->SelectedElement, player->SelectedLevel);
        if (totalMarble - used >= 2 && buttonHint)
            if (auto* anim = buttonHint->GetComponent<Animator>()) anim->SetTrigger("IsShine");
    }
}

void PanelHUD::SetButtonPlayEnable(bool isEnable) {
    isButtonPlayEnable = isEnable;
    if (imageButtonPlay && spButtonPlay[isEnable ? 1 : 0])
        imageButtonPlay->sprite = spButtonPlay[isEnable ? 1 : 0];
    if (buttonPlayEffect) buttonPlayEffect->SetActive(isEnable);
    const float alpha = isEnable ? 1.0f : 0.4f;
    if (labelButtonPlay) labelButtonPlay->color.a = alpha;
    if (iconButtonPlay) iconButtonPlay->color.a = alpha;
}

void PanelHUD::Play() {
    if (!isButtonPlayEnable || IsButtonsDisable) return;
    SoundControl::Play(SoundIndex::CLICK, 0.7f, 1.0f);
    if (gameControl) gameControl->StartPlay();
}

void PanelHUD::Restart() {
    if (IsButtonsDisable) return;
    SoundControl::Play(SoundIndex::CLICK, 0.7f, 1.0f);
    if (gameControl) gameControl->ResetGame();
}

void PanelHUD::UseHint() {
    if (IsButtonsDisable) return;
    SoundControl::Play(SoundIndex::CLICK, 0.7f, 1.0f);
    const PlayerDataControl* player = PlayerDataControl::Instance();
    const int used = player->GetUsedHints(player->SelectedElement, player->SelectedLevel);
    // With 4 marbles the offer comes at 0, 1 or 2 used hints; at 3 the difference is 1, and the
    // press only sets the earned hints again.
    const bool offer = totalMarble - used >= 2;
    // Before the offer the board is rebuilt only to put back hints already earned: a rebuild that
    // grants nothing would just take the player's placement away. The offer's reward rebuilds it.
    const SolutionControl* solutions = FindFirst<SolutionControl>();
    // With no used hints there is nothing to put back, so that counts as shown.
    const bool hintsShown = used == 0 || (solutions && solutions->ShowsHintMarbles(used));
    if (gameControl && (!offer || !hintsShown)) gameControl->SetUsedHints(used);
    if (offer)
        if (PanelPopup* popup = PanelPopup::Instance()) popup->HintPopup();
}

void PanelHUD::ShowSolution() {
    SoundControl::Play(SoundIndex::CLICK, 0.7f, 1.0f);
    if (gameControl) gameControl->ShowOriginalSolution();
}

void PanelHUD::BackToLevelElement() {
    SoundControl::Play(SoundIndex::CLICK, 0.7f, 1.0f);
    if (gameControl) gameControl->BackToLevelElement();
}
