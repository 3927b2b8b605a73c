#include "board/InputControl.h"

#include "audio/SoundControl.h"
#include "board/MarbleDragDrop.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/render/Camera.h"

void InputControl::SetDisable(bool disable) {
    if (InputControl* i = Instance()) i->IsDisable = disable;
}

void InputControl::Awake() {
    ClaimInstance(instance, this);
}

void InputControl::Update() {
    if (IsDisable) return;
    if (Input::GetMouseButtonDown(0)) {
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
    if (!isDragMarble) return;
    SoundControl::Play(SoundIndex::DROP_MARBLE, 0.5f, 1.0f);
    if (MarbleDragDrop* drag = selectedMarbleDragDrop.Get()) drag->DropMarble();
    isDragMarble = false;
}
