#pragma once

// The scene singleton that owns the game camera and the camera rig's virtual cameras: the engine
// camera on its own object, every virtual camera under it (collected when it is created, inactive
// ones included, in hierarchy order) and the rig's brain above the first of them (found at start).
// Switching cameras switches the virtual cameras' objects; the brain moves the real camera.

#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Camera.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/VirtualCamera.h"
#include "foundation/ComponentHasInstance.h"

namespace HcUtils {

class CameraSwitch final : public HalvernTools::ComponentHasInstance<CameraSwitch> {
public:
    std::vector<Engine::Handle<Engine::VirtualCamera>> cameras;   // fixed when created
    Engine::Handle<Engine::CameraBrain> brain;                    // none until start, or when there is none

    // The engine camera on the switch's own object; nullptr when it has none.
    [[nodiscard]] Engine::Camera* Camera() const noexcept { return camera.Get(); }

    // The object of virtual camera i is active exactly when i == index: an index outside the list
    // leaves them all inactive.
    void ActivateCamera(int index);
    // Each virtual camera's object is active exactly when its name equals name.
    void ActivateCamera(const std::string& name);
    // Clears every virtual camera's follow target and switches the brain off.
    void DisablePursuit();

    void Awake() override;
    void Start() override;

private:
    Engine::Handle<Engine::Camera> camera;
};

}  // namespace HcUtils
