/*
 * Builds two dialogs, one for choosing a random puzzle and one for typing a code, and wires them
 * to their panel components. Each builder lays out a plate from the top down, stores in the panel
 * the objects it will change later, and returns the root with the main and close buttons. Presses
 * travel the other way, through handlers that call the panel's methods. The handlers hold the
 * panel's address, so it has to outlive the buttons.
 */
#include "content/PuzzlePanels.h"

#include <string>

#include "content/MenuSceneKit.h"
#include "content/UiKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "screens/PanelEnterCode.h"
#include "screens/PanelRandomPuzzle.h"

using namespace MenuKit;
using namespace UiKit;

namespace {
const Color TEXT = Color::Hex(0xf4f1de);
const Color MUTED = Color::Hex(0x4a5572);
const Color FAULT = Color::Hex(0xffb3ba);

// The check seal on a chosen button's corner.
GameObject* ChosenMark(Button* button) {
    // Anchored at the button's top right corner and pushed out by 14 units both ways, so the seal
    // overhangs the edge. It starts hidden, and the caller keeps the reference needed to show it.
    GameObject* seal =
        Element(button->gameObject().name + " Chosen", &button->gameObject(), {1, 1}, {14, 14}, {64, 64});
    AddImage(seal, DiscSprite(Color::Hex(0xffe082), Color::Hex(0xd98a0b)), Color::White(), false);
    AddImage(Element("Check", seal, {0.5f, 0.5f}, {0, 0}, {38, 38}), IconSprite(Icon::CHECK),
             Color::Hex(0x5a3600), false);
    seal->SetActive(false);
    return seal;
}

Label* Line(GameObject* parent, const std::string& name, const std::string& text, float top, Vec2 size,
            float fontSize, Color color) {
    Label* l = AddLabel(Element(name, parent, {0.5f, 1}, {0, top}, size), text, fontSize, color);
    l->bold = false;
    l->minFit = 0.85f;  // a long fault breaks onto a second line before it grows small
    return l;
}
}  // namespace

PuzzlePanelKeys BuildRandomPuzzlePanel(GameObject* canvas, PanelRandomPuzzle& panel) {
    PuzzlePanelKeys keys;
    GameObject* plate = DialogPlate(canvas, "Random Puzzle", {1000, 1110}, &keys.root);
    panel.panel = Ref<GameObject>(keys.root);
    panel.otherFace = Color::Hex(0x323a57);
    MenuTitle(plate, "Random Puzzle Title", "RANDOM PUZZLE", {0.5f, 1}, {0, -55}, {900, 110}, 72, TEXT);

    Line(plate, "Random Puzzle World Caption", "WORLD", -180, {900, 60}, 40, TEXT);
    const auto worlds = PanelRandomPuzzle::Worlds();
    const float pitch = 310;
    // Centres the row whatever the number of worlds: three start at -310 and stand at -310, 0 and
    // 310, while a single one stands at 0. Buttons 290 wide at this pitch leave gaps of 20.
    float x = -pitch * static_cast<float>(worlds.size() - 1) / 2;
    for (const ElementTypes w : worlds) {
        const std::string name = "PanelRandomPuzzle.SelectWorld " + std::to_string(static_cast<int>(w));
        Button* b =
            MakeButton(name, plate, {0.5f, 1}, {x, -250}, {290, 230},
                       Call<PanelRandomPuzzle>(&panel, [w](PanelRandomPuzzle& p) { p.SelectWorld(w); }));
        AddImage(Element(name + " Icon", &b->gameObject(), {0.5f, 1}, {0, -14}, {140, 140}), ElementSprite(w),
                 Color::White(), false);
        AddLabel(Element(name + " Label", &b->gameObject(), {0.5f, 0}, {0, 14}, {260, 60}), DisplayName(w),
                 44, TEXT);
        // Pairs the button with the value it selects, its accent colour and its seal, so the panel
        // can match a choice to its button without parsing names.
        panel.worldButtons.push_back(
            {Ref<Button>(b), static_cast<int>(w), AccentOf(w), Ref<GameObject>(ChosenMark(b))});
        x += pitch;
    }

    Line(plate, "Random Puzzle Difficulty Caption", "DIFFICULTY", -520, {900, 60}, 40, TEXT);
    const std::pair<Difficulty, const char*> levels[] = {
        {Difficulty::EASY, "EASY"}, {Difficulty::NORMAL, "NORMAL"}, {Difficulty::HARD, "HARD"}};
    // Starting one pitch left of the middle centres exactly three buttons. A fourth level would
    // need the start worked out as for the worlds above.
    x = -pitch;
    for (const auto& [d, caption] : levels) {
        // A plain copy, because before C++20 a lambda may not capture a structured binding.
        const Difficulty difficulty = d;
        Button* b =
            MakeButton("PanelRandomPuzzle.SelectDifficulty " + std::to_string(static_cast<int>(d)), plate,
                       {0.5f, 1}, {x, -590}, {290, 150},
                       Call<PanelRandomPuzzle>(
                           &panel, [difficulty](PanelRandomPuzzle& p) { p.SelectDifficulty(difficulty); }),
                       caption);
        panel.difficultyButtons.push_back(
            {Ref<Button>(b), static_cast<int>(d), Color::Hex(0x2f6df6), Ref<GameObject>(ChosenMark(b))});
        x += pitch;
    }
    // Sits between the difficulty buttons, which end at -740, and the bottom buttons, whose tops
    // are at -890 on this 1110 high plate. The line itself runs from -755 to -865, so a taller one
    // needs a taller plate.
    panel.message = Ref<Label>(Line(plate, "Random Puzzle Message", "", -755, {920, 110}, 46, FAULT));

    keys.close = MakeButton("PanelRandomPuzzle.Show 0", plate, {0, 0}, {50, 60}, {200, 160},
                            Call<PanelRandomPuzzle>(&panel, [](PanelRandomPuzzle& p) { p.Show(false); }), "",
                            static_cast<int>(Icon::BACK), MUTED);
    keys.main = MakeButton("PanelRandomPuzzle.Play", plate, {1, 0}, {-50, 60}, {560, 160},
                           Call<PanelRandomPuzzle>(&panel, [](PanelRandomPuzzle& p) { p.Play(); }), "PLAY",
                           static_cast<int>(Icon::PLAY), Color::Hex(0x22a35a));
    return keys;
}

