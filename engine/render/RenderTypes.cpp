#include "engine/render/RenderTypes.h"

#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Renderer.h"
#include "engine/reflect/Registration.h"
#include "engine/render/SceneRenderSettings.h"

namespace Engine {

void RegisterEngineRenderTypes(TypeRegistry& registry) {
    // The engine's own types: the platform's code module.
    const TypeRegistry::GroupScope group(registry, "Engine", true);
    if (registry.Find<MeshRenderer>() != nullptr) return;

    registry.Enum<PrimitiveMesh>("Engine.PrimitiveMesh", {{"Cube", PrimitiveMesh::Cube},
                                                          {"Sphere", PrimitiveMesh::Sphere},
                                                          {"Cylinder", PrimitiveMesh::Cylinder},
                                                          {"Capsule", PrimitiveMesh::Capsule},
                                                          {"Plane", PrimitiveMesh::Plane},
                                                          {"Cone", PrimitiveMesh::Cone}});
    registry.Enum<FogMode>("Engine.FogMode", {{"Linear", FogMode::Linear},
                                              {"Exponential", FogMode::Exponential},
                                              {"ExponentialSquared", FogMode::ExponentialSquared}});
    registry.Struct<MaterialFloat>("Engine.MaterialFloat")
        .Field(HT_MEMBER(MaterialFloat, name))
        .Field(HT_MEMBER(MaterialFloat, value));

    registry.Class<Renderer, Component>("Engine.Renderer");
    registry.Class<MeshRenderer, Renderer>("Engine.MeshRenderer")
        .Field(HT_MEMBER(MeshRenderer, mesh))
        .Field(HT_MEMBER(MeshRenderer, color))
        .Field(HT_MEMBER(MeshRenderer, emissionColor))
        .Field(HT_MEMBER(MeshRenderer, smoothness))
        .Field(HT_MEMBER(MeshRenderer, floats))
        .Field(HT_MEMBER(MeshRenderer, sharedMaterial));
    registry.Class<Light, Component>("Engine.Light").Field(HT_MEMBER(Light, color)).Field(HT_MEMBER(Light, intensity));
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
