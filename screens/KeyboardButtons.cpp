#include "screens/KeyboardButtons.h"

#include "board/InputControl.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRect.h"

namespace {
Button* FirstUsable(const std::vector<Ref<Button>>& buttons) {
    for (const auto& b : buttons)
        if (Button* button = b.Get();
            button && button->interactable && button->gameObject().ActiveInHierarchy())
            return button;
    return nullptr;
}

void Press(Button* button) {
    if (!button || !button->onClick) return;
    auto click = button->onClick;  // the handler may destroy the button
    click();
}
}  // namespace

bool KeyboardButtons::AnyDialogOpen() const {
    for (const auto& d : dialogs)
        if (d.panel && d.panel->ActiveInHierarchy()) return true;
    return false;
}

Button* KeyboardButtons::FocusedButton() const {
    for (const auto& d : dialogs)
        if (d.panel && d.panel->ActiveInHierarchy()) return FirstUsable(d.mainButtons);
    return nullptr;
}

void KeyboardButtons::Update() {
    const InputControl* input = InputControl::Instance();
    if (!(input && input->IsDragging())) {
        if (AnyDialogOpen()) {
            if (Input::UseKeyDown("Return") || Input::UseKeyDown("Keypad Enter")) Press(FocusedButton());
        } else {
            for (const auto& binding : bindings)
                if (Input::UseKeyDown(binding.key)) Press(FirstUsable(binding.buttons));
        }
    }
    ShowFocus(FocusedButton());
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
