#pragma once
// The element selection's code panel: a field for a share code, filled from its own keypad of the code
// alphabet, a physical keyboard (letters and digits, Backspace; Return presses the focused OPEN) or the
// clipboard (PASTE), and OPEN, which opens the game screen on the code's board or shows the code's
// one-line fault and stays. The same on every platform, so a phone needs no system keyboard. One per
// scene.
#include <string>
#include <string_view>

#include "engine/Ref.h"
#include "engine/SingleInstance.h"
#include "rules/PuzzleCode.h"

class GameObject;
class Label;

class PanelEnterCode : public SingleInstance<PanelEnterCode> {
public:
    // Longer than any code the game writes; what is typed past it is dropped.
    static constexpr size_t MAX_LENGTH = 60;
    // The keypad's characters: the code alphabet.
    static constexpr std::string_view KEYS = PuzzleCode::ALPHABET;

    Ref<GameObject> panel;
    Ref<Label> field;        // the text, in groups of five
    Ref<Label> placeholder;  // shown while the field is empty
    Ref<Label> message;      // the last fault, or a paste refused

    void Awake() override;
    void Update() override;
    void Show(bool show);
    bool IsShown() const;
    // What assistive technology is told while the panel is open: its title and the message, not each
    // character typed.
    std::string Spoken() const;
    // A character as the code reader takes it (case folded; I and L as 1, O as 0); others are ignored.
    void Type(char c);
    void Delete();
    void Paste();
    void Open();

    const std::string& Text() const { return text; }
    // The code in a pasted text: after "puzzle=" in a link, else its longest word of code characters
    // (and '-') that holds a digit; empty when there is none. Only code characters are kept, up to
    // MAX_LENGTH.
    static std::string CodeIn(std::string_view pasted);
    // The field's picture of a code: groups of five, four groups a line.
    static std::string Grouped(std::string_view code);

private:
    void SetText(std::string next);
    void Say(const std::string& line);
    std::string text;
    bool pasting = false;  // waiting for the clipboard's answer
};
