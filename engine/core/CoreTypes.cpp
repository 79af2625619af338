/*
 * Fills the type registry with the engine's value structs, its object classes and the camera,
 * listing for each the fields or properties that reflection can reach. Value structs come first,
 * then the classes, with each base registered before the classes that name it. All of it happens
 * in one call, inside one group scope that lasts until the function returns.
 */
#include "engine/core/CoreTypes.h"

#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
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
#include "engine/reflect/Registration.h"

namespace Engine {

void RegisterEngineCoreTypes(TypeRegistry& registry) {
    // The engine's own types: the platform's code module.
    const TypeRegistry::GroupScope group(registry, "Engine", true);
    // Value structs are described member by member and name no base class, unlike the object
    // classes below.
    registry.Struct<Vector2>("Engine.Vector2").Field(HT_MEMBER(Vector2, x)).Field(HT_MEMBER(Vector2, y));
    registry.Struct<Vector3>("Engine.Vector3")
        .Field(HT_MEMBER(Vector3, x))
        .Field(HT_MEMBER(Vector3, y))
        .Field(HT_MEMBER(Vector3, z));
    registry.Struct<Vector4>("Engine.Vector4")
        .Field(HT_MEMBER(Vector4, x))
        .Field(HT_MEMBER(Vector4, y))
        .Field(HT_MEMBER(Vector4, z))
        .Field(HT_MEMBER(Vector4, w));
    registry.Struct<Vector2Int>("Engine.Vector2Int").Field(HT_MEMBER(Vector2Int, x)).Field(HT_MEMBER(Vector2Int, y));
    registry.Struct<Vector3Int>("Engine.Vector3Int")
        .Field(HT_MEMBER(Vector3Int, x))
        .Field(HT_MEMBER(Vector3Int, y))
        .Field(HT_MEMBER(Vector3Int, z));
    registry.Struct<Quaternion>("Engine.Quaternion")
        .Field(HT_MEMBER(Quaternion, x))
        .Field(HT_MEMBER(Quaternion, y))
        .Field(HT_MEMBER(Quaternion, z))
        .Field(HT_MEMBER(Quaternion, w));
    registry.Struct<Color>("Engine.Color")
        .Field(HT_MEMBER(Color, r))
        .Field(HT_MEMBER(Color, g))
        .Field(HT_MEMBER(Color, b))
        .Field(HT_MEMBER(Color, a));
    registry.Struct<Color32>("Engine.Color32")
        .Field(HT_MEMBER(Color32, r))
        .Field(HT_MEMBER(Color32, g))
        .Field(HT_MEMBER(Color32, b))
        .Field(HT_MEMBER(Color32, a));
    registry.Struct<Rect>("Engine.Rect")
        .Field(HT_MEMBER(Rect, x))
        .Field(HT_MEMBER(Rect, y))
        .Field(HT_MEMBER(Rect, width))
        .Field(HT_MEMBER(Rect, height));
    registry.Struct<Bounds>("Engine.Bounds").Field(HT_MEMBER(Bounds, center)).Field(HT_MEMBER(Bounds, extents));

    // Abstract marks a type that serves as a base and is not itself created.
    // GameObject::AddComponent and UseTransform return nullptr for a type whose CanCreateInstance
    // is false.
    registry.Class<Object>("Engine.Object").Abstract();
    // Game objects are made only by the runtime: the class has no factory.
    registry.Class<GameObject, Object>("Engine.GameObject");
    // Both properties go through accessors instead of raw fields, because setting them has
    // effects. Writing "name" renames the owning game object, so its other components report the
    // new name too. Writing "enabled" on an awoken component of an active object runs OnEnable or
    // OnDisable.
    registry.Class<Component, Object>("Engine.Component")
        .Abstract()
        .Property("name", &Component::name, &Component::SetName)
        .Property("enabled", &Component::enabled, &Component::SetEnabled);
    // Local position, rotation and scale belong to the scene form, not to the fields.
    registry.Class<Transform, Component>("Engine.Transform");
    registry.Class<ScriptableObject, Object>("Engine.ScriptableObject").Abstract();
    // Only the plain settings are registered. The render callbacks and their id counter are left
    // out, as they are added by running code through AddRenderCallbacks.
    registry.Class<Camera, Component>("Engine.Camera")
        .Field(HT_MEMBER(Camera, fieldOfView))
        .Field(HT_MEMBER(Camera, nearClipPlane))
        .Field(HT_MEMBER(Camera, farClipPlane))
        .Field(HT_MEMBER(Camera, orthographic))
        .Field(HT_MEMBER(Camera, orthographicSize))
        .Field(HT_MEMBER(Camera, depth))
        .Field(HT_MEMBER(Camera, backgroundColor));
}

}  // namespace Engine
