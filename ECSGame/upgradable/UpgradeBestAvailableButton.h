#pragma once

// One button that upgrades the most expensive affordable upgrade across every upgradable
// controller of the game root (the first found wins ties; upgrades without a price or priced 0 are
// never chosen), or a custom upgrade of a subclass. A hidden button re-checks every frame, a shown
// one once per updateInterval seconds of game time. Every press that is not a custom upgrade
// reaches OnUpgradePressed, with the controller and entity found, or with no controller (nullptr)
// and the null entity when nothing can be upgraded.

#include <vector>

#include "ECSGame/upgradable/UpgradableController.h"
#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/TweenShake.h"

namespace HalvernTools::ECSGame::Upgradable {

class UpgradeBestAvailableButton : public Engine::Component {
public:
    Engine::Handle<Engine::Button> activateBtn;
    Engine::Handle<Engine::GameObject> availableParent;
    Engine::Handle<Engine::GameObject> unavailableParent;
    Engine::Handle<TweenShake> tweenShake;
    float updateInterval = 1.0f;   // seconds of game time
    float lastShownTime = -1.0f;

    struct WhatToUpgrade {
        UpgradableController* controller = nullptr;
        Engine::Entity entity;
        bool custom = false;
    };
    [[nodiscard]] WhatToUpgrade GetWhatToUpgrade();

    void Awake() override;
    void Update() override;
    void Show(bool show);
    virtual void OnActivateClicked();
    [[nodiscard]] virtual std::vector<Engine::Entity> GetAvailableEntities(UpgradableController& controller) = 0;
    virtual void OnUpgradePressed(UpgradableController* controller, Engine::Entity entity) = 0;
    [[nodiscard]] virtual bool CustomUpgradeAvailable() const { return false; }
    virtual void OnCustomUpgradePressed() {}

private:
    Engine::Connection activateClicked;
};

}  // namespace HalvernTools::ECSGame::Upgradable
