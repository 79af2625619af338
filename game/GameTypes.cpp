/*
 * Describes the garden game's types to the engine's reflection registry: saved components, a
 * buffer element, enumerations, controllers, the root and window registry, depot components and
 * balance configs. Each call pairs a C++ type with the name the registry knows it by, and the
 * calls chained on its result add fields, an interface or a generic definition. A type may name a
 * base that is registered further down or by another function, so the sections follow the save and
 * discovery orders rather than inheritance. RegisterGameSceneTypes runs last and continues the
 * same list.
 */
#include "game/GameTypes.h"

#include "ECSGame/GameRoot.h"
#include "ECSGame/GameTimeController.h"
#include "ECSGame/levels/WinnableLocationsController.h"
#include "ECSGame/skins/MoneySkinController.h"
#include "ECSGame/skins/ProgressSkinController.h"
#include "ECSGame/upgradable/UpgradableController.h"
#include "engine/core/Component.h"
#include "engine/entities/EntityTypes.h"
#include "engine/reflect/Registration.h"
#include "foundation/BalanceSettings.h"
#include "foundation/SettingsScriptable.h"
#include "game/GameSceneTypes.h"
#include "game/GameSettings.h"
#include "game/PomvaleGameTime.h"
#include "game/PomvaleGeneralConfig.h"
#include "game/PomvaleRoot.h"
#include "game/PomvaleWindows.h"
#include "game/analytics/PomvaleRateApp.h"
#include "game/analytics/RateUsData.h"
#include "game/beds/PlantSlotData.h"
#include "game/beds/PlantSlotsController.h"
#include "game/depots/BasketDepot.h"
#include "game/depots/CoinsTarget.h"
#include "game/depots/CoinsTargetDepot.h"
#include "game/depots/Scales.h"
#include "game/depots/ScalesConfig.h"
#include "game/depots/ScalesDepot.h"
#include "game/depots/ScalesIncome.h"
#include "game/depots/SimpleDepotData.h"
#include "game/depots/SimpleDepotsController.h"
#include "game/depots/SorterDepot.h"
#include "game/depots/WaterCanDepot.h"
#include "game/depots/Well.h"
#include "game/depots/WellConfig.h"
#include "game/depots/WellController.h"
#include "game/depots/WellData.h"
#include "game/depots/WellDepot.h"
#include "game/levels/PomvaleLevelsController.h"
#include "game/levels/PomvaleMoneyConfig.h"
#include "game/levels/PomvaleMoneyController.h"
#include "game/levels/PomvaleMoneySkinConfig.h"
#include "game/levels/PomvaleMoneySkinController.h"
#include "game/levels/PomvaleProgressSkinConfig.h"
#include "game/levels/PomvaleProgressSkinController.h"
#include "game/plants/PlantData.h"
#include "game/plants/PlantsController.h"
#include "game/plants/TreesConfig.h"
#include "game/player/Area.h"
#include "game/player/PlayerCharacterController.h"
#include "game/player/PlayerCharacterData.h"
#include "game/player/PlayerConfig.h"
#include "game/player/SimpleController.h"
#include "game/store/SeedStoreController.h"
#include "kit/scene/ISkinController.h"

