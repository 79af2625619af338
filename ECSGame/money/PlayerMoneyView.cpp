/*
 * Feeds the rolling counter with the money controller's balance and adds a second label that rolls
 * toward income per minute in the same way.
 */
#include "ECSGame/money/PlayerMoneyView.h"

#include "ECSGame/money/PlayerMoneyController.h"
#include "foundation/UtilsScene.h"

namespace HalvernTools::ECSGame::Player::Money {

void PlayerMoneyView::Awake() {
    // The base call registers this counter as the current currency view as well.
    PlayerCurrencyView::Awake();
    currentMoney = this;
}

double PlayerMoneyView::realValue() const {
    const PlayerMoneyController* controller = PlayerMoneyController::instance();
    // Without a controller the shown value is its own target, so the label holds still.
    return controller == nullptr ? shownValue : controller->amount();
}

double PlayerMoneyView::realIncome() const {
    const PlayerMoneyController* controller = PlayerMoneyController::instance();
    return controller == nullptr ? shownIncome : controller->income();
}

void PlayerMoneyView::ShowValue(double value) { Utils::SetTextSafe(money, ToShownMoney(value, dollarSign)); }

void PlayerMoneyView::ShowIncome(double value) {
    shownIncome = value;
    Utils::SetTextSafe(income, "+" + ToShownMoney(value, dollarSign) + " /min");
}

void PlayerMoneyView::Update() {
    // The base rolls the balance through this class's realValue and ShowValue overrides.
    PlayerCurrencyView::Update();
    ShowIncome(Rolled(shownIncome, realIncome()));
}

void PlayerMoneyView::Show(double value, double incomeValue) {
    PlayerCurrencyView::Show(value);
    ShowIncome(incomeValue);
}

}  // namespace HalvernTools::ECSGame::Player::Money
