/*
 * Scales the turn by frame time, so speed is independent of frame rate.
 */
#include "screens/RotateObject.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"

void RotateObject::Update() {
    transform().Rotate(Time::deltaTime * rotateSpeed);
    Runtime::Current().RequestRedraw();
}
