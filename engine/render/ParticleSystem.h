#pragma once
// Simple particle effects: Emit(n) throws n particles from the object's position in random directions;
// each moves with gravity, spins, shrinks and fades over its life. Simulated in world units per second.
#include <string>
#include <vector>

#include "engine/render/RenderComponent.h"
#include "engine/render/Sprite.h"

class ParticleSystem : public RenderComponent {
public:
    ParticleSystem() : RenderComponent("Items", 10) {}

    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age = 0, life = 1;
        float size = 1, rotation = 0, spin = 0;
        Color color;
    };

    Sprite sprite;
    float lifetimeMin = 0.5f, lifetimeMax = 1.0f;
    float speedMin = 0.5f, speedMax = 1.5f;
    float startSize = 1.0f, endSize = 0.2f;  // scale of the sprite
    Vec3 gravity{0, -1.0f, 0};
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0);
    float spinMax = 180;        // degrees per second
    int burstOnStart = 0;       // particles emitted when the component starts
    float emitRate = 0;         // particles per second while enabled
    float simulationSpeed = 1;  // simulated seconds per second of frame time

    void Emit(int count);
    int ParticleCount() const { return static_cast<int>(particles.size()); }
    const std::vector<Particle>& Particles() const { return particles; }

    void Start() override;
    void Update() override;
    void AppendDraw(DrawContext& context) override;

private:
    std::vector<Particle> particles;
    float emitDebt = 0;
};
