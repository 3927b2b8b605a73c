/*
 * Switches an element button to the look for its saved status and reports which look is active.
 * Nothing here listens for changes, so SetButtonItems has to be called again once a status has
 * changed.
 */
#include "screens/ButtonItemsMenuSelectElement.h"

#include "engine/GameObject.h"
#include "progress/PlayerDataControl.h"

void ButtonItemsMenuSelectElement::SetButtonItems() {
    if (elementType == ElementTypes::FUN) return;
    switch (PlayerDataControl::Instance()->GetElementStatus(elementType)) {
        case ElementStatus::LOCKED:
            ButtonItemsEnable(true, false, false);
            break;
        case ElementStatus::OPEN:
            ButtonItemsEnable(false, true, false);
            break;
        case ElementStatus::COMPLETED:
            ButtonItemsEnable(false, false, true);
            break;
    }
}

// Each reference is checked by itself, so a missing look does not stop the others from switching.
void ButtonItemsMenuSelectElement::ButtonItemsEnable(bool isSpLockEnable, bool isSpIconEnable,
                                                     bool isAnimateIconEnable) {
    if (GameObject* o = spLock.Get()) o->SetActive(isSpLockEnable);
    if (GameObject* o = spIcon.Get()) o->SetActive(isSpIconEnable);
    if (GameObject* o = animateIcon.Get()) o->SetActive(isAnimateIconEnable);
}

// Reads the objects' own active flags, not the status, so it also works for FUN; the lock wins if
// several are active.
const char* ButtonItemsMenuSelectElement::ShownLook() const {
    if (spLock && spLock->ActiveSelf()) return "lock";
    if (spIcon && spIcon->ActiveSelf()) return "icon";
    if (animateIcon && animateIcon->ActiveSelf()) return "animate";
    return "";
}
