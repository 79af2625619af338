/*
 * Rolls a currency label toward its real balance. Each Update moves shownValue one step toward
 * realValue, which a subclass supplies, and draws it through the virtual ShowValue.
 */
#include "ECSGame/money/PlayerCurrencyView.h"

#include <algorithm>
#include <cmath>

#include "ECSGame/GameTime.h"
#include "foundation/UtilsFormat.h"
#include "foundation/UtilsMath.h"
#include "foundation/UtilsScene.h"
#include "services/share/Haptic.h"

namespace HalvernTools::ECSGame::Player::Money {

void PlayerCurrencyView::Awake() { currentCurrency = this; }

void PlayerCurrencyView::ShowValue(double value) { Utils::SetTextSafe(money, ToShownMoney(value, false)); }

void PlayerCurrencyView::Bump() {
    Haptic::Vibrate();
    if (TweenInTime* tween = moneyIcoTween.Get()) tween->PlayOnce();
}

void PlayerCurrencyView::Update() {
    shownValue = Rolled(shownValue, realValue());
    ShowValue(shownValue);
}

// Sets shownValue too; otherwise the next Update would roll on from the old number.
void PlayerCurrencyView::Show(double value) {
    shownValue = value;
    ShowValue(value);
}

std::string PlayerCurrencyView::ToShownMoney(double amount, bool dollarSign) {
    return Utils::ToShownMoney(amount, dollarSign);
}

double PlayerCurrencyView::Rolled(double shown, double real) const {
    // Magnitudes, so that a negative balance still rolls toward its value instead of away from it.
    const double speedBase = std::max(std::fabs(shown), std::fabs(real));
    // From 0 to 100 with addSpeed 10 and a 0.02 s frame, the step is 100 x 10 x 0.02 = 20, so five
    // frames. A zero game delta holds the number still.
    const double maxDelta = speedBase * static_cast<double>(addSpeed) * static_cast<double>(GameTime::deltaTime());
    return Utils::MoveTowards(shown, real, maxDelta);
}

}  // namespace HalvernTools::ECSGame::Player::Money