PuzzlePanelKeys BuildEnterCodePanel(GameObject* canvas, PanelEnterCode& panel) {
    PuzzlePanelKeys keys;
    GameObject* plate = DialogPlate(canvas, "Enter Code", {1060, 1540}, &keys.root);
    panel.panel = Ref<GameObject>(keys.root);
    MenuTitle(plate, "Enter Code Title", "ENTER CODE", {0.5f, 1}, {0, -50}, {900, 110}, 72, TEXT);

    GameObject* box = Element("Enter Code Box", plate, {0.5f, 1}, {0, -175}, {1000, 230});
    AddImage(box, ButtonSprite(false), Color::Hex(0x0d1228, 0.9f), false);
    Label* field = AddLabel(Stretch("PanelEnterCode.Field", box, 24), "", 60, TEXT);
    field->lineSpacing = 1.2f;
    panel.field = Ref<Label>(field);
    // Fills the same rectangle as the field, so the two texts would overlap if both showed. The
    // panel gets a reference to each.
    Label* placeholder = AddLabel(Stretch("Enter Code Placeholder", box, 24), "TYPE OR PASTE A CODE", 44,
                                  Color::Hex(0x8791b5));
    placeholder->bold = false;
    panel.placeholder = Ref<Label>(placeholder);
    panel.message = Ref<Label>(Line(plate, "Enter Code Message", "", -412, {1000, 116}, 46, FAULT));

    // The code alphabet in rows of seven, the delete key closing the last row.
    constexpr float KEY = 136, PITCH = 142, TOP = -540;
    constexpr int COLUMNS = 7;
    // The centre of the first column: -142 * 6 / 2 = -426. The seven keys then span 988 of the
    // plate's 1060 units, which leaves 36 at either side.
    const float left = -PITCH * (COLUMNS - 1) / 2.0f;
    int i = 0;
    for (const char k : PanelEnterCode::KEYS) {
        // Keys fill the rows from left to right. Index 8, for example, lands in row 1, column 1,
        // at x -284 and y -682.
        const int row = i / COLUMNS, column = i % COLUMNS;
        MakeButton(std::string("PanelEnterCode.Type ") + k, plate, {0.5f, 1},
                   {left + PITCH * static_cast<float>(column), TOP - PITCH * static_cast<float>(row)},
                   {KEY, KEY}, Call<PanelEnterCode>(&panel, [k](PanelEnterCode& p) { p.Type(k); }),
                   std::string(1, k), -1, Color::Hex(0x3a4a8a));
        ++i;
    }
    // After the loop i is the number of keys, so these give the first free cell, and the delete
    // key takes the rest of that row. With 32 keys it would start at row 4, column 4 and span
    // three cells: centre x 284, width 3 * 142 - 6 = 420, flush with the column edges. A multiple
    // of seven gives it a full row of its own.
    const int lastColumn = i % COLUMNS, lastRow = i / COLUMNS;
    const int span = COLUMNS - lastColumn;
    MakeButton("PanelEnterCode.Delete", plate, {0.5f, 1},
               {left + PITCH * (static_cast<float>(lastColumn) + static_cast<float>(span - 1) / 2),
                TOP - PITCH * static_cast<float>(lastRow)},
               {PITCH * static_cast<float>(span) - (PITCH - KEY), KEY},
               Call<PanelEnterCode>(&panel, [](PanelEnterCode& p) { p.Delete(); }), "DELETE", -1,
               Color::Hex(0x8a3a4a));

    keys.close = MakeButton("PanelEnterCode.Show 0", plate, {0, 0}, {40, 60}, {200, 160},
                            Call<PanelEnterCode>(&panel, [](PanelEnterCode& p) { p.Show(false); }), "",
                            static_cast<int>(Icon::BACK), MUTED);
    // Shifted left of the middle to make room for the wider main button. Measured from the plate's
    // left edge, the three buttons cover 40 to 240, 290 to 620 and 640 to 1020.
    MakeButton("PanelEnterCode.Paste", plate, {0.5f, 0}, {-75, 60}, {330, 160},
               Call<PanelEnterCode>(&panel, [](PanelEnterCode& p) { p.Paste(); }), "PASTE", -1,
               Color::Hex(0xe0902a));
    keys.main = MakeButton("PanelEnterCode.Open", plate, {1, 0}, {-40, 60}, {380, 160},
                           Call<PanelEnterCode>(&panel, [](PanelEnterCode& p) { p.Open(); }), "OPEN",
                           static_cast<int>(Icon::PLAY), Color::Hex(0x22a35a));
    return keys;
}
