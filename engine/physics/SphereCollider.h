#pragma once

// A sphere collider: a centre in the object's space and a radius that grows with the object's
// largest scale.

#include "engine/physics/Collider.h"

namespace Engine {

class SphereCollider final : public Collider {
public:
    Vector3 center;        // object space
    float radius = 0.5f;   // object space

    [[nodiscard]] detail::WorldShape worldShape() const override;
};

}  // namespace Engine
