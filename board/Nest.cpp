#include "board/Nest.h"

#include "engine/Runtime.h"
#include "engine/Time.h"

void Nest::Activate() {
    isActive = true;
    if (nestEffect) {
        GameObject* effect = Instantiate(nestEffect, transform().Position(), 0);
        Destroy(effect, 3.0f);
    }
}

void Nest::Update() {
    if (!isActive) return;
    transform().Rotate(rotateSpeed * Time::deltaTime);
    Runtime::Current().RequestRedraw();
}
