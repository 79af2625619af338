#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "game/player/PlayerCharacterData.h"
#include "game/player/SimpleController.h"
#include "kit/resources/ResourceType.h"

namespace Pomvale {

// The player record: its two unlock flags, which only ever become set (by the tutorial), the
// fruit the basket holds, which the character writes on every change of the basket, and the money
// the scales still owe, which the scales' counter writes on every change of it.
class PlayerCharacterController final : public SimpleController<PlayerCharacterData> {
public:
    // The record with PlayerCharacterData and neither flag.
    void InitDefault() override;
    // Whether the record has HasCan / HasBasket; false without a record.
    [[nodiscard]] bool CanUseCan();
    [[nodiscard]] bool CanUseBasket();
    // Add the flag to the record, or overwrite it when present; nothing without a record.
    void UnlockCan();
    void UnlockBasket();
    // The fruit kinds saved in the basket, the bottom one first; empty without a record or without
    // its BasketFruit buffer.
    [[nodiscard]] std::vector<HcUtils::ResourceType> SavedBasket();
    // The record's BasketFruit buffer becomes exactly these kinds (made when missing); nothing
    // without a record.
    void SaveBasket(std::span<const HcUtils::ResourceType> fruit);
    // The money the scales owed at the last save (UnpaidIncome); 0 without a record or without it.
    [[nodiscard]] std::int64_t UnpaidIncome();
    // UnpaidIncome becomes money (made when missing, unless money is 0); nothing without a record.
    void SaveUnpaidIncome(std::int64_t money);
};

}  // namespace Pomvale
