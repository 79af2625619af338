#include "ECSGame/upgradable/UpgradableTypes.h"

#include "ECSGame/upgradable/CountUpgradableView.h"
#include "ECSGame/upgradable/QualityUpgradableView.h"
#include "ECSGame/upgradable/UnlockView.h"
#include "ECSGame/upgradable/UpgradeBestAvailableButton.h"
#include "engine/reflect/Registration.h"
#include "ui/Window.h"

namespace HalvernTools::ECSGame::Upgradable {

void RegisterUpgradableSceneTypes(Engine::TypeRegistry& registry) {
    if (registry.Find<Window>() == nullptr) return;
    using View = CountUpgradableView;
    registry.Class<View, Engine::Component>("HalvernTools.ECSGame.Upgradable.CountUpgradableView")
        .Field("count", &View::count)
        .Field("maxCountParent", &View::maxCountParent)
        .Field("notMaxCountParent", &View::notMaxCountParent)
        .Field("noMoneyParent", &View::noMoneyParent)
        .Field("availableParent", &View::availableParent)
        .Field("upgradeButton", &View::upgradeButton)
        .Field("price", &View::price)
        .Field("dollarSign", &View::dollarSign);
    using Quality = QualityUpgradableView;
    registry.Class<Quality, Engine::Component>("HalvernTools.ECSGame.Upgradable.QualityUpgradableView")
        .Field("levelProgressSlider", &Quality::levelProgressSlider)
        .Field("level", &Quality::level)
        .Field("levelShownWithMax", &Quality::levelShownWithMax)
        .Field("quality", &Quality::quality)
        .Field("totalQuality", &Quality::totalQuality)
        .Field("maxLevelParent", &Quality::maxLevelParent)
        .Field("notMaxLevelParent", &Quality::notMaxLevelParent)
        .Field("noMoneyParent", &Quality::noMoneyParent)
        .Field("enoughMoneyParent", &Quality::enoughMoneyParent)
        .Field("availableParent", &Quality::availableParent)
        .Field("upgradeButton", &Quality::upgradeButton)
        .Field("price", &Quality::price)
        .Field("dollarSign", &Quality::dollarSign);
    registry.Class<UnlockView, Engine::Component>("HalvernTools.ECSGame.Upgradable.UnlockView")
        .Field("unlockButton", &UnlockView::unlockButton)
        .Field("availableParent", &UnlockView::availableParent)
        .Field("notAvailableParent", &UnlockView::notAvailableParent)
        .Field("lockedParent", &UnlockView::lockedParent)
        .Field("unlockedParent", &UnlockView::unlockedParent)
        .Field("shownAvailable", &UnlockView::shownAvailable)
        .Field("shownLocked", &UnlockView::shownLocked);
    using Best = UpgradeBestAvailableButton;
    registry.Class<Best, Engine::Component>("HalvernTools.ECSGame.Upgradable.UpgradeBestAvailableButton")
        .Field("activateBtn", &Best::activateBtn)
        .Field("availableParent", &Best::availableParent)
        .Field("unavailableParent", &Best::unavailableParent)
        .Field("tweenShake", &Best::tweenShake)
        .Field("updateInterval", &Best::updateInterval)
        .Field("lastShownTime", &Best::lastShownTime);
}

}  // namespace HalvernTools::ECSGame::Upgradable
