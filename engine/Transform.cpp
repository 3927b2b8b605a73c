/*
 * Converts between local and world space by walking the parent chain; nothing is cached, so a
 * world query costs one step per ancestor. Local scales, rotates, then translates, and
 * InverseLocal undoes this in reverse order. The world setters solve for the local value under the
 * current parent, and SetParent uses them to hold an object in place.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace {
constexpr float DEG = 3.14159265358979f / 180.0f;

// With rotation 90, scale 2 and position (5, 0), the point (1, 0) is scaled to (2, 0), turned to
// (0, 2) and moved to (5, 2).
Vec3 Local(const Transform& t, Vec3 p) {
    const float c = std::cos(t.localRotation * DEG), s = std::sin(t.localRotation * DEG);
    const float x = p.x * t.localScale.x, y = p.y * t.localScale.y;
    return {x * c - y * s + t.localPosition.x, x * s + y * c + t.localPosition.y,
            p.z * t.localScale.z + t.localPosition.z};
}

Vec3 InverseLocal(const Transform& t, Vec3 p) {
    const float c = std::cos(t.localRotation * DEG), s = std::sin(t.localRotation * DEG);
    const float x = p.x - t.localPosition.x, y = p.y - t.localPosition.y;
    const auto safe = [](float v) { return v == 0 ? 1e-9f : v; };
    return {(x * c + y * s) / safe(t.localScale.x), (-x * s + y * c) / safe(t.localScale.y),
            (p.z - t.localPosition.z) / safe(t.localScale.z)};
}
}  // namespace

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = Local(*this, local);
    for (const Transform* a = parent; a; a = a->parent)
        p = Local(*a, p);
    return p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    std::vector<const Transform*> chain;
    for (const Transform* a = this; a; a = a->parent)
        chain.push_back(a);
    Vec3 p = world;
    // Goes from the root down to this transform, the reverse of TransformPoint's order.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        p = InverseLocal(**it, p);
    return p;
}

Vec3 Transform::Position() const {
    return parent ? parent->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 world) {
    localPosition = parent ? parent->InverseTransformPoint(world) : world;
}

float Transform::Rotation() const {
    float r = localRotation;
    for (const Transform* a = parent; a; a = a->parent)
        r += a->localRotation;
    return r;
}

void Transform::SetRotation(float worldDegrees) {
    localRotation = worldDegrees - (parent ? parent->Rotation() : 0);
}

// Multiplies axis by axis and ignores rotation, so it is only approximate under a rotated parent
// with unequal scales.
Vec3 Transform::LossyScale() const {
    Vec3 s = localScale;
    for (const Transform* a = parent; a; a = a->parent)
        s = {s.x * a->localScale.x, s.y * a->localScale.y, s.z * a->localScale.z};
    return s;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent || newParent == this) return;
    // Taken before the parent changes, as all three depend on the old chain.
    const Vec3 worldPos = Position();
    const float worldRot = Rotation();
    const Vec3 worldScale = LossyScale();
    if (parent) {
        auto& sib = parent->children;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent = newParent;
    if (parent) parent->children.push_back(this);
    gameObject->OnParentChanged();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vec3 ps = parent ? parent->LossyScale() : Vec3::One();
        // World scale 6 under a parent of 2 gives local 3; a zero parent scale keeps the world
        // value.
        const auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
}
