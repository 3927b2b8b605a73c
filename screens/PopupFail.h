#pragma once
// The level-failed popup's content: why the run failed, the skips left of the element and whether Skip
// may be used; on the Fun level a mocking face and a random taunt in place of the title.
#include <array>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "rules/RunRules.h"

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
