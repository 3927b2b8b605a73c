#pragma once
// The popup layer of the game screen: level complete, level failed, element created and the hint offer,
// on one overlay; at most one shows. Opening any popup disables board input. One per game scene.
#include <array>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/SingleInstance.h"
#include "engine/render/Sprite.h"
#include "rules/RunRules.h"

class GameControl;
class Label;
class Image;
class Button;

class PopupFail : public Component {
public:
    Ref<GameObject> smileIcon;
    std::vector<Ref<Label>> LabelFailText;
    Ref<Label> LabelFailReason;  // one line under the title: why the last run failed
    Ref<Button> buttonSkip;
    Ref<Image> imageSkipText;
    std::array<Sprite, 4> spButtonSkip;  // index k: the caption for k skips left
    const std::array<std::string, 5> randomFailTexts{"IT'S IMPOSIBLE!", "YOU CAN NEVER SOLVE!",
                                                     "JUST GIVE UP!", "LOSER!", "THIS IS FOR YOU: 2+2=?"};
    int SkipCaptionIndex() const { return skipCaptionIndex; }

    void Awake() override;
    void SetFailItems();
    void SetButtonSkip(ElementTypes elementType);
    // Writes the game controller's last failure into LabelFailReason (empty when there is none).
    void SetFailReason();
    static const char* FailReasonText(RunRules::FailReason reason);
    std::string GetRandomFailText() const;

private:
    void SetSkipCaption(int index);
    int skipCaptionIndex = 0;
};

class PopupCreate : public Component {
public:
    Ref<Image> imageElementIcon;
    std::vector<Ref<Label>> LabelElementName;
    std::array<Ref<GameObject>, 4> elementEffects;
    std::array<Sprite, 6> spElements;
    void SetElementIcon();
};

// Where no video can ever be shown, the offer says so and its Watch button stays off.
class PopupHint : public Component {
public:
    Ref<Button> buttonWatch;
    Ref<GameObject> noVideoText;
    void SetHintItems();
};

class PanelPopup : public SingleInstance<PanelPopup> {
public:
    Ref<GameObject> popupMenu;
    Ref<GameObject> popupComplete;
    Ref<GameObject> popupFail;
    Ref<GameObject> popupCreate;
    Ref<GameObject> popupHint;

    void Awake() override;

    void CompletePopup();
    void FailPopup();
    void CreateElementPopup();
    void HintPopup();
    void ShowHidePopups(bool complete, bool fail, bool create, bool hint);
    void Restart();
    void NextLevel();
    void SkipLevel();
    void BackToLevelElement();
    void BackToSelectElement();
    void WatchAdsForHint();
    void RewardedAdsResult(bool result);
    void HideHintPopup();

    // "complete", "fail", "create", "hint" or "" when the overlay is hidden.
    std::string OpenPopup() const;

private:
    void HidePopupMenu();
    void ShowPopupMenu();
    Ref<GameControl> gameControl;
};
