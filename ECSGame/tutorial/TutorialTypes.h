#pragma once

#include "engine/reflect/Fwd.h"

namespace HalvernTools::ECSGame::Tutorial {

// Registers the tutorial's settings asset and scene parts: the manager, the chapter base, the
// highlighter, the tutorial buttons and the assistant, with their scene fields.
void RegisterTutorialSceneTypes(Engine::TypeRegistry& registry);

}  // namespace HalvernTools::ECSGame::Tutorial
