#pragma once

// The camera rig's brain, on the real camera's object: after every frame's updates it puts its
// object at the world pose of the live virtual camera activated most recently (see
// VirtualCamera.h), after that camera has followed its target; with no live virtual camera it
// leaves the object where it is. Switched off (disabled) it does nothing. Virtual cameras placed
// under the brain's object keep their world poses when it moves, so they never drift with it.

#include "engine/core/Component.h"

namespace Engine {

class VirtualCamera;

class CameraBrain final : public Component {
public:
    // The virtual camera the brain would take the pose of now; nullptr when none is live.
    [[nodiscard]] VirtualCamera* ActiveVirtualCamera() const;

    void LateUpdate() override;
};

}  // namespace Engine
