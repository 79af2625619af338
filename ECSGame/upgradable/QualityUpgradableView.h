#pragma once

// A quality upgradable on screen, updated every frame: the progress within the level on a slider,
// the level (optionally "level/max"), "quality/perLevel", the total quality (with "/max" when
// limited), the maximum and money states, the price and the upgrade button. Every scene element is
// optional; with no entity or controller it shows nothing.

#include "ECSGame/upgradable/UpgradableController.h"
#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

namespace HalvernTools::ECSGame::Upgradable {

class QualityUpgradableView : public Engine::Component {
public:
    Engine::Handle<Engine::Slider> levelProgressSlider;
    Engine::Handle<Engine::Label> level;
    bool levelShownWithMax = false;
    Engine::Handle<Engine::Label> quality;
    Engine::Handle<Engine::Label> totalQuality;
    Engine::Handle<Engine::GameObject> maxLevelParent;
    Engine::Handle<Engine::GameObject> notMaxLevelParent;
    Engine::Handle<Engine::GameObject> noMoneyParent;
    Engine::Handle<Engine::GameObject> enoughMoneyParent;
    Engine::Handle<Engine::GameObject> availableParent;
    Engine::Handle<Engine::Button> upgradeButton;
    Engine::Handle<Engine::Label> price;
    bool dollarSign = true;

    [[nodiscard]] virtual Engine::Entity entity() const = 0;
    [[nodiscard]] virtual QualityUpgradableController* controller() const = 0;
    void Awake() override;
    void Update() override { UpdateView(); }
    virtual void UpdateView();
    virtual void OnUpgradePressed();

private:
    Engine::Connection upgradeClicked;
};

}  // namespace HalvernTools::ECSGame::Upgradable
