#include "board/MarbleDragDrop.h"

#include "board/AreaControl.h"
#include "board/MarbleMovement.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Motion.h"
#include "engine/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

void MarbleDragDrop::Awake() {
    areaControl = Ref<AreaControl>(FindFirst<AreaControl>());
    spriteRenderer = Ref<SpriteRenderer>(GetComponent<SpriteRenderer>());
}

void MarbleDragDrop::Start() {
    CurrentPosition = transform().Position();
    if (spriteRenderer) {
        sortingLayerDefault = spriteRenderer->sortingLayerName;
        sortingOrderDefault = spriteRenderer->sortingOrder;
    }
}

void MarbleDragDrop::Update() {
    if (isDrag && followsPointer) FollowPointer();
}

void MarbleDragDrop::FollowPointer() {
    if (Camera* cam = Camera::Main()) {
        Vec3 p = cam->ScreenToWorldPoint(Input::MousePosition());
        p.z = 0;
        transform().SetPosition(p);
        Runtime::Current().RequestRedraw();
    }
}

void MarbleDragDrop::StartDrag(bool followPointer) {
    followsPointer = followPointer;
    // A marble caught during its fly-back, slide or return glide is simply taken over by the drag.
    if (flyingBack) StopSequence(flyBack);
    flyingBack = false;
    if (auto* movement = GetComponent<MarbleMovement>()) movement->StopSlideAndReturn();
    if (spriteRenderer) {
        spriteRenderer->sortingLayerName = "UI Front";
        spriteRenderer->sortingOrder = 10;
    }
    transform().localScale = {DRAG_SCALE, DRAG_SCALE, DRAG_SCALE};
    isDrag = true;
}

void MarbleDragDrop::DropMarble() {
    // Input is read before the marbles move in a frame: without this the drop would be judged where
    // the pointer was a frame ago, and a quick flick would land in the cell before or be refused.
    if (followsPointer) FollowPointer();
    isDrag = false;
    if (!areaControl || !areaControl->DropMarble(&gameObject())) {
        transform().localScale = Vec3::One();
        flyingBack = true;
        flyBack = StartSequence(FlyBack());
    }
    RestoreSorting();
}

void MarbleDragDrop::CancelDrag() {
    if (!isDrag) return;
    isDrag = false;
    transform().SetPosition(CurrentPosition);
    transform().localScale = Vec3::One();
    RestoreSorting();
}

void MarbleDragDrop::RestoreSorting() {
    if (spriteRenderer) {
        spriteRenderer->sortingLayerName = sortingLayerDefault;
        spriteRenderer->sortingOrder = sortingOrderDefault;
    }
}

Sequence MarbleDragDrop::FlyBack() {
    // The row may close up on the way (MarbleMovement::SlideToLeft): CurrentPosition moves with it.
    co_await Motion::Follow(transform(), CurrentPosition, returnSpeed);
    flyingBack = false;
}
