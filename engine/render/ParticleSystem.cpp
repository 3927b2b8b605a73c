/*
 * Emits particles, moves them each frame and draws them as copies of one sprite. Start and Update
 * both create particles through Emit; Update then ages the whole vector, writes the size and
 * colour that AppendDraw reads, and drops the dead. Particles that Update emits join before the
 * ageing step, so they already move in that frame.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/render/DrawContext.h"
#include "engine/render/PixelMath.h"

void ParticleSystem::Emit(int count) {
    const Vec3 origin = transform().Position();
    for (int i = 0; i < count; ++i) {
        const float angle = Random::Range(0.0f, 6.2831853f);
        const float speed = Random::Range(speedMin, speedMax);
        Particle p;
        p.position = origin;
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed, 0};
        p.life = Random::Range(lifetimeMin, lifetimeMax);
        p.size = startSize;
        p.spin = Random::Range(-spinMax, spinMax);
        p.color = startColor;
        particles.push_back(p);
    }
}

void ParticleSystem::Start() {
    if (burstOnStart > 0) Emit(burstOnStart);
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime * simulationSpeed;
    if (emitRate > 0) {
        emitDebt += emitRate * dt;
        // The cast drops the fraction, which emitDebt carries to the next frame: 25 a second at
        // 0.1 s gives 2.5, so 2 go out now and 0.5 waits.
        const int n = static_cast<int>(emitDebt);
        emitDebt -= static_cast<float>(n);
        Emit(n);
    }
    for (auto& p : particles) {
        p.age += dt;
        p.velocity = p.velocity + gravity * dt;
        p.position = p.position + p.velocity * dt;
        p.rotation += p.spin * dt;
        const float t = Clamp01(p.age / p.life);
        p.size = Lerp(startSize, endSize, t);
        p.color = Lerp(startColor, endColor, t);
    }
    particles.erase(
        std::remove_if(particles.begin(), particles.end(), [](const Particle& p) { return p.age >= p.life; }),
        particles.end());
    if (!particles.empty()) Runtime::Current().RequestRedraw();
}

void ParticleSystem::AppendDraw(DrawContext& ctx) {
    if (!sprite) return;
    // The raster size follows startSize, not a particle's current size, so a shrinking particle
    // keeps one picture size.
    const int px = Bucket(std::max(4.0f, sprite->size.x * ctx.PixelsPerUnit() * startSize));
    for (const Particle& p : particles) {
        const Rect d = ctx.WorldRect(p.position, sprite->size, {0.5f, 0.5f}, {p.size, p.size, 1});
        ctx.DrawSprite(sprite, d, -p.rotation, {0.5f, 0.5f}, p.color, false, px, px);
    }
}
