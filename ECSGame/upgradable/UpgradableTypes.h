#pragma once

#include "engine/reflect/Fwd.h"

namespace HalvernTools::ECSGame::Upgradable {

// Registers the upgradable views and the best-upgrade button with their scene fields; nothing
// unless the registry has the toolkit UI.
void RegisterUpgradableSceneTypes(Engine::TypeRegistry& registry);

}  // namespace HalvernTools::ECSGame::Upgradable
