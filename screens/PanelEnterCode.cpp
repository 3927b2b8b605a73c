/*
 * Collects a share code from key presses or the clipboard and opens the puzzle it decodes to.
 * Typing, deleting and pasting all end in SetText, which keeps the bare code in text and derives
 * the grouped label from it, while messages go through Say. A paste is answered later: Paste only
 * sends the request and sets pasting, and Update polls for the answer. The code as a whole is
 * checked only in Open.
 */
#include "screens/PanelEnterCode.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "audio/SoundControl.h"
#include "board/LevelLoader.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Label.h"
#include "rules/PuzzleCode.h"
#include "screens/PanelFade.h"

namespace {
using PuzzleCode::CodeCharacter;

// Keeps what CodeCharacter maps each character to and drops those it maps to zero. Past MAX_LENGTH
// the rest is cut off, not refused.
std::string CodeCharacters(std::string_view text) {
    std::string out;
    for (const char c : text)
        if (const char k = CodeCharacter(c); k && out.size() < PanelEnterCode::MAX_LENGTH) out += k;
    return out;
}

// The character of a key the keyboard gave this frame, by SDL's key name ("A", "7", "Keypad 7").
std::optional<char> TypedKey() {
    // The search stops at the first key found, so one frame yields at most one character.
    for (char k : PanelEnterCode::KEYS) {
        const std::string name(1, k);
        if (Input::UseKeyDown(name)) return k;
        if (k >= '0' && k <= '9' && Input::UseKeyDown("Keypad " + name)) return k;
    }
    // These letters are tried apart from KEYS and returned as they are; Type then passes them
    // through CodeCharacter, which decides what is entered.
    for (const char k : {'I', 'L', 'O'})
        if (Input::UseKeyDown(std::string(1, k))) return k;
    return std::nullopt;
}
}  // namespace

std::string PanelEnterCode::CodeIn(std::string_view pasted) {
    const auto isCode = [](char c) { return CodeCharacter(c) != '\0' || c == '-'; };
    // A "puzzle=" in the text takes precedence over the word search, and the 7 skips its own seven
    // characters. The code runs to the first character that is neither a code character nor a
    // hyphen.
    if (const size_t at = pasted.find("puzzle="); at != std::string_view::npos) {
        const std::string_view rest = pasted.substr(at + 7);
        return CodeCharacters(
            rest.substr(0, std::find_if_not(rest.begin(), rest.end(), isCode) - rest.begin()));
    }
    // Every code begins with its version digit, so a word without a digit is prose, not a code.
    std::string_view best;
    for (size_t i = 0; i < pasted.size();) {
        size_t j = i;
        while (j < pasted.size() && isCode(pasted[j]))
            ++j;
        const std::string_view word = pasted.substr(i, j - i);
        const bool digit = std::any_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
        // The longest word wins, and the strict comparison keeps the earlier of two equally long
        // ones.
        if (digit && word.size() > best.size()) best = word;
        // Stepping past the character that ended the word also moves on when the word is empty, so
        // the loop cannot stand still.
        i = j + 1;
    }
    return CodeCharacters(best);
}

std::string PanelEnterCode::Grouped(std::string_view code) {
    std::string out;
    for (size_t i = 0; i < code.size(); ++i) {
        // Groups of five, four to a line: a space goes before indices 5, 10 and 15 and a line
        // break before 20. Separating before a character leaves nothing trailing after the last
        // group.
        if (i > 0 && i % 5 == 0) out += i % 20 == 0 ? '\n' : ' ';
        out += code[i];
    }
    return out;
}

void PanelEnterCode::Awake() {
    ClaimInstance();
}

void PanelEnterCode::Show(bool show) {
    SoundControl::Play(SoundIndex::CLICK, 0.7f, 1.0f);
    // Opening or closing drops a paste still waiting, so Update no longer asks for its answer. The
    // code entered so far is kept and drawn again.
    pasting = false;
    Say("");
    if (GameObject* p = panel.Get()) p->SetActive(show);
    SetText(text);
    Runtime::Current().RequestRedraw();
}

bool PanelEnterCode::IsShown() const {
    return panel && panel->ActiveInHierarchy();
}

std::string PanelEnterCode::Spoken() const {
    std::string line = "Enter code. Type or paste a share code, then open it";
    if (const Label* m = message.Get(); m && !m->text.empty()) line += ". " + m->text;
    return line;
}

void PanelEnterCode::Type(char c) {
    const char k = CodeCharacter(c);
    // A character that is no code character, or one beyond the limit, is ignored without a sound
    // and leaves the message standing.
    if (!k || text.size() >= MAX_LENGTH) return;
    SoundControl::Play(SoundIndex::CLICK, 0.4f, 1.0f);
    Say("");
    SetText(text + k);
}

void PanelEnterCode::Delete() {
    if (text.empty()) return;
    SoundControl::Play(SoundIndex::CLICK, 0.4f, 1.0f);
    Say("");
    SetText(text.substr(0, text.size() - 1));
}

void PanelEnterCode::Paste() {
    SoundControl::Play(SoundIndex::CLICK, 0.5f, 1.0f);
    Say("");
    pasting = true;
    Platform::RequestPaste();
}

void PanelEnterCode::Open() {
    SoundControl::Play(SoundIndex::CLICK, 0.7f, 1.0f);
    PuzzleCode::DecodeResult decoded = PuzzleCode::Decode(text);
    if (!decoded) {
        // The entered code stays in the field after an error, so it can be corrected instead of
        // typed again.
        Say(decoded.error);
        return;
    }
    // The code is encoded afresh from the decoded level, so the loader gets the form Encode writes
    // and not the characters as entered.
    const std::string code = PuzzleCode::Encode(*decoded.level);
    LevelLoader::Instance()->UsePuzzle(*decoded.level, {"code", code});
    if (PanelFade* fade = PanelFade::Instance()) fade->Fade(false, SceneIndex::GAME);
}

void PanelEnterCode::Update() {
    if (!IsShown()) return;
    if (pasting) {
        // The browser answers after a few frames, and the loop would sleep on a still picture meanwhile.
        Runtime::Current().KeepAwake();
        if (std::optional<Platform::PasteResult> answer = Platform::TakePaste()) {
            pasting = false;
            if (!answer->ok) {
                Say(answer->error.empty() ? "The clipboard could not be read." : answer->error + ".");
            } else if (std::string code = CodeIn(answer->text); code.empty()) {
                Say("The clipboard holds no code.");
            } else {
                // A pasted code replaces what was typed; a failed or empty paste leaves it alone.
                SetText(std::move(code));
            }
        }
    }
    // Keys are read after the paste is settled, so a character typed in the frame of the answer is
    // added to the pasted code instead of being replaced by it.
    if (std::optional<char> k = TypedKey()) Type(*k);
    if (Input::UseKeyDown("Backspace")) Delete();
}

// The parameter is a copy because Show passes text itself, which is then assigned from it.
void PanelEnterCode::SetText(std::string next) {
    text = std::move(next);
    if (Label* f = field.Get()) f->text = Grouped(text);
    if (Label* p = placeholder.Get()) p->gameObject().SetActive(text.empty());
    Runtime::Current().RequestRedraw();
}

void PanelEnterCode::Say(const std::string& line) {
    Label* m = message.Get();
    // An unchanged message asks for no redraw, so the frequent Say("") calls cost nothing when the
    // line is already empty.
    if (!m || m->text == line) return;
    m->text = line;
    Runtime::Current().RequestRedraw();
}
