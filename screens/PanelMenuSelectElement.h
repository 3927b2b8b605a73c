#pragma once
// The element selection: element buttons placed on the anchors of the element circle once the circle
// has its final size, the help finger until a level menu has been opened once, the Stone caption
// while Stone is open and the Fun button once Stone is completed. One per scene.
#include <vector>

#include "core/Enums.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SingleInstance.h"

class ButtonItemsMenuSelectElement;
class GameObject;
class SpriteScaler;

class PanelMenuSelectElement : public SingleInstance<PanelMenuSelectElement> {
public:
    std::vector<Ref<ButtonItemsMenuSelectElement>> buttonElements;
    std::vector<Ref<GameObject>> buttons;          // same order as buttonElements
    std::vector<Ref<GameObject>> buttonPositions;  // anchors on the element circle, same order
    Ref<GameObject> helpFinger;
    Ref<SpriteScaler> spriteScalerElementCircle;
    Ref<GameObject> buttonFun;
    Ref<GameObject> LabelSelectStoneText;

    void Awake() override;
    void OnDestroy() override;
    void SetButtons();
    void SelectElement(int targetElementIndex);
    void BackToMenuHome();

private:
    int scaleSubscription = 0;
};

// Puts a UI element's centre where the main camera shows the world point `world` (the element must be
// a child of a full-screen rect). Other objects are moved in the world.
void PlaceOnWorldPoint(GameObject& object, Vec3 world);
