#pragma once

// A billboard: every frame its object takes the world rotation of its camera, so it faces the
// screen squarely. The kit gives it no camera; a subclass says which one.

#include "engine/core/Camera.h"
#include "engine/core/Component.h"

namespace HcUtils {

class BillboardCameraAligned : public Engine::Component {
public:
    // The camera to face; nullptr: the billboard stays as it is.
    [[nodiscard]] virtual Engine::Camera* Camera() const { return nullptr; }

    void Update() override;
};

}  // namespace HcUtils
