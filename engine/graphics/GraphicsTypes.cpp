/*
 * Gives the type registry the names, bases, enum values and fields of the engine's graphics types.
 * One function makes all the registrations in a single pass and keeps no state of its own. Each
 * class call names a C++ type with its base, and the chained Field calls add the members the
 * registry is told about. The burst and material value types are registered ahead of the particle
 * system and mesh renderer.
 */
#include "engine/graphics/GraphicsTypes.h"

#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/PrimitiveMeshes.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/reflect/Registration.h"

namespace Engine {

// The group is a named local so that it lasts until the function returns; as an unnamed temporary
// it would end before the first registration.
void RegisterEngineGraphicsTypes(TypeRegistry& registry) {
    // The engine's own types: the platform's code module.
    const TypeRegistry::GroupScope group(registry, "Engine", true);
    // Registered with its name and base only: no member of a mesh is described here.
    registry.Class<Mesh, ScriptableObject>("Engine.Mesh");
    // The strings are written separately from the enumerators, so renaming an enumerator leaves
    // its registered name alone, and a new one compiles without an entry until a pair is added
    // here.
    registry.Enum<ParticleSystemStopAction>("Engine.ParticleSystemStopAction",
                                            {{"None", ParticleSystemStopAction::None},
                                             {"Disable", ParticleSystemStopAction::Disable},
                                             {"Destroy", ParticleSystemStopAction::Destroy}});
    registry.Enum<ParticleSystemShapeType>("Engine.ParticleSystemShapeType",
                                           {{"Sphere", ParticleSystemShapeType::Sphere},
                                            {"Hemisphere", ParticleSystemShapeType::Hemisphere},
                                            {"Cone", ParticleSystemShapeType::Cone}});
    // Takes a short name as well as the qualified one, which places the burst inside
    // ParticleSystem.
    registry.Struct<ParticleBurst>("Burst", "Engine.ParticleSystem+Burst")
        .Field(HT_MEMBER(ParticleBurst, time))
        .Field(HT_MEMBER(ParticleBurst, count));
    registry.Class<ParticleSystem, Component>("Engine.ParticleSystem")
        .Field(HT_MEMBER(ParticleSystem, duration))
        .Field(HT_MEMBER(ParticleSystem, startLifetime))
        .Field(HT_MEMBER(ParticleSystem, startSpeed))
        .Field(HT_MEMBER(ParticleSystem, startSize))
        .Field(HT_MEMBER(ParticleSystem, startColor))
        .Field(HT_MEMBER(ParticleSystem, gravityModifier))
        .Field(HT_MEMBER(ParticleSystem, maxParticles))
        .Field(HT_MEMBER(ParticleSystem, playOnAwake))
        .Field(HT_MEMBER(ParticleSystem, stopAction))
        .Field(HT_MEMBER(ParticleSystem, bursts))
        .Field(HT_MEMBER(ParticleSystem, shapeType))
        .Field(HT_MEMBER(ParticleSystem, shapeAngle))
        .Field(HT_MEMBER(ParticleSystem, shapeRadius))
        .Field(HT_MEMBER(ParticleSystem, limitVelocityOverLifetimeEnabled));
    // The assets are made by code or loaded by name elsewhere: the scene form does not hold them.
    registry.Class<ParticleSystemRenderer, Component>("Engine.ParticleSystemRenderer")
        .Field(HT_MEMBER(ParticleSystemRenderer, mesh), false)
        .Field(HT_MEMBER(ParticleSystemRenderer, material), false);
    // Its registered base is Component, not Renderer, so by these registrations it is not a kind
    // of Renderer.
    registry.Class<SpriteRenderer, Component>("Engine.SpriteRenderer")
        .Field(HT_MEMBER(SpriteRenderer, sprite))
        .Field(HT_MEMBER(SpriteRenderer, color))
        .Field(HT_MEMBER(SpriteRenderer, flipX))
        .Field(HT_MEMBER(SpriteRenderer, flipY))
        .Field(HT_MEMBER(SpriteRenderer, sortingOrder));
    // Cone and Sphere also appear among the particle shapes, but each list belongs to its own
    // enum.
    registry.Enum<PrimitiveMesh>("Engine.PrimitiveMesh", {{"Cube", PrimitiveMesh::Cube},
                                                          {"Sphere", PrimitiveMesh::Sphere},
                                                          {"Cylinder", PrimitiveMesh::Cylinder},
                                                          {"Capsule", PrimitiveMesh::Capsule},
                                                          {"Plane", PrimitiveMesh::Plane},
                                                          {"Cone", PrimitiveMesh::Cone}});
    registry.Struct<MaterialFloat>("Engine.MaterialFloat")
        .Field(HT_MEMBER(MaterialFloat, name))
        .Field(HT_MEMBER(MaterialFloat, value));
    // Registered just before MeshRenderer, which names it as its base; it lists no fields itself.
    registry.Class<Renderer, Component>("Engine.Renderer");
    // Unlike the particle renderer's, the mesh and material here are registered without the false
    // argument, so they are not held out of the scene form in that way.
    registry.Class<MeshRenderer, Renderer>("Engine.MeshRenderer")
        .Field(HT_MEMBER(MeshRenderer, mesh))
        .Field(HT_MEMBER(MeshRenderer, color))
        .Field(HT_MEMBER(MeshRenderer, emissionColor))
        .Field(HT_MEMBER(MeshRenderer, smoothness))
        .Field(HT_MEMBER(MeshRenderer, floats))
        .Field(HT_MEMBER(MeshRenderer, sharedMaterial));
    registry.Class<Light, Component>("Engine.Light").Field(HT_MEMBER(Light, color)).Field(HT_MEMBER(Light, intensity));
}

}  // namespace Engine
