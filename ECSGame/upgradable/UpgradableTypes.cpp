/*
 * Describes the upgradable scene components to the type registry, one Class chain per component
 * with the fields a scene can fill in. The whole set depends on the toolkit's Window type, so the
 * UI types have to be registered before this runs. A field added to one of these components has to
 * be added to its chain too, or the registry does not learn of it from here.
 */
#include "ECSGame/upgradable/UpgradableTypes.h"

#include "ECSGame/upgradable/CountUpgradableView.h"
#include "ECSGame/upgradable/QualityUpgradableView.h"
#include "ECSGame/upgradable/UnlockView.h"
#include "ECSGame/upgradable/UpgradeBestAvailableButton.h"
#include "engine/reflect/Registration.h"
#include "ui/Window.h"

namespace HalvernTools::ECSGame::Upgradable {

void RegisterUpgradableSceneTypes(Engine::TypeRegistry& registry) {
    // Window stands for the toolkit UI as a whole. In a registry without it the function returns
    // before the first Class call, so either all four components are registered or none.
    if (registry.Find<Window>() == nullptr) return;
    using View = CountUpgradableView;
    // The alias only shortens the HT_MEMBER lines; the registered name is the string, written out
    // with its namespaces.
    registry.Class<View, Engine::Component>("HalvernTools.ECSGame.Upgradable.CountUpgradableView")
        .Field(HT_MEMBER(View, count))
        .Field(HT_MEMBER(View, maxCountParent))
        .Field(HT_MEMBER(View, notMaxCountParent))
        .Field(HT_MEMBER(View, noMoneyParent))
        .Field(HT_MEMBER(View, availableParent))
        .Field(HT_MEMBER(View, upgradeButton))
        .Field(HT_MEMBER(View, price))
        .Field(HT_MEMBER(View, dollarSign));
    using Quality = QualityUpgradableView;
    registry.Class<Quality, Engine::Component>("HalvernTools.ECSGame.Upgradable.QualityUpgradableView")
        .Field(HT_MEMBER(Quality, levelProgressSlider))
        .Field(HT_MEMBER(Quality, level))
        .Field(HT_MEMBER(Quality, levelShownWithMax))
        .Field(HT_MEMBER(Quality, quality))
        .Field(HT_MEMBER(Quality, totalQuality))
        .Field(HT_MEMBER(Quality, maxLevelParent))
        .Field(HT_MEMBER(Quality, notMaxLevelParent))
        .Field(HT_MEMBER(Quality, noMoneyParent))
        .Field(HT_MEMBER(Quality, enoughMoneyParent))
        .Field(HT_MEMBER(Quality, availableParent))
        .Field(HT_MEMBER(Quality, upgradeButton))
        .Field(HT_MEMBER(Quality, price))
        .Field(HT_MEMBER(Quality, dollarSign));
    registry.Class<UnlockView, Engine::Component>("HalvernTools.ECSGame.Upgradable.UnlockView")
        .Field(HT_MEMBER(UnlockView, unlockButton))
        .Field(HT_MEMBER(UnlockView, availableParent))
        .Field(HT_MEMBER(UnlockView, notAvailableParent))
        .Field(HT_MEMBER(UnlockView, lockedParent))
        .Field(HT_MEMBER(UnlockView, unlockedParent))
        .Field(HT_MEMBER(UnlockView, shownAvailable))
        .Field(HT_MEMBER(UnlockView, shownLocked));
    using Best = UpgradeBestAvailableButton;
    // This class is abstract: GetAvailableEntities and OnUpgradePressed are left to a subclass,
    // which gets these fields from it. The click connection is not listed because Awake makes it
    // anew from activateBtn.
    registry.Class<Best, Engine::Component>("HalvernTools.ECSGame.Upgradable.UpgradeBestAvailableButton")
        .Field(HT_MEMBER(Best, activateBtn))
        .Field(HT_MEMBER(Best, availableParent))
        .Field(HT_MEMBER(Best, unavailableParent))
        .Field(HT_MEMBER(Best, tweenShake))
        .Field(HT_MEMBER(Best, updateInterval))
        .Field(HT_MEMBER(Best, lastShownTime));
}

}  // namespace HalvernTools::ECSGame::Upgradable
