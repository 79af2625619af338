/*
 * Draws a count upgradable from values read fresh from its controller, and passes button presses
 * back to that controller. UpdateView runs every frame without comparing against what was shown
 * before, so an upgrade needs no separate refresh call.
 */
#include "ECSGame/upgradable/CountUpgradableView.h"

#include <string>

#include "foundation/UtilsFormat.h"
#include "foundation/UtilsScene.h"

namespace HalvernTools::ECSGame::Upgradable {

void CountUpgradableView::Awake() {
    if (Engine::Button* button = upgradeButton.Get()) {
        upgradeClicked = button->onClick.Connect(this, &CountUpgradableView::OnUpgradePressed);
    }
}

void CountUpgradableView::UpdateView() {
    CountUpgradableController* shownController = controller();
    const Engine::Entity shownEntity = entity();
    if (shownController == nullptr || shownEntity.IsNull()) return;
    const CountUpgradable upgradable = CountUpgradableController::GetData(shownEntity);
    const int maxCount = shownController->GetMaxCount(shownEntity);
    const double priceValue = shownController->GetPrice(shownEntity);
    const bool priced = UpgradableController::HasPrice(priceValue);
    // Without a price the money is not compared at all, so the no-money state stays off.
    const bool noMoney = priced && Controller::money() < priceValue;
    const bool available = shownController->GetAvailable(shownEntity, upgradable, maxCount, priceValue);
    const bool unlimited = maxCount == -1;

    Utils::SetTextSafe(count, unlimited ? std::to_string(upgradable.count)
                                        : std::to_string(upgradable.count) + "/" + std::to_string(maxCount));
    // A maxCount of -1 means no limit and has to be tested separately, because a count of 3 would
    // otherwise pass 3 >= -1 and look full. With a limit of 5, the same count shows "3/5" and the
    // not-maximum state.
    Utils::SetActiveSafe(maxCountParent, !unlimited && upgradable.count >= maxCount);
    Utils::SetActiveSafe(notMaxCountParent, upgradable.count < maxCount || unlimited);
    Utils::SetActiveSafe(availableParent, available);
    Utils::SetActiveSafe(noMoneyParent, noMoney);
    if (Engine::Button* button = upgradeButton.Get()) button->interactable = available;
    // With no price the label keeps its former text.
    if (priced) Utils::SetTextSafe(price, Utils::ToShownMoney(priceValue, dollarSign));
}

void CountUpgradableView::OnUpgradePressed() {
    if (CountUpgradableController* shownController = controller()) shownController->Upgrade(entity());
}

}  // namespace HalvernTools::ECSGame::Upgradable
