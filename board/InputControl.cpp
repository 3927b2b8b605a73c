/*
 * Keeps the one marble being held, by pointer or by keys, and passes pick-up, drop and cancel on
 * to its MarbleDragDrop. Update handles the pointer each frame; key holds come in through
 * HoldByKeys and DropHeldByKeys. Both share one reference and isDragMarble, and heldByKeys tells
 * which of them owns the hold.
 */
#include "board/InputControl.h"

#include "audio/SoundControl.h"
#include "board/MarbleDragDrop.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/Singleton.h"
#include "engine/render/Camera.h"

void InputControl::SetDisable(bool disable) {
    InputControl* i = Instance();
    if (!i) return;
    i->IsDisable = disable;
    // A drag that outlives its input (Play, a popup) would leave the marble following the pointer
    // while it runs or while the popup is open.
    if (disable) i->CancelDrag();
}

// Can be called with nothing held: it then just clears the state again.
void InputControl::CancelDrag() {
    if (MarbleDragDrop* drag = selectedMarbleDragDrop.Get()) drag->CancelDrag();
    selectedMarbleDragDrop.Reset();
    isDragMarble = false;
    heldByKeys = false;
}

// The flag alone isn't enough: the marble may have been destroyed or its drag ended elsewhere, so
// the reference and isDrag are checked too.
bool InputControl::IsDragging() const {
    const MarbleDragDrop* drag = selectedMarbleDragDrop.Get();
    return isDragMarble && !heldByKeys && drag && drag->isDrag;
}

MarbleDragDrop* InputControl::HeldByKeys() const {
    MarbleDragDrop* drag = selectedMarbleDragDrop.Get();
    return isDragMarble && heldByKeys && drag && drag->isDrag ? drag : nullptr;
}

void InputControl::HoldByKeys(GameObject& marble) {
    // A pointer drag wins over the keys, whereas a marble already held by keys is put back before
    // the new one is taken.
    if (IsDisable || IsDragging()) return;
    CancelDrag();
    DragMarble(marble, true);
}

void InputControl::DropHeldByKeys() {
    if (!HeldByKeys()) return;
    SoundControl::Play(SoundIndex::DROP_MARBLE, 0.5f, 1.0f);
    selectedMarbleDragDrop->DropMarble();
    isDragMarble = false;
    heldByKeys = false;
}

void InputControl::Awake() {
    ClaimInstance(instance, this);
}

void InputControl::Update() {
    // Repeated each frame, so a drag also ends when IsDisable was set directly and not through
    // SetDisable.
    if (IsDisable) {
        CancelDrag();
        return;
    }
    if (Input::GetPointerCancel()) CancelDrag();
    // Only one marble is ever held: a second finger or a press whose release was lost picks up nothing.
    if (Input::GetMouseButtonDown(0) && !IsDragging()) {
        // Done before the hit test, so the key-held marble is back at its rest position when the
        // point is checked.
        if (HeldByKeys()) CancelDrag();
        if (Camera* cam = Camera::Main()) {
            const Vec3 world = cam->ScreenToWorldPoint(Input::MousePosition());
            if (Collider2D* hit = Physics2D::OverlapPoint(world.xy())) DragMarble(hit->gameObject());
        }
    }
    if (Input::GetMouseButtonUp(0)) DropMarble();
}

bool InputControl::DragMarble(GameObject& hit, bool byKeys) {
    if (hit.tag != "Marble") return false;
    SoundControl::Play(SoundIndex::SELECT_MARBLE, 0.5f, 1.0f);
    auto* drag = hit.GetComponent<MarbleDragDrop>();
    if (!drag) return false;
    selectedMarbleDragDrop = Ref<MarbleDragDrop>(drag);
    drag->StartDrag(!byKeys);
    isDragMarble = true;
    heldByKeys = byKeys;
    return true;
}

void InputControl::DropMarble() {
    // A pointer release leaves a key-held marble alone, since IsDragging is false for it.
    if (!IsDragging()) return;
    SoundControl::Play(SoundIndex::DROP_MARBLE, 0.5f, 1.0f);
    selectedMarbleDragDrop->DropMarble();
    isDragMarble = false;
}
