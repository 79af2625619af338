#pragma once

// A virtual camera of the camera rig: a pose (its object's world position and rotation) that the
// real camera's brain can take. It is live while it is enabled and its object is active in the
// hierarchy; the brain takes the pose of the live one activated most recently, so switching
// cameras is switching their objects on and off. With a follow target it keeps the offset to the
// target that it had when it first followed that target. Main thread only.

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace Engine {

class VirtualCamera final : public Component {
public:
    Handle<Transform> follow;   // none: the camera stays where it is placed

    // The live virtual camera activated most recently, of every scene; nullptr when none is live.
    [[nodiscard]] static VirtualCamera* MostRecentLive();

    // With a follow target: moves to the target's position plus the kept offset (for a target not
    // followed before, the current offset is kept first). Without one: nothing. The brain calls it
    // every frame for the camera it takes the pose of.
    void UpdateFollow();

    void OnEnable() override;
    void OnDisable() override;

private:
    Handle<Transform> offsetTarget;   // the target followOffset was measured from
    Vector3 followOffset;
};

}  // namespace Engine
