#pragma once

// Registers the engine's own types: the value types fields are made of (vectors, quaternion,
// colours, rect, bounds) and the engine object classes (Object, GameObject, Component, Transform,
// ScriptableObject). The program's explicit registration list calls it first.

#include "engine/reflect/Fwd.h"

namespace Engine {

void RegisterEngineTypes(TypeRegistry& registry);

}  // namespace Engine
