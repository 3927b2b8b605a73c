#pragma once
// Makes a marble follow the pointer while held: drawn enlarged on "UI Front" in front of everything,
// dropped through the placement rules, flown back to its rest position (CurrentPosition) when refused.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

class AreaControl;
class SpriteRenderer;

class MarbleDragDrop : public Component {
public:
    static constexpr float DRAG_SCALE = 1.2f;  // a held marble is drawn this much larger

    Vec3 CurrentPosition;
    float returnSpeed = 50;
    std::string sortingLayerDefault;
    int sortingOrderDefault = 0;
    bool isDrag = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    // A marble held by keys does not follow the pointer: the keyboard puts it where it is dropped.
    void StartDrag(bool followPointer = true);
    void DropMarble();
    // Ends a drag without a drop: the marble is back on its rest position at once, the model untouched.
    void CancelDrag();
    bool IsFlyingBack() const { return flyingBack; }

private:
    void FollowPointer();
    void RestoreSorting();
    Sequence FlyBack();
    Ref<AreaControl> areaControl;
    Ref<SpriteRenderer> spriteRenderer;
    SequenceId flyBack;
    bool flyingBack = false;
    bool followsPointer = true;
};
