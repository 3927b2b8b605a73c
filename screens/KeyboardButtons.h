#pragma once
// Keys for a screen's buttons. A focus sits on one button and Enter presses it; Esc presses the screen's
// back or close button. On a menu (`walkAll`) the arrows move the focus over every button a tap could
// reach, in reading order (Left/Right the previous and next, Up/Down the nearest button above and
// below); on the game screen the board has the arrows and the focus exists only while a popup, panel
// or the tutorial's OK is up, starting on its main button, the arrows walking its buttons while the
// board takes no keys. Each bound key presses the first of its buttons that is shown and interactable
// (Space Play, R Restart, H the hint or solution button).
// A key press is a tap at the button's centre: the button's own handler runs, and nothing happens where
// the pointer would meet something else first. Keys are ignored while the pointer drags a marble.
// One per scene.
#include <functional>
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
        Ref<GameObject> panel;                  // open while active in the hierarchy
        std::vector<Ref<Button>> mainButtons;   // the first shown and interactable one takes the focus
        std::vector<Ref<Button>> closeButtons;  // Esc presses the first usable one; none: Esc does nothing
    };
    std::vector<Binding> bindings;
    std::vector<Dialog> dialogs;
    // Esc with no dialog open: the screen's back button (none on the home menu).
    std::vector<Ref<Button>> backButtons;
    // A menu: the arrows walk every reachable button and the focus is there without a dialog.
    bool walkAll = false;
    // Where a menu's focus starts (the level to play next); the first button in reading order if null.
    std::function<Button*()> defaultFocus;
    // A frame hung on the focused button while there is one and keys are in use; set by the scene.
    Ref<GameObject> focusFrame;

    void Update() override;
    // The button Enter presses now, or null.
    Button* FocusedButton() const;

private:
    const Dialog* OpenDialog() const;
    // The buttons the arrows walk now, in reading order.
    std::vector<Button*> Walkable() const;
    void Move(const std::string& arrow, const std::vector<Button*>& order);
    void ShowFocus(Button* focused);
    Ref<Button> focus;
    const Dialog* lastOpen = nullptr;
    bool frameShown = false;  // keys were in use at the end of the last frame
};
