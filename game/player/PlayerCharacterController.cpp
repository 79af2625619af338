/*
 * Keeps the player's progress as components on the single entity that carries PlayerCharacterData.
 * Each call looks that entity up again through Entity(), so nothing is cached here between calls.
 * Reads and writes both tolerate a missing record, so a write made before InitDefault has created
 * one is silently lost.
 */
#include "game/player/PlayerCharacterController.h"

namespace Pomvale {

namespace ECSUtils = HalvernTools::ECSGame::ECSUtils;

namespace {

template <class Flag>
bool HasFlag(Engine::Entity record) {
    // The null test comes first, so the component lookup never sees the null entity.
    return !record.IsNull() && ECSUtils::HasComponent<Flag>(record);
}

template <class Flag>
void SetFlag(Engine::Entity record) {
    if (!record.IsNull()) ECSUtils::AddOrModifyComponent<Flag>(record, Flag{});
}

}  // namespace

void PlayerCharacterController::InitDefault() {
    SimpleController::InitDefault();
    // The base call must run first: it creates the entity when there is none, so Entity() finds
    // one here.
    ECSUtils::AddOrModifyComponent<PlayerCharacterData>(Entity(), PlayerCharacterData{});
}

bool PlayerCharacterController::CanUseCan() { return HasFlag<HasCan>(Entity()); }

bool PlayerCharacterController::CanUseBasket() { return HasFlag<HasBasket>(Entity()); }

void PlayerCharacterController::UnlockCan() { SetFlag<HasCan>(Entity()); }

void PlayerCharacterController::UnlockBasket() { SetFlag<HasBasket>(Entity()); }

std::vector<HcUtils::ResourceType> PlayerCharacterController::SavedBasket() {
    std::vector<HcUtils::ResourceType> fruit;
    const Engine::Entity record = Entity();
    if (record.IsNull() || !ECSUtils::HasComponent<BasketFruit>(record)) return fruit;
    for (const BasketFruit& item : ECSUtils::GetBuffer<BasketFruit>(record).ToVector()) fruit.push_back(item.type);
    return fruit;
}

void PlayerCharacterController::SaveBasket(std::span<const HcUtils::ResourceType> fruit) {
    const Engine::Entity record = Entity();
    if (record.IsNull()) return;
    Engine::EntityBuffer<BasketFruit> buffer = ECSUtils::HasComponent<BasketFruit>(record)
                                                   ? ECSUtils::GetBuffer<BasketFruit>(record)
                                                   : ECSUtils::AddBuffer<BasketFruit>(record);
    // Without clearing, a save would append: two fruits saved, then one, would read back as three.
    buffer.Clear();
    for (const HcUtils::ResourceType type : fruit) buffer.Add(BasketFruit{type});
}

std::int64_t PlayerCharacterController::UnpaidIncome() {
    const Engine::Entity record = Entity();
    // Qualified because inside this class the plain name finds the method, not the component.
    if (record.IsNull() || !ECSUtils::HasComponent<Pomvale::UnpaidIncome>(record)) return 0;
    return ECSUtils::GetComponentData<Pomvale::UnpaidIncome>(record).money;
}

void PlayerCharacterController::SaveUnpaidIncome(std::int64_t money) {
    const Engine::Entity record = Entity();
    if (record.IsNull()) return;
    // A zero must still overwrite an existing amount: after 50 is saved and paid, skipping it
    // would leave 50 owed.
    if (money == 0 && !ECSUtils::HasComponent<Pomvale::UnpaidIncome>(record)) return;
    ECSUtils::AddOrModifyComponent<Pomvale::UnpaidIncome>(record, Pomvale::UnpaidIncome{money});
}

}  // namespace Pomvale
