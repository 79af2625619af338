#pragma once

#include "engine/reflect/Fwd.h"

namespace HalvernTools::ECSGame {

// Registers the level views and the end-of-level and main-menu windows with their scene fields;
// nothing unless the registry has the toolkit UI (the ad buttons' fields also need the services).
void RegisterLevelsSceneTypes(Engine::TypeRegistry& registry);

}  // namespace HalvernTools::ECSGame
