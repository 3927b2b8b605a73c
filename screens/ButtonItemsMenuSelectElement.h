#pragma once
// The state display of one element button: exactly one of three looks is shown, by the element's
// status (locked, open, completed with its animated look). FUN keeps whatever look the scene gave it.
#include "core/Enums.h"
#include "engine/Component.h"
#include "engine/Ref.h"

class GameObject;

class ButtonItemsMenuSelectElement : public Component {
public:
    ElementTypes elementType = ElementTypes::EARTH;
    Ref<GameObject> spLock;
    Ref<GameObject> spIcon;
    Ref<GameObject> animateIcon;

    void SetButtonItems();
    void ButtonItemsEnable(bool isSpLockEnable, bool isSpIconEnable, bool isAnimateIconEnable);
    // "lock", "icon", "animate", or "" when no look is shown (for the state dump).
    const char* ShownLook() const;
};
