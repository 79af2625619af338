/*
 * Gives static access to one set of render settings, chosen anew on each call: the current
 * runtime's own set if there is one, else a fallback set shared by all callers. The getter and
 * setters go through Current(), while FogAmount uses only the settings it is handed.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Current.h"

namespace Engine {
namespace {

RenderSettingsValues outside;   // used while no runtime runs

RenderSettingsValues& Current() {
    RenderSettingsValues* own = CurrentInstance<RenderSettingsValues>::CurrentOrNull();
    return own != nullptr ? *own : outside;
}

}  // namespace

// The reference points into the live set, so later setters show through it; copy the values to
// keep a snapshot.
const RenderSettingsValues& RenderSettings::values() { return Current(); }
void RenderSettings::SetValues(const RenderSettingsValues& newValues) { Current() = newValues; }
void RenderSettings::SetFog(bool value) { Current().fog = value; }
void RenderSettings::SetFogColor(Color value) { Current().fogColor = value; }
void RenderSettings::SetAmbientLight(Color value) { Current().ambientLight = value; }
void RenderSettings::SetSkybox(Material* value) { Current().skybox = value; }

float RenderSettings::FogAmount(const RenderSettingsValues& settings, float depth) noexcept {
    if (!settings.fog || !std::isfinite(depth)) return 0.0f;
    const float distance = std::max(depth, 0.0f);
    float visible = 1.0f;
    switch (settings.fogMode) {
        case FogMode::Linear: {
            const float span = settings.fogEndDistance - settings.fogStartDistance;
            // An empty or reversed range would divide by zero or flip the sign, so fog becomes a
            // hard step at fogEndDistance.
            if (span <= 0.0f) {
                visible = distance < settings.fogEndDistance ? 1.0f : 0.0f;
            } else {
                // With start 10 and end 30, depth 15 gives 15 / 20 = 0.75 visible, so 0.25 fog;
                // depth 5 gives 1.25, which the clamp below turns into no fog.
                visible = (settings.fogEndDistance - distance) / span;
            }
            break;
        }
        case FogMode::Exponential: visible = std::exp(-settings.fogDensity * distance); break;
        case FogMode::ExponentialSquared: {
            const float scaled = settings.fogDensity * distance;
            visible = std::exp(-scaled * scaled);
            break;
        }
    }
    return 1.0f - std::clamp(visible, 0.0f, 1.0f);
}

}  // namespace Engine
