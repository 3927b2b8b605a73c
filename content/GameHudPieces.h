#pragma once
// The pieces of the game screen's interface, each built by a function of its own; BuildGameHud calls
// them in the order below, which is the order the scene's objects are created in.
#include <string>
#include <vector>

#include "engine/Math.h"

class Button;
class GameObject;
class Label;
class TutorialControl;

namespace GameHudPieces {
inline const Color BLUE = Color::Hex(0x2f6df6);
inline const Color GREEN = Color::Hex(0x22a35a);
inline const Color AMBER = Color::Hex(0xe0902a);
inline const Color GREY = Color::Hex(0x4a5572);
inline const Color TEXT = Color::Hex(0xf4f1de);

// What opens on the screen (a popup, a panel's background, a lone button) and the buttons Enter presses
// on it, first the main one, and the close or back button Esc presses.
struct Dialog {
    GameObject* shown;
    std::vector<Button*> buttons;
    std::vector<Button*> close;
};

// A centred panel on `parent`, and a title at its top.
GameObject* Panel(const std::string& name, GameObject* parent, Vec2 size, Vec2 offset = {0, 0});
Label* Title(GameObject* panel, const std::string& name, const std::string& text, float y, float size = 76);

// The HUD canvas with its PanelHUD: caption, Back, speed, Share, Play with its effect, Restart, Hint,
// Solution, the difficulty word.
struct Hud {
    GameObject* canvas;
    Button *play, *restart, *hint, *solution, *back, *share;
};
Hud BuildHud();

// The line that says how a share went (ShareToast), on a canvas of its own over the popups.
void BuildShareToast();

// The popup canvas with its PanelPopup and overlay, the four popups on it (complete, fail, create, hint),
// all hidden.
struct Popups {
    GameObject* canvas;
    Dialog complete, fail, create, hint;
};
Popups BuildPopups();

// The one-off panels, on one canvas: the rate request, the game information, then the piece card.
struct Panels {
    Dialog rate, info, card;
};
Panels BuildPanels();

// The tutorial's template and its OK button, hidden, on a canvas of its own.
Dialog BuildTutorial(TutorialControl& tutorial);

// Space, R and H on the HUD, Enter and Esc on whatever dialog is open, Esc for Back otherwise; the focus
// frame on the popup canvas.
void BuildKeys(const Hud& hud, const Popups& popups, const Panels& panels, const Dialog& tutorialOk);

// The fade curtain, in front of everything.
void BuildFade();
}  // namespace GameHudPieces
