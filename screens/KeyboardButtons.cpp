#include "screens/KeyboardButtons.h"

#include "board/InputControl.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIRect.h"

namespace {
Button* FirstUsable(const std::vector<Ref<Button>>& buttons) {
    for (const auto& b : buttons)
        if (Button* button = b.Get();
            button && button->interactable && button->gameObject().ActiveInHierarchy())
            return button;
    return nullptr;
}

// A tap at the button's centre: nothing happens where the pointer would meet something else first
// (a popup's dim over the HUD, the fade curtain).
void Press(Button* button) {
    if (!button || !button->onClick) return;
    const auto* rect = button->GetComponent<UIRect>();
    if (!rect || UiEventSystem::ButtonAt(rect->ScreenRect().Center()) != button) return;
    auto click = button->onClick;  // the handler may destroy the button
    click();
}
}  // namespace

Button* KeyboardButtons::FocusedButton() const {
    for (const auto& d : dialogs)
        if (d.panel && d.panel->ActiveInHierarchy()) return FirstUsable(d.mainButtons);
    return nullptr;
}

void KeyboardButtons::Update() {
    const InputControl* input = InputControl::Instance();
    Button* focused = FocusedButton();
    if (!(input && input->IsDragging())) {
        // Enter is taken only while a dialog is up, so that it reaches the board otherwise.
        if (focused && (Input::UseKeyDown("Return") || Input::UseKeyDown("Keypad Enter"))) Press(focused);
        for (const auto& binding : bindings)
            if (Input::UseKeyDown(binding.key)) Press(FirstUsable(binding.buttons));
    }
    // The frame shows once keys are in use, as a browser's focus ring does: a player who only taps
    // never sees it, and a tap hides it again.
    if (Input::GetMouseButtonDown(0))
        keysInUse = false;
    else if (Input::AnyKeyDown())
        keysInUse = true;
    ShowFocus(keysInUse ? FocusedButton() : nullptr);
}

void KeyboardButtons::ShowFocus(Button* focused) {
    GameObject* frame = focusFrame.Get();
    if (!frame) return;
    if (focused && frame->transform.Parent() != &focused->transform()) {
        frame->transform.SetParent(&focused->transform(), false);
        Runtime::Current().RequestRedraw();
    }
    if (frame->ActiveSelf() != (focused != nullptr)) {
        frame->SetActive(focused != nullptr);
        Runtime::Current().RequestRedraw();
    }
}
