#pragma once

#include "game/player/PlayerCharacterData.h"
#include "game/player/SimpleController.h"

namespace Pomvale {

// The player record and its two unlock flags, which only ever become set (by the tutorial).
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
};

}  // namespace Pomvale
