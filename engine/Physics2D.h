#pragma once
// Colliders for the 2D point test: which object's collider contains a world point. Shapes follow the
// object's position and (uniformly taken) scale; `offset` is in the object's local units.
#include "engine/Component.h"
#include "engine/Math.h"

class Collider2D : public Component {
public:
    Vec2 offset;
    virtual bool OverlapPoint(Vec2 world) const = 0;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    bool OverlapPoint(Vec2 world) const override;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};
    bool OverlapPoint(Vec2 world) const override;
};

namespace Physics2D {
// The first enabled collider of an active object that contains the point, or none.
Collider2D* OverlapPoint(Vec2 world);
}  // namespace Physics2D
