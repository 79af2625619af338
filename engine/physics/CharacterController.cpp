#include "engine/physics/CharacterController.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/ObjectStore.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

void CharacterController::Move(Vector3 motion) {
    if (!isActiveAndEnabled()) {
        Log::Warning("CharacterController: Move on '%s', which is not active and enabled", name().c_str());
        return;
    }
    if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) {
        Log::Error("CharacterController: Move on '%s' with a motion that is not finite", name().c_str());
        return;
    }
    // In the world of the controller's own runtime, also while another one is current.
    ObjectStore::RunAtHomeOf(*this, [this, motion] { PhysicsWorld::Current().MoveController(*this, motion); });
}

detail::WorldShape CharacterController::worldShape() const {
    // Always upright, whatever the object's rotation.
    const Transform& at = transform();
    return detail::CapsuleShape(at.TransformPoint(center), Quaternion::identity, at.lossyScale(), radius, height, 1);
}

}  // namespace Engine
