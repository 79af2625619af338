#pragma once

#include "engine/reflect/Fwd.h"

namespace HalvernTools::ECSGame::Locations {

// Registers the scene side of locations (the view controller, the views, the change-location
// button and window) with their scene fields; nothing unless the registry has the toolkit UI.
void RegisterLocationsSceneTypes(Engine::TypeRegistry& registry);

}  // namespace HalvernTools::ECSGame::Locations
