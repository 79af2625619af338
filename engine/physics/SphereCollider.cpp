/*
 * Builds the sphere's world shape from its current transform at each call, caching nothing.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Transform.h"

namespace Engine {

detail::WorldShape SphereCollider::worldShape() const {
    const Transform& at = transform();
    return detail::SphereShape(at.TransformPoint(center), at.lossyScale(), radius);
}

}  // namespace Engine
