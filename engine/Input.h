#pragma once
// Pointer and keys as seen in the current frame. The primary pointer is the left mouse button or the
// first finger; positions are screen pixels of the render output, (0, 0) at the top-left.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

struct InputState {
    Vec2 pointer;
    bool pointerDown = false;  // went down this frame
    bool pointerUp = false;    // went up this frame
    bool pointerHeld = false;  // is down at the end of this frame
    // A press ended this frame without a release (the window lost focus, the app went to the
    // background): whatever it started is called off rather than completed.
    bool pointerCancel = false;
    bool anyKeyDown = false;
    std::vector<std::string> keysDown;  // SDL key names that went down this frame
    std::vector<std::string> keysUsed;  // those of them a component has acted on (UseKeyDown)
    bool quit = false;
    bool resized = false;
    // The player is using keys: from a key press until the next pointer press, across frames and scenes.
    bool keysInUse = false;

    // After this frame's events: the pointer and the keys hand the input over to each other.
    void NoteInputMode() {
        if (pointerDown)
            keysInUse = false;
        else if (!keysDown.empty())
            keysInUse = true;
    }
    void BeginFrame() {
        pointerDown = pointerUp = pointerCancel = anyKeyDown = quit = resized = false;
        keysDown.clear();
        keysUsed.clear();
    }
};

namespace Input {
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
bool GetMouseButton(int button);
bool GetPointerCancel();
Vec2 MousePosition();
bool AnyKeyDown();  // a key or a pointer button went down this frame
// The key went down this frame and no component has used it yet.
bool GetKeyDown(std::string_view keyName);
// GetKeyDown, and the key is used: later readers in this frame do not see it, so one press acts once
// even where two components listen for it (Enter closing a popup and Enter on the board beneath).
bool UseKeyDown(std::string_view keyName);
// Whether the player is using keys (InputState::keysInUse): a focus is shown only then.
bool KeysInUse();
}  // namespace Input
