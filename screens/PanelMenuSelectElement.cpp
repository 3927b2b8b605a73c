/*
 * Waits for the SpriteScaler's completion signal, and only then places the buttons over their
 * anchors, has them set their items and shows the extras that the stored progress calls for. A
 * chosen element takes one of two paths: a main element fades to its level menu, another one loads
 * its level here and fades straight to the game.
 */
#include "screens/PanelMenuSelectElement.h"

#include "audio/SoundControl.h"
#include "board/LevelLoader.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Singleton.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "progress/DefaultDataControl.h"
#include "progress/PlayerDataControl.h"
#include "screens/ButtonItemsMenuSelectElement.h"
#include "screens/PanelFade.h"
#include "screens/SpriteScaler.h"

void PlaceOnWorldPoint(GameObject& object, Vec3 world) {
    auto* rect = object.GetComponent<UIRect>();
    const Camera* cam = Camera::Main();
    const Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    // Without a rect, a camera or a canvas there is nothing to convert with, so the object takes
    // the world position itself.
    if (!rect || !cam || !canvas) {
        object.transform.SetPosition(world);
        return;
    }
    const Vec2 screen = cam->WorldToScreenPoint(world);
    const float f = canvas->ScaleFactor();
    const float screenHeight = Runtime::Current().ScreenSize().y;
    // Both anchors go to the same corner, so anchoredPosition below is an offset from one fixed
    // point.
    rect->anchorMin = rect->anchorMax = {0, 0};
    // Flips y and turns pixels into canvas units. On a screen 1920 high with a scale factor of 2,
    // the point (540, 300) becomes (270, 810).
    rect->anchoredPosition = {screen.x / f, (screenHeight - screen.y) / f};
}

void PanelMenuSelectElement::Awake() {
    if (!ClaimInstance(instance, this)) return;
    if (SpriteScaler* scaler = spriteScalerElementCircle.Get()) {
        // The callback holds a Ref instead of a plain this, so a signal that comes after the panel
        // is gone finds null and does nothing.
        Ref<PanelMenuSelectElement> self(this);
        scaleSubscription = scaler->SubscribeSpriteScaleCompleted([self] {
            if (PanelMenuSelectElement* p = self.Get()) p->SetButtons();
        });
    }
}

void PanelMenuSelectElement::OnDestroy() {
    // A subscription of 0 means that none was made, as when Awake returned early for a second
    // instance.
    if (SpriteScaler* scaler = spriteScalerElementCircle.Get(); scaler && scaleSubscription)
        scaler->UnsubscribeSpriteScaleCompleted(scaleSubscription);
}

void PanelMenuSelectElement::SetButtons() {
    for (size_t i = 0; i < buttonElements.size(); ++i) {
        // The three lists are matched by index. A shorter list or an empty entry only skips the
        // placing; the items are still set.
        GameObject* button = i < buttons.size() ? buttons[i].Get() : nullptr;
        GameObject* anchor = i < buttonPositions.size() ? buttonPositions[i].Get() : nullptr;
        if (button && anchor) PlaceOnWorldPoint(*button, anchor->transform.Position());
        if (ButtonItemsMenuSelectElement* items = buttonElements[i].Get()) items->SetButtonItems();
    }
    if (!DefaultDataControl::Instance()->IsFirstElementSelectHelperShowed)
        if (GameObject* finger = helpFinger.Get()) finger->SetActive(true);
    // This only switches things on: a locked Stone leaves the caption and the Fun button as they
    // were.
    switch (PlayerDataControl::Instance()->GetElementStatus(ElementTypes::STONE)) {
        case ElementStatus::OPEN:
            if (GameObject* caption = LabelSelectStoneText.Get()) caption->SetActive(true);
            break;
        case ElementStatus::COMPLETED:
            if (GameObject* fun = buttonFun.Get()) fun->SetActive(true);
            break;
        case ElementStatus::LOCKED:
            break;
    }
}

void PanelMenuSelectElement::SelectElement(int targetElementIndex) {
    if (targetElementIndex < 0 || targetElementIndex >= ELEMENT_TYPES_COUNT) return;
    const auto element = static_cast<ElementTypes>(targetElementIndex);
    PlayerDataControl* player = PlayerDataControl::Instance();
    if (player->GetElementStatus(element) == ElementStatus::LOCKED) return;
    if (IsMainElement(element)) {
        SoundControl::Play(SoundIndex::CLICK, 0.7f, 1.0f);
        // The level menu scenes are numbered in element order from MENU_LEVEL_EARTH: Earth is 0
        // and opens that scene, Water is 1 and opens the next.
        if (PanelFade* fade = PanelFade::Instance())
            fade->Fade(false, SceneIndex::MENU_LEVEL_EARTH + targetElementIndex);
        return;
    }
    // Stone and Fun have one level and no level menu. A level that cannot be read keeps us here.
    if (!LevelLoader::Instance()->LoadLevel(element, -1)) return;
    SoundControl::Play(SoundIndex::CLICK, 0.7f, 1.0f);
    // Stored only after the level has loaded, so a failed load leaves the earlier selection
    // unchanged.
    player->SelectedElement = element;
    player->SelectedLevel = 1;
    if (PanelFade* fade = PanelFade::Instance()) fade->Fade(false, SceneIndex::GAME);
}

void PanelMenuSelectElement::BackToMenuHome() {
    SoundControl::Play(SoundIndex::CLICK, 0.7f, 1.0f);
    if (PanelFade* fade = PanelFade::Instance()) fade->Fade(false, SceneIndex::MENU_HOME);
}
