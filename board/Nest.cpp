/*
 * Starts the nest's spin and plays its arrival effect, both paced by the run clock.
 */
#include "board/Nest.h"

#include "board/RunClock.h"
#include "engine/Runtime.h"
#include "engine/render/ParticleSystem.h"

void Nest::Activate() {
    isActive = true;
    if (nestEffect) {
        GameObject* effect = Instantiate(nestEffect, transform().Position(), 0);
        const float scale = RunClock::Scale();
        if (auto* particles = effect->GetComponent<ParticleSystem>()) particles->simulationSpeed = scale;
        // The particles run faster by the same factor: at speed 2 the delay is 1.5 seconds, in
        // which they play 3 seconds.
        Destroy(effect, 3.0f / scale);
    }
}

void Nest::Update() {
    if (!isActive) return;
    transform().Rotate(rotateSpeed * RunClock::DeltaTime());
    Runtime::Current().RequestRedraw();
}
