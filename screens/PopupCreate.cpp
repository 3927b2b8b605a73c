/*
 * Fills the popup from the selected element, whose enum number picks the sprite, the effect and
 * the name.
 */
#include "screens/PopupCreate.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "progress/PlayerDataControl.h"

void PopupCreate::SetElementIcon() {
    const ElementTypes element = PlayerDataControl::Instance()->SelectedElement;
    static const char* NAMES[] = {"EARTH", "WATER", "AIR", "FIRE", "<size=70>KORVATH'S STONE", "FUN"};
    const int e = static_cast<int>(element);
    if (e < 0 || e >= ELEMENT_TYPES_COUNT) return;
    if (imageElementIcon && spElements[static_cast<size_t>(e)])
        imageElementIcon->sprite = spElements[static_cast<size_t>(e)];
    // The effects belong to elements 0 to 3: Water, number 1, lights the second, while 4 and 5
    // switch all four off.
    for (int i = 0; i < 4; ++i)
        if (auto& fx = elementEffects[static_cast<size_t>(i)]) fx->SetActive(i == e);
    for (auto& label : LabelElementName)
        if (label) label->text = NAMES[e];
}
