#pragma once

// The player entity: one per world, made by a new game, which other modules hang their player
// data on (the money controller updates after this one, so its new-game step finds the entity).

#include "ECSGame/Controller.h"
#include "engine/entities/Entity.h"

namespace HalvernTools::ECSGame::Player {

// Marker component of the player entity; its field is never read.
struct IsPlayer {
    bool ignored = false;
};

class PlayerController : public Controller {
public:
    // The one entity with IsPlayer; fails with the single-entity message when there is none or
    // more than one.
    [[nodiscard]] static Engine::Entity entity();
    void InitDefault() override;
};

}  // namespace HalvernTools::ECSGame::Player
