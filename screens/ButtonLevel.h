#pragma once
// One level button of a level menu. Its face follows the level's status, read once when the menu
// starts: locked and skipped levels show their own faces, current and completed keep the scene's face
// (or spCurrent for the current one, when given). Every face shows the number, a locked one dimmed. A
// locked level ignores presses; the button itself stays interactable in every state. A completed level
// shows the stars it earned at best (LevelStars), lit over dim ones.
#include <array>

#include "core/Enums.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "progress/LevelStars.h"

class Image;
class Label;

class ButtonLevel : public Component {
public:
    ElementTypes elementType = ElementTypes::EARTH;
    int levelIndex = 0;  // 0 .. 19
    Sprite spLock;
    Sprite spSkip;
    Sprite spCurrent;             // optional
    Ref<Label> labelLevelNumber;  // optional
    Ref<GameObject> currentGlow;  // optional; shown on the current level only
    LevelStatus levelStatus = LevelStatus::LOCKED;
    Ref<Image> imageButton;    // on this object, looked up when created
    Ref<GameObject> starsRow;  // optional; shown on a completed level that has stars
    std::array<Ref<Image>, LevelStars::MAX> imageStars;
    Color starLit = Color::White();
    Color starDim = Color::White();
    int stars = 0;  // read with the status

    void Awake() override;
    void SetButton();
    void PlayLevel();
    // "lock", "skip", "current" or "completed" (for the state dump).
    const char* Face() const;
};
