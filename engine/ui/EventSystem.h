#pragma once
// Pointer handling for the UI: a press picks the topmost raycast target under the pointer and the button
// that owns it (on the object or an ancestor); releasing over that button clicks it.
#include <vector>

#include "engine/Input.h"
#include "engine/Ref.h"

class Runtime;
class Button;
class Image;

class UiEventSystem {
public:
    static void Process(Runtime& runtime, const InputState& input);
    static Image* Raycast(Vec2 screenPoint);    // topmost raycast target, or none
    static Button* ButtonAt(Vec2 screenPoint);  // the button a press there would hit
    static void Reset();

private:
    static Ref<Button> pressedButton;
};