namespace Pomvale {

// The group scope is a local object that lives until the function returns, so it spans every
// registration below, including those made by RegisterGameSceneTypes. HT_MEMBER takes the class
// and the member by their C++ names: a renamed member must be renamed here too, and a new member
// stays unknown to the registry until it gets a Field call of its own.
void RegisterGameTypes(Engine::TypeRegistry& registry) {
    // The game's own code module, the program's main one.
    const Engine::TypeRegistry::GroupScope group(registry, "Pomvale");
    using Engine::RegisterComponentType;
    using HalvernTools::BalanceSettingsBase;
    using HalvernTools::BalanceSettingsDefinition;
    using HalvernTools::SettingsScriptableBase;
    namespace ECSGame = HalvernTools::ECSGame;

    // Saved components, in the save schema's order.
    RegisterComponentType<PlayerCharacterData>(registry, "Pomvale.PlayerCharacterData")
        .Field(HT_MEMBER(PlayerCharacterData, _));
    // HasCan and HasBasket are components of their own rather than fields of PlayerCharacterData,
    // so an entity can carry either one without the other. A component inserted between two of
    // these lines shifts the ones after it in the save schema.
    RegisterComponentType<HasCan>(registry, "Pomvale.HasCan").Field(HT_MEMBER(HasCan, _));
    RegisterComponentType<HasBasket>(registry, "Pomvale.HasBasket").Field(HT_MEMBER(HasBasket, _));
    RegisterComponentType<UnpaidIncome>(registry, "Pomvale.UnpaidIncome").Field(HT_MEMBER(UnpaidIncome, money));
    RegisterComponentType<InventoryStock>(registry, "Pomvale.InventoryStock").Field(HT_MEMBER(InventoryStock, count));
    // Each fruit has its own seed stock component with an active field, instead of one component
    // keyed by fruit. Apple, lemon and cherry are spelled out again in PlantType, in
    // InventoryItemType and in TreesConfig (four values per fruit), so a further fruit needs an
    // entry in all of these places.
    RegisterComponentType<AppleSeedStock>(registry, "Pomvale.AppleSeedStock").Field(HT_MEMBER(AppleSeedStock, active));
    RegisterComponentType<LemonSeedStock>(registry, "Pomvale.LemonSeedStock").Field(HT_MEMBER(LemonSeedStock, active));
    RegisterComponentType<CherrySeedStock>(registry, "Pomvale.CherrySeedStock")
        .Field(HT_MEMBER(CherrySeedStock, active));
    RegisterComponentType<SeedStoreStock>(registry, "Pomvale.SeedStoreStock").Field(HT_MEMBER(SeedStoreStock, _));
    // A plant carries a slotId and a slot carries a plantId, so the link between them is saved on
    // both sides. Code that moves or removes a plant has to keep the two records in step.
    RegisterComponentType<PlantData>(registry, "Pomvale.PlantData")
        .Field(HT_MEMBER(PlantData, id))
        .Field(HT_MEMBER(PlantData, slotId))
        .Field(HT_MEMBER(PlantData, type))
        .Field(HT_MEMBER(PlantData, level))
        .Field(HT_MEMBER(PlantData, growProgress));
    // The count is saved as a value apart from the PlantData records, and registration does
    // nothing to tie the two together. PlantSlots and PlantSlotData are split in the same way.
    RegisterComponentType<Plants>(registry, "Pomvale.Plants").Field(HT_MEMBER(Plants, count));
    RegisterComponentType<TutorialPlant>(registry, "Pomvale.TutorialPlant").Field(HT_MEMBER(TutorialPlant, _));
    RegisterComponentType<PlantSlots>(registry, "Pomvale.PlantSlots").Field(HT_MEMBER(PlantSlots, count));
    RegisterComponentType<PlantSlotData>(registry, "Pomvale.PlantSlotData")
        .Field(HT_MEMBER(PlantSlotData, id))
        .Field(HT_MEMBER(PlantSlotData, phase))
        .Field(HT_MEMBER(PlantSlotData, plantId))
        .Field(HT_MEMBER(PlantSlotData, waterAmount));
    RegisterComponentType<SimpleDepotData>(registry, "Pomvale.SimpleDepotData")
        .Field(HT_MEMBER(SimpleDepotData, type))
        .Field(HT_MEMBER(SimpleDepotData, Amount))
        .Field(HT_MEMBER(SimpleDepotData, Capacity));
    RegisterComponentType<WellData>(registry, "Pomvale.WellData").Field(HT_MEMBER(WellData, lastRaiseTime));
    RegisterComponentType<RateUsData>(registry, "Pomvale.RateUsData")
        .Field(HT_MEMBER(RateUsData, showTimes))
        .Field(HT_MEMBER(RateUsData, lastShownTime));
    // Saved buffer elements; they come before the framework's in the save schema.
    Engine::RegisterBufferElementType<BasketFruit>(registry, "Pomvale.BasketFruit").Field(HT_MEMBER(BasketFruit, type));

    // Enumerations; the saved ones in the save schema's order, after the kit's resource kinds.
    registry.Enum<PlantType>("Pomvale.PlantType", {{"Default", PlantType::Default},
                                                   {"AppleTree", PlantType::AppleTree},
                                                   {"LemonTree", PlantType::LemonTree},
                                                   {"CherryTree", PlantType::CherryTree}});
    // Each pair binds a name to an enumerator by its constant, not by its position in the braces.
    // An enumerator added to the C++ enumeration has no name in the registry until a pair for it
    // is added here.
    registry.Enum<PlantSlotPhase>("Pomvale.PlantSlotPhase", {{"Empty", PlantSlotPhase::Empty},
                                                             {"Inactive", PlantSlotPhase::Inactive},
                                                             {"Active", PlantSlotPhase::Active},
                                                             {"PlantGrown", PlantSlotPhase::PlantGrown}});
    registry.Enum<Area>("Pomvale.Area", {{"None", Area::None}, {"Garden", Area::Garden}, {"Well", Area::Well}});
    // Items are named after seeds and plants after trees, in two separate enumerations. Code that
    // turns a bought seed into a plant has to map one to the other, for example AppleSeed to
    // AppleTree.
    registry.Enum<InventoryItemType>("Pomvale.InventoryItemType", {{"Default", InventoryItemType::Default},
                                                                   {"AppleSeed", InventoryItemType::AppleSeed},
                                                                   {"LemonSeed", InventoryItemType::LemonSeed},
                                                                   {"CherrySeed", InventoryItemType::CherrySeed}});
    registry.Enum<CharacterAnimState>("Pomvale.CharacterAnimState",
                                      {{"None", CharacterAnimState::None},
                                       {"Idle", CharacterAnimState::Idle},
                                       {"Move", CharacterAnimState::Move},
                                       {"Climbing", CharacterAnimState::Climbing},
                                       {"StartClimbing", CharacterAnimState::StartClimbing},
                                       {"EndClimbing", CharacterAnimState::EndClimbing},
                                       {"Dig", CharacterAnimState::Dig}});

    // Controllers, in discovery order (the money and game-time controllers are moved behind the
    // framework's player controller by their inherited ordering).
    registry.Class<PlayerCharacterController, SimpleController<PlayerCharacterData>>(
        "Pomvale.PlayerCharacterController");
    registry.Class<SeedStoreController, ECSGame::Controller>("Pomvale.SeedStoreController");
    // The template with its default argument serves as the common base. The chain runs from
    // PlayerCharacterController to SimpleController<PlayerCharacterData>, then to this class and
    // on to ECSGame::Controller. PlayerCharacterController is registered three calls before its
    // direct base, which works because bases are resolved only when the registry is finished.
    registry.Class<SimpleController<>, ECSGame::Controller>("Pomvale.SimpleController");
    // The backtick and 1 in the name are the .NET spelling of a generic type with one parameter,
    // and GenericDefinition marks the entry as such. The C++ type behind it is the
    // PlayerCharacterData instance, the one that PlayerCharacterController derives from.
    registry.Class<SimpleController<PlayerCharacterData>, SimpleController<>>("Pomvale.SimpleController`1")
        .GenericDefinition();
    // CountUpgradableController belongs to the framework, whose types are registered after the
    // game's. It is therefore not yet in the registry when this line runs, and the base is looked
    // up later.
    registry.Class<PlantsController, ECSGame::Upgradable::CountUpgradableController>("Pomvale.PlantsController");
    registry.Class<PlantSlotsController, ECSGame::Upgradable::CountUpgradableController>(
        "Pomvale.PlantSlotsController");
    registry.Class<SimpleDepotsController, ECSGame::Controller>("Pomvale.SimpleDepotsController");
    registry.Class<WellController, ECSGame::Controller>("Pomvale.WellController");
    registry.Class<PomvaleLevelsController, ECSGame::LevelBasedController>("Pomvale.PomvaleLevelsController");
    registry.Class<PomvaleRateApp, ECSGame::Controller>("Pomvale.PomvaleRateApp");
    // The class has one registered base, so the skin interface is added by a separate call.
    // PomvaleCharacterSkinSetter asks for this controller by its C++ type and not through the
    // interface.
    registry.Class<PomvaleMoneySkinController, ECSGame::MoneySkinController>("Pomvale.PomvaleMoneySkinController")
        .Implements<HcUtils::ISkinController>();
    registry.Class<PomvaleProgressSkinController, ECSGame::ProgressSkinController>(
        "Pomvale.PomvaleProgressSkinController");
    registry.Class<PomvaleMoneyController, ECSGame::Player::Money::PlayerMoneyController>(
        "Pomvale.PomvaleMoneyController");
    // This subclass overrides ApplyOfflineTime with an empty body, so an absence of 3600 seconds
    // adds nothing through it.
    registry.Class<PomvaleGameTime, ECSGame::GameTimeController>("Pomvale.PomvaleGameTime");

    // The root and the window registry.
    registry.Class<PomvaleRoot, ECSGame::GameRoot<>>("Pomvale.PomvaleRoot")
        .Field(HT_MEMBER(PomvaleRoot, levels))
        .Field(HT_MEMBER(PomvaleRoot, money))
        .Field(HT_MEMBER(PomvaleRoot, moneySkin))
        .Field(HT_MEMBER(PomvaleRoot, progressSkin))
        .Field(HT_MEMBER(PomvaleRoot, character))
        .Field(HT_MEMBER(PomvaleRoot, slots))
        .Field(HT_MEMBER(PomvaleRoot, plants))
        .Field(HT_MEMBER(PomvaleRoot, well))
        .Field(HT_MEMBER(PomvaleRoot, simpleDepots));
    // The window registry needs only its type and base here, no fields. PomvaleRoot reaches it
    // through HalvernTools::Windows::instance() and, when there is none, logs a warning and does
    // not show the main menu.
    registry.Class<PomvaleWindows, HalvernTools::Windows>("Pomvale.PomvaleWindows");

    // The well and the can, the basket, the scales and the coins.
    registry.Class<WellDepot, HcUtils::SimpleDepot>("Pomvale.WellDepot")
        .Field(HT_MEMBER(WellDepot, sourceTransform))
        .Field(HT_MEMBER(WellDepot, raiseDelta))
        .Field(HT_MEMBER(WellDepot, lastAmount));
    // The well is split in two: WellDepot is the depot, while Well is a plain component registered
    // with four transforms. The scales follow the same split, except that Scales also refers to
    // its depot through a field.
    registry.Class<Well, Engine::Component>("Pomvale.Well")
        .Field(HT_MEMBER(Well, entranceTransform))
        .Field(HT_MEMBER(Well, middleTransform))
        .Field(HT_MEMBER(Well, exitTransform))
        .Field(HT_MEMBER(Well, bottomTransform));
    registry.Class<WaterCanDepot, HcUtils::SimpleDepot>("Pomvale.WaterCanDepot")
        .Field(HT_MEMBER(WaterCanDepot, waterRenderers))
        .Field(HT_MEMBER(WaterCanDepot, dropTarget));
    // This is the one depot in the list built on StackDepot; the others use SimpleDepot or
    // CoinsDepot. Some members have a leading underscore and some do not, and the spelling here
    // has to match the class.
    registry.Class<BasketDepot, HcUtils::StackDepot>("Pomvale.BasketDepot")
        .Field(HT_MEMBER(BasketDepot, originTr))
        .Field(HT_MEMBER(BasketDepot, depotDimensions))
        .Field(HT_MEMBER(BasketDepot, _fruitDiameter))
        .Field(HT_MEMBER(BasketDepot, _countPerRow))
        .Field(HT_MEMBER(BasketDepot, rowsPerLayer));
    registry.Class<ScalesDepot, HcUtils::SimpleDepot>("Pomvale.ScalesDepot").Field(HT_MEMBER(ScalesDepot, _targetTr));
    registry.Class<Scales, Engine::Component>("Pomvale.Scales")
        .Field(HT_MEMBER(Scales, depot))
        .Field(HT_MEMBER(Scales, cage))
        .Field(HT_MEMBER(Scales, arrow))
        .Field(HT_MEMBER(Scales, _cageMaxDistance))
        .Field(HT_MEMBER(Scales, _angleRange));
    // The payout side of the scales is a coin depot of its own that refers to the fruit side
    // through scalesDepot. Ending a transfer on the pan can start one here, which is why
    // PomvaleRoot::StopWhatFlies repeats its passes.
    registry.Class<ScalesIncome, HcUtils::CoinsDepot>("Pomvale.ScalesIncome")
        .Field(HT_MEMBER(ScalesIncome, scalesDepot))
        .Field(HT_MEMBER(ScalesIncome, text))
        .Field(HT_MEMBER(ScalesIncome, x2Text))
        .Field(HT_MEMBER(ScalesIncome, x2Particles));
    registry.Class<CoinsTarget, Engine::Component>("Pomvale.CoinsTarget").Field(HT_MEMBER(CoinsTarget, depotBehaviour));
    // No fields are listed, but the call is still needed: it gives the registry the type's name
    // and its CoinsDepot base.
    registry.Class<CoinsTargetDepot, HcUtils::CoinsDepot>("Pomvale.CoinsTargetDepot");
    registry.Class<SorterDepot, HcUtils::SimpleDepot>("Pomvale.SorterDepot")
        .Field(HT_MEMBER(SorterDepot, targetDepots));

    // Balance configs and the settings asset, fields in declaration order.
    registry.Class<PlayerConfig, BalanceSettingsBase>("Pomvale.PlayerConfig")
        .ClosedFrom<BalanceSettingsDefinition>()
        .Field(HT_MEMBER(PlayerConfig, BottleVolume))
        .Field(HT_MEMBER(PlayerConfig, FruitsBasketVolume))
        .Field(HT_MEMBER(PlayerConfig, ScanningInterval))
        .Field(HT_MEMBER(PlayerConfig, ScanningRadius))
        .Field(HT_MEMBER(PlayerConfig, MoveSpeed))
        .Field(HT_MEMBER(PlayerConfig, ClimbSpeed));
    // The three fruits repeat the same four values in the same order. MaxFruits and the Upgrade_
    // values have no form per fruit, so a change to one of them is not limited to a single kind of
    // tree.
    registry.Class<TreesConfig, BalanceSettingsBase>("Pomvale.TreesConfig")
        .ClosedFrom<BalanceSettingsDefinition>()
        .Field(HT_MEMBER(TreesConfig, Apple_Seed_BasePrice))
        .Field(HT_MEMBER(TreesConfig, Apple_Seed_PriceCoef))
        .Field(HT_MEMBER(TreesConfig, Apple_Fruit_Price))
        .Field(HT_MEMBER(TreesConfig, Apple_RipeningTimePerFruit))
        .Field(HT_MEMBER(TreesConfig, Lemon_Seed_BasePrice))
        .Field(HT_MEMBER(TreesConfig, Lemon_Seed_PriceCoef))
        .Field(HT_MEMBER(TreesConfig, Lemon_Fruit_Price))
        .Field(HT_MEMBER(TreesConfig, Lemon_RipeningTimePerFruit))
        .Field(HT_MEMBER(TreesConfig, Cherry_Seed_BasePrice))
        .Field(HT_MEMBER(TreesConfig, Cherry_Seed_PriceCoef))
        .Field(HT_MEMBER(TreesConfig, Cherry_Fruit_Price))
        .Field(HT_MEMBER(TreesConfig, Cherry_RipeningTimePerFruit))
        .Field(HT_MEMBER(TreesConfig, MaxFruits))
        .Field(HT_MEMBER(TreesConfig, Upgrade_Time))
        .Field(HT_MEMBER(TreesConfig, Upgrade_BasePrice))
        .Field(HT_MEMBER(TreesConfig, Upgrade_PriceCoef));
    // The class derives from BalanceSettings<PomvaleGeneralConfig>, a template closed over the
    // class itself. The registration therefore names the plain BalanceSettingsBase as the base and
    // adds the generic definition through ClosedFrom, as the other balance configs do. With the
    // default minHapticInterval of 0.25 seconds, depots vibrate at most four times a second.
    registry.Class<PomvaleGeneralConfig, BalanceSettingsBase>("Pomvale.PomvaleGeneralConfig")
        .ClosedFrom<BalanceSettingsDefinition>()
        .Field(HT_MEMBER(PomvaleGeneralConfig, CameraIndex))
        .Field(HT_MEMBER(PomvaleGeneralConfig, minHapticInterval));
    registry.Class<WellConfig, BalanceSettingsBase>("Pomvale.WellConfig")
        .ClosedFrom<BalanceSettingsDefinition>()
        .Field(HT_MEMBER(WellConfig, WaterLevel_DownPerVolume))
        .Field(HT_MEMBER(WellConfig, WaterLevel_UpPerSecond));
    registry.Class<ScalesConfig, BalanceSettingsBase>("Pomvale.ScalesConfig")
        .ClosedFrom<BalanceSettingsDefinition>()
        .Field(HT_MEMBER(ScalesConfig, Scales_x2_Multiplier))
        .Field(HT_MEMBER(ScalesConfig, Scales_x2_Threshold_Percents));
    registry.Class<PomvaleMoneyConfig, BalanceSettingsBase>("Pomvale.PomvaleMoneyConfig")
        .ClosedFrom<BalanceSettingsDefinition>()
        .Field(HT_MEMBER(PomvaleMoneyConfig, levelWinMoneyBase))
        .Field(HT_MEMBER(PomvaleMoneyConfig, levelWinMoneyCoef));
    registry.Class<PomvaleMoneySkinConfig, BalanceSettingsBase>("Pomvale.PomvaleMoneySkinConfig")
        .ClosedFrom<BalanceSettingsDefinition>()
        .Field(HT_MEMBER(PomvaleMoneySkinConfig, priceBase))
        .Field(HT_MEMBER(PomvaleMoneySkinConfig, priceMul));
    // This is the last of eight balance configs. PomvaleRoot's WarnAboutMissingConfigs checks the
    // same eight by hand, so a config added here needs a line there to be reported when the scene
    // lacks it.
    registry.Class<PomvaleProgressSkinConfig, BalanceSettingsBase>("Pomvale.PomvaleProgressSkinConfig")
        .ClosedFrom<BalanceSettingsDefinition>()
        .Field(HT_MEMBER(PomvaleProgressSkinConfig, percentsPerLevelMin))
        .Field(HT_MEMBER(PomvaleProgressSkinConfig, percentsPerLevelMax));
    // The name has no Pomvale prefix because the class is in the global namespace and its asset is
    // looked up by that name. SettingsScriptableBase serves as both the base and the generic
    // definition. In a layer mask each bit selects one layer: 256 has only bit 8 set and selects
    // layer 8, while the default 0 selects none.
    registry.Class<GameSettings, SettingsScriptableBase>("GameSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field(HT_MEMBER(GameSettings, depotMask));

    // This call has to stay inside the function, while the group scope is still alive. Its types
    // follow everything above in registration order.
    RegisterGameSceneTypes(registry);
}

}  // namespace Pomvale
