#pragma once

// Registers core's types: the value types fields are made of (the vectors, quaternion, colours,
// rect and bounds of engine/math, which stands below the registry), the object classes (Object,
// GameObject, Component, Transform, ScriptableObject) and the camera. The engine's list
// (engine/runtime/EngineTypes.h) calls it first.

#include "engine/reflect/Fwd.h"

namespace Engine {

void RegisterEngineCoreTypes(TypeRegistry& registry);

}  // namespace Engine
