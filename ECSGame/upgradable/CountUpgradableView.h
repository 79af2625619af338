#pragma once

// A count upgradable on screen, updated every frame: "count" or "count/max", the maximum and
// no-money states, the price and the upgrade button (interactable while available). Every scene
// element is optional. Subclasses say which entity and controller it shows; with none it shows
// nothing.

#include "ECSGame/upgradable/UpgradableController.h"
#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace HalvernTools::ECSGame::Upgradable {

class CountUpgradableView : public Engine::Component {
public:
    Engine::Handle<Engine::Label> count;
    Engine::Handle<Engine::GameObject> maxCountParent;
    Engine::Handle<Engine::GameObject> notMaxCountParent;
    Engine::Handle<Engine::GameObject> noMoneyParent;
    Engine::Handle<Engine::GameObject> availableParent;
    Engine::Handle<Engine::Button> upgradeButton;
    Engine::Handle<Engine::Label> price;
    bool dollarSign = true;

    [[nodiscard]] virtual Engine::Entity entity() const = 0;
    [[nodiscard]] virtual CountUpgradableController* controller() const = 0;
    void Awake() override;
    void Update() override { UpdateView(); }
    virtual void UpdateView();
    virtual void OnUpgradePressed();

private:
    Engine::Connection upgradeClicked;
};

}  // namespace HalvernTools::ECSGame::Upgradable
