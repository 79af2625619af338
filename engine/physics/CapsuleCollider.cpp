/*
 * Turns the capsule into a world shape; radius, height and axis are passed in object space.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Transform.h"

namespace Engine {

detail::WorldShape CapsuleCollider::worldShape() const {
    const Transform& at = transform();
    return detail::CapsuleShape(at.TransformPoint(center), at.rotation(), at.lossyScale(), radius, height, direction);
}

}  // namespace Engine
