/*
 * Polls the money controller for the combined multiplier and its remaining time, and fills the
 * badge from them while a multiplier runs.
 */
#include "ECSGame/money/IncomeMultiplierView.h"

#include <limits>

#include "ECSGame/money/PlayerMoneyController.h"
#include "foundation/UtilsFormat.h"
#include "foundation/UtilsScene.h"

namespace HalvernTools::ECSGame::Player::Money {

void IncomeMultiplierView::FixedUpdate() {
    PlayerMoneyController* controller = PlayerMoneyController::instance();
    if (controller == nullptr) return;
    const PlayerMoneyController::MultiplierDuration running = controller->GetIncomeMultiplierDuration();
    // A remaining time equal to the largest float means that nothing runs, hence the strict
    // comparison.
    const bool anyRunning = running.remaining < std::numeric_limits<float>::max();
    Utils::SetActiveSafe(activeParent, anyRunning);
    if (!anyRunning) return;
    Utils::SetTextSafe(multiplierLabel, "x" + Utils::ToString(running.multiplier, 0));
    Utils::SetTextSafe(remainingTime, "(" + Utils::ToShownTime(running.remaining) + ")");
}

}  // namespace HalvernTools::ECSGame::Player::Money
