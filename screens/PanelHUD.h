#pragma once
// The game screen's heads-up display: the level caption, the difficulty badge, and the Play, Restart,
// Hint, Solution, Share and Back buttons. It decides which buttons show and work and hands every decision
// about the level to the game controller, and follows the controller's, the board's and the tutorial's
// events. One per game scene.
#include <array>

#include "core/Enums.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/SingleInstance.h"
#include "engine/render/Sprite.h"

class GameControl;
class Label;
class Image;

class PanelHUD : public SingleInstance<PanelHUD> {
public:
    Ref<GameObject> buttonHint;
    Ref<GameObject> buttonSolution;
    Ref<Label> LabelLevelNumber;
    Ref<Image> imageButtonPlay;
    std::array<Sprite, 2> spButtonPlay;  // [0] disabled look, [1] enabled look
    Ref<GameObject> buttonPlayEffect;
    // Optional: Play's caption and glyph, dimmed with its disabled face; the difficulty badge's word.
    Ref<Label> labelButtonPlay;
    Ref<Image> iconButtonPlay;
    Ref<Label> LabelDifficulty;
    Ref<Label> LabelSpeed;  // the speed button's caption: "1×", "2×", "4×"
    bool IsButtonsDisable = false;

    void Awake() override;
    void Start() override;
    bool IsButtonPlayEnable() const { return isButtonPlayEnable; }
    int TotalMarble() const { return totalMarble; }

    void SetLevelItems(int marbles);
    void SetButtonPlayEnable(bool isEnable);
    void Play();
    void Restart();
    void UseHint();
    void ShowSolution();
    void BackToLevelElement();
    // Cycles the run's speed 1x, 2x, 4x (not blocked by IsButtonsDisable: it changes nothing of the level).
    void ToggleSpeed();
    // Passes the board's share code on, as the complete popup's Share does (nor blocked: it changes
    // nothing of the level).
    void Share();

private:
    void ShowSpeed();
    void SetLevelText(ElementTypes element);
    void SetDifficultyText();
    void SetButtonHintAndSolution(ElementTypes element, int level);
    Sequence HintShine();
    Ref<GameControl> gameControl;
    bool isButtonPlayEnable = false;
    int totalMarble = 0;
};
