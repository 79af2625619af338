#pragma once

#include "engine/reflect/Fwd.h"

namespace HalvernTools::ECSGame {

// Registers the skins' scene side: the view-config lists, the item and tab views and the skins
// and unlock windows (the windows and views only when the registry has the toolkit UI).
void RegisterSkinsSceneTypes(Engine::TypeRegistry& registry);

}  // namespace HalvernTools::ECSGame
