/*
 * Shows a quality upgradable as a level plus the quality gathered within that level. UpdateView
 * first collects all values from the controller and then writes them to the scene elements, every
 * frame. A button press goes to the controller's Upgrade, and its effect appears with a later
 * redraw.
 */
#include "ECSGame/upgradable/QualityUpgradableView.h"

#include <string>

#include "foundation/UtilsFormat.h"
#include "foundation/UtilsScene.h"

namespace HalvernTools::ECSGame::Upgradable {

void QualityUpgradableView::Awake() {
    if (Engine::Button* button = upgradeButton.Get()) {
        upgradeClicked = button->onClick.Connect(this, &QualityUpgradableView::OnUpgradePressed);
    }
}

void QualityUpgradableView::UpdateView() {
    QualityUpgradableController* shownController = controller();
    const Engine::Entity shownEntity = entity();
    if (shownController == nullptr || shownEntity.IsNull()) return;
    const QualityUpgradable upgradable = QualityUpgradableController::GetData(shownEntity);
    const int maxLevel = shownController->GetMaxLevel(shownEntity);
    const int perLevel = shownController->GetQualityPerLevel(shownEntity);
    const double priceValue = shownController->GetPrice(shownEntity);
    const bool priced = UpgradableController::HasPrice(priceValue);
    const bool noMoney = priced && Controller::money() < priceValue;
    const bool available = shownController->GetAvailable(shownEntity, upgradable, maxLevel, perLevel, priceValue);
    const bool unlimited = maxLevel == -1;

    if (Engine::Slider* slider = levelProgressSlider.Get()) {
        // Converted to float before dividing, as whole-number division would drop the fraction:
        // quality 3 of 10 gives 0.3.
        slider->SetValue(static_cast<float>(upgradable.quality) / static_cast<float>(perLevel));
    }
    Utils::SetTextSafe(level, unlimited || !levelShownWithMax
                                  ? std::to_string(upgradable.level)
                                  : std::to_string(upgradable.level) + "/" + std::to_string(maxLevel));
    Utils::SetTextSafe(quality, std::to_string(upgradable.quality) + "/" + std::to_string(perLevel));
    // Adds the quality of the levels already gained to that of the current one. At level 2 with
    // quality 3 and 10 per level this is 3 + 10 * 2 = 23, and a maximum of 5 levels makes the text
    // "23/50".
    std::string total = std::to_string(upgradable.quality + perLevel * upgradable.level);
    if (!unlimited) total += "/" + std::to_string(maxLevel * perLevel);
    Utils::SetTextSafe(totalQuality, total);
    // The unlimited value -1 must be ruled out first, since even level 0 is at or above it.
    const bool isMax = !unlimited && upgradable.level >= maxLevel;
    Utils::SetActiveSafe(maxLevelParent, isMax);
    Utils::SetActiveSafe(notMaxLevelParent, !isMax);
    Utils::SetActiveSafe(noMoneyParent, noMoney);
    // Also on when there is no price, because noMoney is false then. Whether an upgrade is
    // possible is shown by availableParent.
    Utils::SetActiveSafe(enoughMoneyParent, !noMoney);
    Utils::SetActiveSafe(availableParent, available);
    if (Engine::Button* button = upgradeButton.Get()) button->interactable = available;
    if (priced) Utils::SetTextSafe(price, Utils::ToShownMoney(priceValue, dollarSign));
}

void QualityUpgradableView::OnUpgradePressed() {
    if (QualityUpgradableController* shownController = controller()) shownController->Upgrade(entity());
}

}  // namespace HalvernTools::ECSGame::Upgradable
