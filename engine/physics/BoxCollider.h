#pragma once

// A box collider: a centre and a size in the object's space; the object's rotation and scale apply.

#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider final : public Collider {
public:
    Vector3 center;               // object space
    Vector3 size = Vector3::one;  // full edge lengths, object space

    [[nodiscard]] detail::WorldShape worldShape() const override;
};

}  // namespace Engine
