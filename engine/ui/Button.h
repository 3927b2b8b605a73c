#pragma once
// A pressable UI element: a press and release over it calls onClick while it is interactable. Its
// Image (on the same object) is tinted darker while pressed and faded while not interactable, and so is
// everything drawn on it (its caption, its glyph).
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"

class Button : public Component {
public:
    std::function<void()> onClick;
    bool interactable = true;
    float pressedTint = 0.82f;
    float disabledAlpha = 0.45f;
    bool IsPressed() const { return pressed; }

private:
    friend class UiEventSystem;
    bool pressed = false;
};
