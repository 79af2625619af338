#include "game/player/PlayerCharacterController.h"

namespace Pomvale {

namespace ECSUtils = HalvernTools::ECSGame::ECSUtils;

namespace {

template <class Flag>
bool HasFlag(Engine::Entity record) {
    return !record.IsNull() && ECSUtils::HasComponent<Flag>(record);
}

template <class Flag>
void SetFlag(Engine::Entity record) {
    if (!record.IsNull()) ECSUtils::AddOrModifyComponent<Flag>(record, Flag{});
}

}  // namespace

void PlayerCharacterController::InitDefault() {
    SimpleController::InitDefault();
    ECSUtils::AddOrModifyComponent<PlayerCharacterData>(Entity(), PlayerCharacterData{});
}

bool PlayerCharacterController::CanUseCan() { return HasFlag<HasCan>(Entity()); }

bool PlayerCharacterController::CanUseBasket() { return HasFlag<HasBasket>(Entity()); }

void PlayerCharacterController::UnlockCan() { SetFlag<HasCan>(Entity()); }

void PlayerCharacterController::UnlockBasket() { SetFlag<HasBasket>(Entity()); }

}  // namespace Pomvale
