#pragma once

// Registers the animator, the animation clip and the clip player with their serialised fields. The
// engine's list (engine/runtime/EngineTypes.h) calls it.

#include "engine/reflect/Fwd.h"

namespace Engine {

void RegisterEngineAnimationTypes(TypeRegistry& registry);

}  // namespace Engine
