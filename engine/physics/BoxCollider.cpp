/*
 * Turns the box into a world shape, passing the centre already transformed but the size unscaled.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace Engine {

detail::WorldShape BoxCollider::worldShape() const {
    const Transform& at = transform();
    return detail::BoxShape(at.TransformPoint(center), at.rotation(), at.lossyScale(), size);
}

}  // namespace Engine
