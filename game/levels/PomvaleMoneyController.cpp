/*
 * Money changes run through the base controller first, and only then is the rounded amount
 * announced, so listeners hear the value after the change. SetMoney goes through AddMoney or
 * PayMoney and so is announced by them.
 */
#include "game/levels/PomvaleMoneyController.h"

#include "foundation/UtilsMath.h"
#include "game/GameConfig.h"
#include "game/plants/TreesConfig.h"

namespace Pomvale {

int PomvaleMoneyController::amount() const { return HalvernTools::Utils::RoundToInt(PlayerMoneyController::amount()); }

void PomvaleMoneyController::InitDefault() {
    PlayerMoneyController::InitDefault();
    // Set after the base defaults, so that this price has the last word.
    SetStartMoney(GameConfig<TreesConfig>().Apple_Seed_BasePrice);
}

void PomvaleMoneyController::AddMoney(double income, bool regular) {
    PlayerMoneyController::AddMoney(income, regular);
    AmountChanged.Invoke(amount());
}

void PomvaleMoneyController::PayMoney(double pay, const std::optional<std::string>& reason) {
    PlayerMoneyController::PayMoney(pay, reason);
    AmountChanged.Invoke(amount());
}

void PomvaleMoneyController::DebugMultiply(double multiplier) {
    PlayerMoneyController::DebugMultiply(multiplier);
    AmountChanged.Invoke(amount());
}

void PomvaleMoneyController::OnInited() {
    PlayerMoneyController::OnInited();
    // A world reset brings other money than the views that follow the changes last heard.
    AmountChanged.Invoke(amount());
}

void PomvaleMoneyController::SetMoney(double value) {
    const double now = Money();
    const double difference = value - now;
    if (difference > 0.0) {
        AddMoney(difference, true);
    } else {
        // An equal value also comes here and pays 0, which still raises AmountChanged. From 120 to
        // 100, 20 is paid.
        PayMoney(now - value, std::nullopt);
    }
}

}  // namespace Pomvale
