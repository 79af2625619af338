/*
 * Describes the scene's render settings to the type registry: first the fog mode enum, then the
 * component that has a field of that type, each field tied to a name and a member pointer. The
 * group object lives until the function returns, so it spans both registrations.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/Component.h"
#include "engine/reflect/Registration.h"
#include "engine/render/SceneRenderSettings.h"

namespace Engine {

void RegisterEngineRenderTypes(TypeRegistry& registry) {
    // The engine's own types: the platform's code module.
    const TypeRegistry::GroupScope group(registry, "Engine", true);
    registry.Enum<FogMode>("Engine.FogMode", {{"Linear", FogMode::Linear},
                                              {"Exponential", FogMode::Exponential},
                                              {"ExponentialSquared", FogMode::ExponentialSquared}});

    // A pointer to an inherited member has the base's type, not SceneRenderSettings, so these
    // fields spell out their type and name. The names are what saved scenes hold: renaming one
    // here breaks the match with them.
    registry
        .Class<SceneRenderSettings, Component>("Engine.SceneRenderSettings")
        // The fields of its FogAndAmbient part, named as the component's own.
        .Field<bool>("fog", &SceneRenderSettings::fog)
        .Field<Color>("fogColor", &SceneRenderSettings::fogColor)
        .Field<FogMode>("fogMode", &SceneRenderSettings::fogMode)
        .Field<float>("fogDensity", &SceneRenderSettings::fogDensity)
        .Field<float>("fogStartDistance", &SceneRenderSettings::fogStartDistance)
        .Field<float>("fogEndDistance", &SceneRenderSettings::fogEndDistance)
        .Field<Color>("ambientLight", &SceneRenderSettings::ambientLight)
        .Field(HT_MEMBER(SceneRenderSettings, useBackgroundColor))
        .Field(HT_MEMBER(SceneRenderSettings, backgroundColor));
}

}  // namespace Engine
