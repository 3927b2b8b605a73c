/*
 * Tests a world point against the runtime's colliders and returns the first hit in AllComponents
 * order, so overlapping colliders are not ranked by distance or size.
 */
#include "engine/Physics2D.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace {
float UniformScale(const Transform& t) {
    const Vec3 s = t.LossyScale();
    // A circle stays a circle under uneven scale by taking the larger axis: scale (2, -3) gives 3,
    // so radius 0.5 becomes 1.5.
    return std::max(std::fabs(s.x), std::fabs(s.y));
}
}  // namespace

bool CircleCollider2D::OverlapPoint(Vec2 p) const {
    // The offset is local, like the box's: it turns and scales with the object.
    const Vec3 c = transform().TransformPoint(Vec3(offset));
    const float r = radius * UniformScale(transform());
    const float dx = p.x - c.x, dy = p.y - c.y;
    return dx * dx + dy * dy <= r * r;
}

bool BoxCollider2D::OverlapPoint(Vec2 p) const {
    // Testing in local space lets the box follow the object's rotation; points on the edge count
    // as inside.
    const Vec3 local = transform().InverseTransformPoint({p.x, p.y, 0});
    return std::fabs(local.x - offset.x) <= size.x * 0.5f && std::fabs(local.y - offset.y) <= size.y * 0.5f;
}

namespace Physics2D {
Collider2D* OverlapPoint(Vec2 world) {
    for (Component* c : Runtime::Current().AllComponents()) {
        auto* col = dynamic_cast<Collider2D*>(c);
        if (!col || !col->IsAlive() || !col->enabled || !col->gameObject().ActiveInHierarchy()) continue;
        if (col->OverlapPoint(world)) return col;
    }
    return nullptr;
}
}  // namespace Physics2D
