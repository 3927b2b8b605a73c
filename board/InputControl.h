#pragma once
// The game screen's pointer input: a press on a marble picks it up, a release drops it. IsDisable turns
// all of it off (while marbles run, popups are open, a level is popping in). One per game scene.
#include "engine/Component.h"
#include "engine/Ref.h"

class MarbleDragDrop;

class InputControl : public Component {
public:
    static InputControl* Instance() { return instance.Get(); }
    // Sets IsDisable on the scene's input component, if there is one.
    static void SetDisable(bool disable);

    bool IsDisable = true;

    void Awake() override;
    void Update() override;
    // A marble is held: pressed, not yet released, and still there.
    bool IsDragging() const;
    MarbleDragDrop* Dragged() const { return selectedMarbleDragDrop.Get(); }
    // Ends a drag without a drop (input switched off, the board rebuilt, the press called off): the
    // marble goes back to its rest position.
    void CancelDrag();

    // The keyboard holds a marble through the same slot as the pointer, so at most one is ever held; it
    // places the marble itself and drops it where it stands, through the same placement rules. A
    // pointer press takes over: the key-held marble goes back to its rest position first.
    void HoldByKeys(GameObject& marble);
    MarbleDragDrop* HeldByKeys() const;
    void DropHeldByKeys();

private:
    bool DragMarble(GameObject& hit, bool byKeys = false);
    void DropMarble();
    static inline Ref<InputControl> instance;
    Ref<MarbleDragDrop> selectedMarbleDragDrop;
    bool isDragMarble = false;
    bool heldByKeys = false;
};
