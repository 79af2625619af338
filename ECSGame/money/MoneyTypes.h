#pragma once

#include "engine/reflect/Fwd.h"

namespace HalvernTools::ECSGame::Player::Money {

// Registers the money counters, the multiplier badge and the coin effect with their scene fields;
// nothing unless the registry has the toolkit UI (their fields refer to its tweens).
void RegisterMoneySceneTypes(Engine::TypeRegistry& registry);

}  // namespace HalvernTools::ECSGame::Player::Money
