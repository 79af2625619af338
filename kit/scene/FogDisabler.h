#pragma once

// Draws the camera on its own object without fog: just before that camera renders, the scene's fog
// switch is remembered and switched off; just after, it is put back. Other cameras keep the fog.

#include "engine/base/Handle.h"
#include "engine/core/Camera.h"
#include "engine/core/Component.h"

namespace HcUtils {

class FogDisabler final : public Engine::Component {
public:
    bool previousFogState = false;   // the fog switch as it was before the camera rendered

    void OnEnable() override;
    void OnDisable() override;

private:
    void BeforeRender();
    void AfterRender();

    Engine::Handle<Engine::Camera> hooked;
    int callbacks = 0;
};

}  // namespace HcUtils
