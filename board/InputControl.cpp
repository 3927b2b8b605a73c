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

void InputControl::CancelDrag() {
    if (MarbleDragDrop* drag = selectedMarbleDragDrop.Get()) drag->CancelDrag();
    selectedMarbleDragDrop.Reset();
    isDragMarble = false;
}

bool InputControl::IsDragging() const {
    const MarbleDragDrop* drag = selectedMarbleDragDrop.Get();
    return isDragMarble && drag && drag->isDrag;
}

void InputControl::Awake() {
    ClaimInstance(instance, this);
}

void InputControl::Update() {
    if (IsDisable) {
        CancelDrag();
        return;
    }
    if (Input::GetPointerCancel()) CancelDrag();
    // Only one marble is ever held: a second finger or a press whose release was lost picks up nothing.
    if (Input::GetMouseButtonDown(0) && !IsDragging()) {
        if (Camera* cam = Camera::Main()) {
            const Vec3 world = cam->ScreenToWorldPoint(Input::MousePosition());
            if (Collider2D* hit = Physics2D::OverlapPoint(world.xy())) DragMarble(hit->gameObject());
        }
    }
    if (Input::GetMouseButtonUp(0)) DropMarble();
}

void InputControl::DragMarble(GameObject& hit) {
    if (hit.tag != "Marble") return;
    SoundControl::Play(SoundIndex::SELECT_MARBLE, 0.5f, 1.0f);
    auto* drag = hit.GetComponent<MarbleDragDrop>();
    if (!drag) return;
    selectedMarbleDragDrop = Ref<MarbleDragDrop>(drag);
    drag->StartDrag();
    isDragMarble = true;
}

void InputControl::DropMarble() {
    if (!IsDragging()) return;
    SoundControl::Play(SoundIndex::DROP_MARBLE, 0.5f, 1.0f);
    selectedMarbleDragDrop->DropMarble();
    isDragMarble = false;
}
