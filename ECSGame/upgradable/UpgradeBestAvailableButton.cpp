/*
 * Picks the dearest upgrade the player can afford and keeps the button's two parents and its shake
 * in step with whether there is one. Update only decides what is shown; a click runs the search
 * again, so it acts on the balance and entities of that moment and not on an earlier result.
 */
#include "ECSGame/upgradable/UpgradeBestAvailableButton.h"

#include "ECSGame/GameRoot.h"
#include "engine/core/Time.h"
#include "foundation/UtilsScene.h"

namespace HalvernTools::ECSGame::Upgradable {

UpgradeBestAvailableButton::WhatToUpgrade UpgradeBestAvailableButton::GetWhatToUpgrade() {
    if (CustomUpgradeAvailable()) return {nullptr, Engine::Entity::Null(), true};
    WhatToUpgrade best;
    double bestPrice = 0.0;
    const GameRoot<>* root = GameRoot<>::instance();
    if (root == nullptr) return best;
    for (Controller* candidate : root->controllers()) {
        auto* upgradable = dynamic_cast<UpgradableController*>(candidate);
        if (upgradable == nullptr) continue;
        for (Engine::Entity entity : GetAvailableEntities(*upgradable)) {
            // The price test is needed beside GetAvailable, which also accepts entities without a
            // price.
            if (!upgradable->GetAvailable(entity) || !upgradable->HasPrice(entity)) continue;
            const double price = upgradable->GetPrice(entity);
            // Strictly greater, starting from 0: a price of 0 never wins, and of two equal prices
            // the first found stays.
            if (price > bestPrice) {
                bestPrice = price;
                best = {upgradable, entity, false};
            }
        }
    }
    return best;
}

void UpgradeBestAvailableButton::Awake() {
    if (Engine::Button* button = activateBtn.Get()) {
        activateClicked = button->onClick.Connect(this, &UpgradeBestAvailableButton::OnActivateClicked);
    }
}

void UpgradeBestAvailableButton::Update() {
    if (!(Engine::Time::time() - lastShownTime > updateInterval)) return;
    const WhatToUpgrade what = GetWhatToUpgrade();
    const bool show = what.custom || what.controller != nullptr;
    Show(show);
    if (TweenShake* shake = tweenShake.Get()) shake->SetEnabled(show);
}

void UpgradeBestAvailableButton::Show(bool show) {
    Utils::SetActiveSafe(availableParent, show);
    Utils::SetActiveSafe(unavailableParent, !show);
    // Resetting to -1 keeps the next check due at once. With the default interval of 1, a button
    // hidden at time 5 has 5 - (-1) = 6 > 1 on the next frame, while one shown at 5 waits until
    // the time is past 6.
    lastShownTime = show ? Engine::Time::time() : -1.0f;
}

void UpgradeBestAvailableButton::OnActivateClicked() {
    const WhatToUpgrade what = GetWhatToUpgrade();
    if (what.custom) {
        OnCustomUpgradePressed();
    } else {
        OnUpgradePressed(what.controller, what.entity);
    }
}

}  // namespace HalvernTools::ECSGame::Upgradable
