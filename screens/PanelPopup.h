#pragma once
// The popup layer of the game screen: level complete, level failed, element created and the hint offer,
// on one overlay; at most one shows. Opening any popup disables board input. One per game scene.
#include <array>
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/SingleInstance.h"
#include "progress/LevelStars.h"

class GameControl;
class Label;
class Image;

class PanelPopup : public SingleInstance<PanelPopup> {
public:
    // The popups of the overlay.
    enum class Popup { COMPLETE, FAIL, CREATE, HINT };

    Ref<GameObject> popupMenu;
    Ref<GameObject> popupComplete;
    Ref<GameObject> popupFail;
    Ref<GameObject> popupCreate;
    Ref<GameObject> popupHint;
    Ref<Label> labelCompleteTitle;  // a world level is complete; a puzzle from outside is solved
    Ref<Label> labelCompleteRuns;   // "Solved in N runs", for a puzzle from outside the worlds
    // The complete popup's stars: as many lit as the solve earned (GameControl::LastStars), the rest dim.
    std::array<Ref<Image>, LevelStars::MAX> imageCompleteStars;
    Color starLit = Color::White();
    Color starDim = Color::White();
    // The overlay's dim while the fail popup shows: light, so the failure mark and trace read through.
    float failDimAlpha = 0.25f;
    // Canvas units kept between the fail popup and the board or the screen's edge.
    float failPopupMargin = 24;

    void Awake() override;

    // Disables board input and shows the overlay with `popup` alone on it.
    void Show(Popup popup);
    // Hides the overlay; board input stays as it is.
    void Hide();

    void CompletePopup();
    void FailPopup();
    void CreateElementPopup();
    void HintPopup();
    void Restart();
    void NextLevel();
    void SkipLevel();
    void BackToLevelElement();
    void BackToSelectElement();
    void WatchAdsForHint();
    void RewardedAdsResult(bool result);
    void HideHintPopup();
    // Passes the current level's share code on (Platform::Share).
    void Share();

    // "complete", "fail", "create", "hint" or "" when the overlay is hidden.
    std::string OpenPopup() const;
    // The stars the complete popup shows lit.
    int CompleteStars() const { return completeStars; }

private:
    void PlaceFailPopup();
    void SetDim(Popup popup);
    Ref<GameControl> gameControl;
    int completeStars = 0;
    float menuDimAlpha = -1;  // the overlay's own dim, read when first shown
};
