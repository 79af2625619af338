#pragma once

// The game's money: the framework's money controller that announces every change as the amount
// rounded to the nearest int (the developer panel's multiplications and a new world's money too),
// and starts a new game with the price of the first apple seed. It also holds the one rule by which
// the game sets the player's money to a value (SetMoney): the difference is added as regular
// income or paid without a reason.

#include <optional>
#include <string>

#include "ECSGame/money/PlayerMoneyController.h"
#include "engine/core/Event.h"

namespace Pomvale {

class PomvaleMoneyController final : public HalvernTools::ECSGame::Player::Money::PlayerMoneyController {
public:
    // Raised after every AddMoney, PayMoney and DebugMultiply with the rounded amount after the
    // change, and after every world initialisation with the world's amount.
    Engine::Event<int> AmountChanged;

    // The money rounded to the nearest int (halves to even, saturating).
    [[nodiscard]] int amount() const;

    void InitDefault() override;
    void AddMoney(double income, bool regular) override;
    void PayMoney(double pay, const std::optional<std::string>& reason = std::nullopt) override;
    void DebugMultiply(double multiplier) override;
    void OnInited() override;

    // The player's money as the game's scene reads and sets it: reading gives the rounded amount m;
    // setting v adds v - m as regular income when v - m > 0, otherwise pays m - v without a reason.
    [[nodiscard]] double Money() const { return amount(); }
    void SetMoney(double value);
};

}  // namespace Pomvale
