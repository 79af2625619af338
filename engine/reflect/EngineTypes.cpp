/*
 * Describes the engine's value types and base classes to a TypeRegistry, pairing text names with
 * member pointers or accessors. Plain structs come first, then the class hierarchy, and finally
 * three helpers add the particle, physics and rig types to the same registry.
 */
#include "engine/reflect/EngineTypes.h"

#include "engine/core/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/ScriptableObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "engine/math/Vector4.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/reflect/Registration.h"
#include "engine/rig/RigTypes.h"

namespace Engine {

// The group scope is a named local, so it lives until the function returns and also spans the
// three helper calls at the end. As an unnamed temporary it would end before the first
// registration.
void RegisterEngineTypes(TypeRegistry& registry) {
    // The engine's own types: the platform's code module.
    const TypeRegistry::GroupScope group(registry, "Engine", true);
    // The registered names are string literals independent of the C++ identifiers: renaming a
    // member in code leaves its text name as it was, and the two must be kept paired by hand.
    registry.Struct<Vector2>("Engine.Vector2").Field("x", &Vector2::x).Field("y", &Vector2::y);
    registry.Struct<Vector3>("Engine.Vector3")
        .Field("x", &Vector3::x)
        .Field("y", &Vector3::y)
        .Field("z", &Vector3::z);
    registry.Struct<Vector4>("Engine.Vector4")
        .Field("x", &Vector4::x)
        .Field("y", &Vector4::y)
        .Field("z", &Vector4::z)
        .Field("w", &Vector4::w);
    registry.Struct<Vector2Int>("Engine.Vector2Int").Field("x", &Vector2Int::x).Field("y", &Vector2Int::y);
    registry.Struct<Vector3Int>("Engine.Vector3Int")
        .Field("x", &Vector3Int::x)
        .Field("y", &Vector3Int::y)
        .Field("z", &Vector3Int::z);
    registry.Struct<Quaternion>("Engine.Quaternion")
        .Field("x", &Quaternion::x)
        .Field("y", &Quaternion::y)
        .Field("z", &Quaternion::z)
        .Field("w", &Quaternion::w);
    registry.Struct<Color>("Engine.Color")
        .Field("r", &Color::r)
        .Field("g", &Color::g)
        .Field("b", &Color::b)
        .Field("a", &Color::a);
    // Uses the same four field names as Color, so the type name is what tells the two apart.
    registry.Struct<Color32>("Engine.Color32")
        .Field("r", &Color32::r)
        .Field("g", &Color32::g)
        .Field("b", &Color32::b)
        .Field("a", &Color32::a);
    registry.Struct<Rect>("Engine.Rect")
        .Field("x", &Rect::x)
        .Field("y", &Rect::y)
        .Field("width", &Rect::width)
        .Field("height", &Rect::height);
    registry.Struct<Bounds>("Engine.Bounds").Field("center", &Bounds::center).Field("extents", &Bounds::extents);

    // Object is the root of the classes below. Each class that names a base comes after that base,
    // as Component does before Transform and Animator; keep to this order when adding one.
    registry.Class<Object>("Engine.Object").Abstract();
    // Game objects are made only by the runtime: the class has no factory.
    registry.Class<GameObject, Object>("Engine.GameObject");
    // Name and enabled are given as getter and setter pairs rather than member pointers, so a
    // write through them runs the component's own setter.
    registry.Class<Component, Object>("Engine.Component")
        .Abstract()
        .Property("name", &Component::name, &Component::SetName)
        .Property("enabled", &Component::enabled, &Component::SetEnabled);
    // Local position, rotation and scale belong to the scene form, not to the fields.
    registry.Class<Transform, Component>("Engine.Transform");
    // Derives from Object directly, not from Component, so it is registered without the name and
    // enabled properties.
    registry.Class<ScriptableObject, Object>("Engine.ScriptableObject").Abstract();
    // A scene names an animator's controller by its file in the resources.
    registry.Class<Animator, Component>("Engine.Animator").Field("controller", &Animator::controller);
    // These run last, once Object and Component are registered.
    RegisterParticleSystemTypes(registry);
    RegisterEnginePhysicsTypes(registry);
    RegisterEngineRigTypes(registry);
}

}  // namespace Engine
