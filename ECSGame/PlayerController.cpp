/*
 * Creates the marked player entity for a new game and finds it again by its marker.
 */
#include "ECSGame/PlayerController.h"

#include "ECSGame/ECSUtils.h"

namespace HalvernTools::ECSGame::Player {

Engine::Entity PlayerController::entity() { return ECSUtils::GetSingleEntity<IsPlayer>(false); }

void PlayerController::InitDefault() { ECSUtils::CreateEntity(IsPlayer{false}); }

}  // namespace HalvernTools::ECSGame::Player
