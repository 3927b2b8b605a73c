/*
 * Answers input queries from the current runtime's InputState, so a runtime must exist; UseKeyDown
 * alone writes back, through Runtime::UseKey.
 */
#include "engine/Input.h"

#include "engine/Runtime.h"

namespace Input {
namespace {
const InputState& State() {
    return Runtime::Current().CurrentInput();
}
}  // namespace
bool GetMouseButtonDown(int button) {
    return button == 0 && State().pointerDown;
}
bool GetMouseButtonUp(int button) {
    return button == 0 && State().pointerUp;
}
bool GetMouseButton(int button) {
    return button == 0 && State().pointerHeld;
}
bool GetPointerCancel() {
    return State().pointerCancel;
}
Vec2 MousePosition() {
    return State().pointer;
}
bool KeysInUse() {
    return State().keysInUse;
}
bool AnyKeyDown() {
    return State().anyKeyDown || State().pointerDown;
}
bool GetKeyDown(std::string_view keyName) {
    const InputState& s = State();
    // The used list is checked first: a key in both lists reads as not down until BeginFrame
    // clears them.
    for (const auto& k : s.keysUsed)
        if (k == keyName) return false;
    for (const auto& k : s.keysDown)
        if (k == keyName) return true;
    return false;
}
bool UseKeyDown(std::string_view keyName) {
    // A second call for the same press fails here, so one caller acts on it.
    if (!GetKeyDown(keyName)) return false;
    Runtime::Current().UseKey(keyName);
    return true;
}
}  // namespace Input
