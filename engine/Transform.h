#pragma once
// Where an object stands: local position, rotation about z (degrees, counter-clockwise) and local scale,
// relative to the parent; world values compose the parent chain (parent * translate * rotate * scale).
#include <vector>

#include "engine/Math.h"

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : gameObject(owner) {}

    Vec3 localPosition;
    float localRotation = 0;  // degrees about z
    Vec3 localScale = Vec3::One();

    GameObject& Owner() const { return *gameObject; }
    Transform* Parent() const { return parent; }
    const std::vector<Transform*>& Children() const { return children; }
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int i) const { return children[static_cast<size_t>(i)]; }

    Vec3 Position() const;  // world
    void SetPosition(Vec3 world);
    float Rotation() const;  // world, degrees
    void SetRotation(float worldDegrees);
    Vec3 LossyScale() const;
    void Translate(Vec3 delta) { SetPosition(Position() + delta); }
    void Rotate(float degrees) { localRotation += degrees; }

    // Keeps the world position, rotation and scale by default, like re-hanging a picture.
    void SetParent(Transform* newParent, bool worldPositionStays = true);

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* gameObject;
    Transform* parent = nullptr;
    std::vector<Transform*> children;
};
