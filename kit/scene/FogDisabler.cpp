/*
 * Hooks a pair of callbacks around the rendering of the object's camera while enabled: the first
 * saves and clears the fog switch, the second restores it.
 */
#include "kit/scene/FogDisabler.h"

#include "engine/base/Log.h"
#include "engine/render/RenderSettings.h"

namespace HcUtils {

void FogDisabler::OnEnable() {
    Engine::Camera* camera = GetComponent<Engine::Camera>();
    if (camera == nullptr) {
        Engine::Log::Warning("FogDisabler: no camera on '%s'", name().c_str());
        return;
    }
    Engine::Handle<FogDisabler> self(this);
    hooked = camera;
    callbacks = camera->AddRenderCallbacks(
        [self] {
            if (FogDisabler* disabler = self.Get()) disabler->BeforeRender();
        },
        [self] {
            if (FogDisabler* disabler = self.Get()) disabler->AfterRender();
        });
}

void FogDisabler::OnDisable() {
    // The camera remembered in OnEnable is used, because the id in callbacks belongs to that
    // camera.
    if (Engine::Camera* camera = hooked.Get()) camera->RemoveRenderCallbacks(callbacks);
    hooked = nullptr;
    callbacks = 0;
}

void FogDisabler::BeforeRender() {
    // Has to be read before the switch is cleared, or AfterRender would put back false and the fog
    // would stay off.
    previousFogState = Engine::RenderSettings::fog();
    Engine::RenderSettings::SetFog(false);
}

void FogDisabler::AfterRender() { Engine::RenderSettings::SetFog(previousFogState); }

}  // namespace HcUtils
