#pragma once
// Keyboard play on the board. Number keys pick up the marble of a row slot (Tab walks the row); a held
// marble is carried by the arrows from one free launch cell to the next along the ring (Left/Right on
// the top and bottom rows, Up/Down on the side columns, round the corners; the arrow pointing into the
// board jumps to the far side), Enter puts it down, Backspace puts it back on the row. With nothing held
// the arrows walk a focus over the placed marbles and Enter picks the focused one up again.
// Only the choice of cell is the keyboard's: holding and dropping are the pointer's own (InputControl,
// MarbleDragDrop) and every drop goes through AreaControl's placement rules. Keys are ignored while
// board input is off or the pointer drags a marble. One per game scene, beside InputControl.
#include <optional>

#include "core/Enums.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "rules/BoardIndex.h"

class AreaControl;
class InputControl;
class Marble;

class KeyboardControl : public Component {
public:
    struct Focus {
        enum class Kind { NONE, ROW, CELL };
        Kind kind = Kind::NONE;
        int slot = -1;
        BoardIndex cell;
    };

    // Drawn at the focused slot or cell while there is one; set by the scene.
    Ref<GameObject> focusMarker;

    void Awake() override;
    void Update() override;
    // What Enter would act on, or where the held marble would go; NONE while board input is off.
    Focus CurrentFocus() const;
    // The colour code of the marble held by keys, or 0.
    int HeldColour() const;

private:
    void PickUpSlot(int slot);
    void WalkRow();
    void Arrow(Directions key);
    void Enter();
    void PutBack();
    void PlaceHeld();
    void FocusOn(const Marble& marble);
    Marble* Held() const;
    bool IsFreeFor(BoardIndex cell, const Marble* held) const;
    bool HasPlacedMarble(BoardIndex cell) const;
    void ShowFocus();

    Ref<AreaControl> area;
    Ref<InputControl> input;
    Focus focus;
    std::optional<BoardIndex> target;  // where the held marble stands, a free launch cell
};
