#pragma once

// A capsule collider: a cylinder with half-sphere ends along one of the object's axes. The height
// is end to end (ends included); a height below twice the radius makes it a sphere.

#include "engine/physics/Collider.h"

namespace Engine {

class CapsuleCollider final : public Collider {
public:
    Vector3 center;        // object space
    float radius = 0.5f;   // object space
    float height = 2.0f;   // object space
    int direction = 1;     // the object's axis it lies along: 0 x, 1 y, 2 z

    [[nodiscard]] detail::WorldShape worldShape() const override;
};

}  // namespace Engine
