#pragma once
// Keys for the game screen's buttons. While a popup, panel or the tutorial's OK is up, Enter presses its
// main button; each bound key presses the first of its buttons that is shown and interactable (Space
// Play, R Restart, H the hint or solution button).
// A key press is a tap at the button's centre: the button's own handler runs, and nothing happens where
// the pointer would meet something else first. Keys are ignored while the pointer drags a marble.
// One per game scene.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

class Button;

class KeyboardButtons : public Component {
public:
    struct Binding {
        std::string key;  // SDL key name
        std::vector<Ref<Button>> buttons;
    };
    struct Dialog {
        Ref<GameObject> panel;                 // open while active in the hierarchy
        std::vector<Ref<Button>> mainButtons;  // the first shown and interactable one takes Enter
    };
    std::vector<Binding> bindings;
    std::vector<Dialog> dialogs;
    // A frame hung on the focused button while there is one and keys are in use; set by the scene.
    Ref<GameObject> focusFrame;

    void Update() override;
    // The button Enter presses now: the main button of the open dialog, or null.
    Button* FocusedButton() const;

private:
    void ShowFocus(Button* focused);
    bool keysInUse = false;
};
