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
#include "game/GameSettings.h"
#include "game/PomvaleBindings.h"
#include "game/SceneComponents.h"
#include "game/analytics/PomvaleRateUsWindow.h"
#include "game/beds/DrynessIndicator.h"
#include "game/beds/PlantSlot.h"
#include "game/beds/PlantSlotsView.h"
#include "game/levels/PomvaleLevelsView.h"
#include "game/levels/PomvaleSkinViews.h"
#include "game/plants/BasePlant.h"
#include "game/plants/IPlant.h"
#include "game/plants/PlantsManager.h"
#include "game/plants/TreePlant.h"
#include "game/player/CharacterMover.h"
#include "game/player/CharacterView.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/SimpleCharacterMover.h"
#include "game/player/WellMover.h"
#include "game/store/Inventory.h"
#include "game/store/InventoryItemUI.h"
#include "game/store/InventoryView.h"
#include "game/store/ItemsManager.h"
#include "game/store/SeedStore.h"
#include "game/tutorial/PomvaleTutorialChapter.h"
#include "game/tutorial/TutorialArrow.h"
#include "game/tutorial/TutorialChapter_CollectFruits.h"
#include "game/tutorial/TutorialChapter_DigSeed.h"
#include "game/tutorial/TutorialChapter_GoPlant1.h"
#include "game/tutorial/TutorialChapter_GoWell1.h"
#include "game/tutorial/TutorialChapter_ScaleFruits.h"
#include "game/tutorial/TutorialChapter_VisitSeedStore.h"
#include "game/tutorial/TutorialView.h"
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
#include "game/player/Area.h"
#include "game/player/PlayerCharacterController.h"
#include "game/player/PlayerCharacterData.h"
#include "game/player/PlayerConfig.h"
#include "game/player/SimpleController.h"
#include "game/plants/PlantData.h"
#include "game/plants/PlantsController.h"
#include "game/plants/TreesConfig.h"
#include "game/store/SeedStoreController.h"
#include "game/store/SeedStoreData.h"
#include "kit/input/IControllable.h"
#include "kit/scene/ISkinController.h"
#include "kit/scene/ISkinSettable.h"

namespace Pomvale {

namespace {
void RegisterGameSceneTypes(Engine::TypeRegistry& registry);
}  // namespace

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
        .Field("_", &PlayerCharacterData::_);
    RegisterComponentType<HasCan>(registry, "Pomvale.HasCan").Field("_", &HasCan::_);
    RegisterComponentType<HasBasket>(registry, "Pomvale.HasBasket").Field("_", &HasBasket::_);
    RegisterComponentType<UnpaidIncome>(registry, "Pomvale.UnpaidIncome").Field("money", &UnpaidIncome::money);
    RegisterComponentType<InventoryStock>(registry, "Pomvale.InventoryStock")
        .Field("count", &InventoryStock::count);
    RegisterComponentType<AppleSeedStock>(registry, "Pomvale.AppleSeedStock")
        .Field("active", &AppleSeedStock::active);
    RegisterComponentType<LemonSeedStock>(registry, "Pomvale.LemonSeedStock")
        .Field("active", &LemonSeedStock::active);
    RegisterComponentType<CherrySeedStock>(registry, "Pomvale.CherrySeedStock")
        .Field("active", &CherrySeedStock::active);
    RegisterComponentType<SeedStoreStock>(registry, "Pomvale.SeedStoreStock")
        .Field("_", &SeedStoreStock::_);
    RegisterComponentType<PlantData>(registry, "Pomvale.PlantData")
        .Field("id", &PlantData::id)
        .Field("slotId", &PlantData::slotId)
        .Field("type", &PlantData::type)
        .Field("level", &PlantData::level)
        .Field("growProgress", &PlantData::growProgress);
    RegisterComponentType<Plants>(registry, "Pomvale.Plants").Field("count", &Plants::count);
    RegisterComponentType<TutorialPlant>(registry, "Pomvale.TutorialPlant").Field("_", &TutorialPlant::_);
    RegisterComponentType<PlantSlots>(registry, "Pomvale.PlantSlots").Field("count", &PlantSlots::count);
    RegisterComponentType<PlantSlotData>(registry, "Pomvale.PlantSlotData")
        .Field("id", &PlantSlotData::id)
        .Field("phase", &PlantSlotData::phase)
        .Field("plantId", &PlantSlotData::plantId)
        .Field("waterAmount", &PlantSlotData::waterAmount);
    RegisterComponentType<SimpleDepotData>(registry, "Pomvale.SimpleDepotData")
        .Field("type", &SimpleDepotData::type)
        .Field("Amount", &SimpleDepotData::Amount)
        .Field("Capacity", &SimpleDepotData::Capacity);
    RegisterComponentType<WellData>(registry, "Pomvale.WellData").Field("lastRaiseTime", &WellData::lastRaiseTime);
    RegisterComponentType<RateUsData>(registry, "Pomvale.RateUsData")
        .Field("showTimes", &RateUsData::showTimes)
        .Field("lastShownTime", &RateUsData::lastShownTime);
    // Saved buffer elements; they come before the framework's in the save schema.
    Engine::RegisterBufferElementType<BasketFruit>(registry, "Pomvale.BasketFruit").Field("type", &BasketFruit::type);

    // Enumerations; the saved ones in the save schema's order, after the kit's resource kinds.
    registry.Enum<PlantType>("Pomvale.PlantType",
                             {{"Default", PlantType::Default},
                              {"AppleTree", PlantType::AppleTree},
                              {"LemonTree", PlantType::LemonTree},
                              {"CherryTree", PlantType::CherryTree}});
    registry.Enum<PlantSlotPhase>("Pomvale.PlantSlotPhase",
                                  {{"Empty", PlantSlotPhase::Empty},
                                   {"Inactive", PlantSlotPhase::Inactive},
                                   {"Active", PlantSlotPhase::Active},
                                   {"PlantGrown", PlantSlotPhase::PlantGrown}});
    registry.Enum<Area>("Pomvale.Area", {{"None", Area::None}, {"Garden", Area::Garden}, {"Well", Area::Well}});
    registry.Enum<InventoryItemType>("Pomvale.InventoryItemType",
                                     {{"Default", InventoryItemType::Default},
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
    registry.Class<SimpleController<>, ECSGame::Controller>("Pomvale.SimpleController");
    registry.Class<SimpleController<PlayerCharacterData>, SimpleController<>>("Pomvale.SimpleController`1")
        .GenericDefinition();
    registry.Class<PlantsController, ECSGame::Upgradable::CountUpgradableController>("Pomvale.PlantsController");
    registry.Class<PlantSlotsController, ECSGame::Upgradable::CountUpgradableController>(
                                                                                        "Pomvale.PlantSlotsController");
    registry.Class<SimpleDepotsController, ECSGame::Controller>("Pomvale.SimpleDepotsController");
    registry.Class<WellController, ECSGame::Controller>("Pomvale.WellController");
    registry.Class<PomvaleLevelsController, ECSGame::LevelBasedController>("Pomvale.PomvaleLevelsController");
    registry.Class<PomvaleRateApp, ECSGame::Controller>("Pomvale.PomvaleRateApp");
    registry.Class<PomvaleMoneySkinController, ECSGame::MoneySkinController>("Pomvale.PomvaleMoneySkinController")
        .Implements<HcUtils::ISkinController>();
    registry.Class<PomvaleProgressSkinController, ECSGame::ProgressSkinController>(
                                                                                   "Pomvale.PomvaleProgressSkinController");
    registry.Class<PomvaleMoneyController, ECSGame::Player::Money::PlayerMoneyController>(
                                                                                          "Pomvale.PomvaleMoneyController");
    registry.Class<PomvaleGameTime, ECSGame::GameTimeController>("Pomvale.PomvaleGameTime");

    // The root and the window registry.
    registry.Class<PomvaleRoot, ECSGame::GameRoot<>>("Pomvale.PomvaleRoot")
        .Field("levels", &PomvaleRoot::levels)
        .Field("money", &PomvaleRoot::money)
        .Field("moneySkin", &PomvaleRoot::moneySkin)
        .Field("progressSkin", &PomvaleRoot::progressSkin)
        .Field("character", &PomvaleRoot::character)
        .Field("slots", &PomvaleRoot::slots)
        .Field("plants", &PomvaleRoot::plants)
        .Field("well", &PomvaleRoot::well)
        .Field("simpleDepots", &PomvaleRoot::simpleDepots);
    registry.Class<PomvaleWindows, HalvernTools::Windows>("Pomvale.PomvaleWindows");

    // The well and the can, the basket, the scales and the coins.
    registry.Class<WellDepot, HcUtils::SimpleDepot>("Pomvale.WellDepot")
        .Field("sourceTransform", &WellDepot::sourceTransform)
        .Field("raiseDelta", &WellDepot::raiseDelta)
        .Field("lastAmount", &WellDepot::lastAmount);
    registry.Class<Well, Engine::Component>("Pomvale.Well")
        .Field("entranceTransform", &Well::entranceTransform)
        .Field("middleTransform", &Well::middleTransform)
        .Field("exitTransform", &Well::exitTransform)
        .Field("bottomTransform", &Well::bottomTransform);
    registry.Class<WaterCanDepot, HcUtils::SimpleDepot>("Pomvale.WaterCanDepot")
        .Field("waterRenderers", &WaterCanDepot::waterRenderers)
        .Field("dropTarget", &WaterCanDepot::dropTarget);
    registry.Class<BasketDepot, HcUtils::StackDepot>("Pomvale.BasketDepot")
        .Field("originTr", &BasketDepot::originTr)
        .Field("depotDimensions", &BasketDepot::depotDimensions)
        .Field("_fruitDiameter", &BasketDepot::_fruitDiameter)
        .Field("_countPerRow", &BasketDepot::_countPerRow)
        .Field("rowsPerLayer", &BasketDepot::rowsPerLayer);
    registry.Class<ScalesDepot, HcUtils::SimpleDepot>("Pomvale.ScalesDepot")
        .Field("_targetTr", &ScalesDepot::_targetTr);
    registry.Class<Scales, Engine::Component>("Pomvale.Scales")
        .Field("depot", &Scales::depot)
        .Field("cage", &Scales::cage)
        .Field("arrow", &Scales::arrow)
        .Field("_cageMaxDistance", &Scales::_cageMaxDistance)
        .Field("_angleRange", &Scales::_angleRange);
    registry.Class<ScalesIncome, HcUtils::CoinsDepot>("Pomvale.ScalesIncome")
        .Field("scalesDepot", &ScalesIncome::scalesDepot)
        .Field("text", &ScalesIncome::text)
        .Field("x2Text", &ScalesIncome::x2Text)
        .Field("x2Particles", &ScalesIncome::x2Particles);
    registry.Class<CoinsTarget, Engine::Component>("Pomvale.CoinsTarget")
        .Field("depotBehaviour", &CoinsTarget::depotBehaviour);
    registry.Class<CoinsTargetDepot, HcUtils::CoinsDepot>("Pomvale.CoinsTargetDepot");
    registry.Class<SorterDepot, HcUtils::SimpleDepot>("Pomvale.SorterDepot")
        .Field("targetDepots", &SorterDepot::targetDepots);

    // Balance configs and the settings asset, fields in declaration order.
    registry.Class<PlayerConfig, BalanceSettingsBase>("Pomvale.PlayerConfig")
        .ClosedFrom<BalanceSettingsDefinition>()
        .Field("BottleVolume", &PlayerConfig::BottleVolume)
        .Field("FruitsBasketVolume", &PlayerConfig::FruitsBasketVolume)
        .Field("ScanningInterval", &PlayerConfig::ScanningInterval)
        .Field("ScanningRadius", &PlayerConfig::ScanningRadius)
        .Field("MoveSpeed", &PlayerConfig::MoveSpeed)
        .Field("ClimbSpeed", &PlayerConfig::ClimbSpeed);
    registry.Class<TreesConfig, BalanceSettingsBase>("Pomvale.TreesConfig")
        .ClosedFrom<BalanceSettingsDefinition>()
        .Field("Apple_Seed_BasePrice", &TreesConfig::Apple_Seed_BasePrice)
        .Field("Apple_Seed_PriceCoef", &TreesConfig::Apple_Seed_PriceCoef)
        .Field("Apple_Fruit_Price", &TreesConfig::Apple_Fruit_Price)
        .Field("Apple_RipeningTimePerFruit", &TreesConfig::Apple_RipeningTimePerFruit)
        .Field("Lemon_Seed_BasePrice", &TreesConfig::Lemon_Seed_BasePrice)
        .Field("Lemon_Seed_PriceCoef", &TreesConfig::Lemon_Seed_PriceCoef)
        .Field("Lemon_Fruit_Price", &TreesConfig::Lemon_Fruit_Price)
        .Field("Lemon_RipeningTimePerFruit", &TreesConfig::Lemon_RipeningTimePerFruit)
        .Field("Cherry_Seed_BasePrice", &TreesConfig::Cherry_Seed_BasePrice)
        .Field("Cherry_Seed_PriceCoef", &TreesConfig::Cherry_Seed_PriceCoef)
        .Field("Cherry_Fruit_Price", &TreesConfig::Cherry_Fruit_Price)
        .Field("Cherry_RipeningTimePerFruit", &TreesConfig::Cherry_RipeningTimePerFruit)
        .Field("MaxFruits", &TreesConfig::MaxFruits)
        .Field("Upgrade_Time", &TreesConfig::Upgrade_Time)
        .Field("Upgrade_BasePrice", &TreesConfig::Upgrade_BasePrice)
        .Field("Upgrade_PriceCoef", &TreesConfig::Upgrade_PriceCoef);
    registry.Class<PomvaleGeneralConfig, BalanceSettingsBase>("Pomvale.PomvaleGeneralConfig")
        .ClosedFrom<BalanceSettingsDefinition>()
        .Field("CameraIndex", &PomvaleGeneralConfig::CameraIndex)
        .Field("minHapticInterval", &PomvaleGeneralConfig::minHapticInterval);
    registry.Class<WellConfig, BalanceSettingsBase>("Pomvale.WellConfig")
        .ClosedFrom<BalanceSettingsDefinition>()
        .Field("WaterLevel_DownPerVolume", &WellConfig::WaterLevel_DownPerVolume)
        .Field("WaterLevel_UpPerSecond", &WellConfig::WaterLevel_UpPerSecond);
    registry.Class<ScalesConfig, BalanceSettingsBase>("Pomvale.ScalesConfig")
        .ClosedFrom<BalanceSettingsDefinition>()
        .Field("Scales_x2_Multiplier", &ScalesConfig::Scales_x2_Multiplier)
        .Field("Scales_x2_Threshold_Percents", &ScalesConfig::Scales_x2_Threshold_Percents);
    registry.Class<PomvaleMoneyConfig, BalanceSettingsBase>("Pomvale.PomvaleMoneyConfig")
        .ClosedFrom<BalanceSettingsDefinition>()
        .Field("levelWinMoneyBase", &PomvaleMoneyConfig::levelWinMoneyBase)
        .Field("levelWinMoneyCoef", &PomvaleMoneyConfig::levelWinMoneyCoef);
    registry.Class<PomvaleMoneySkinConfig, BalanceSettingsBase>("Pomvale.PomvaleMoneySkinConfig")
        .ClosedFrom<BalanceSettingsDefinition>()
        .Field("priceBase", &PomvaleMoneySkinConfig::priceBase)
        .Field("priceMul", &PomvaleMoneySkinConfig::priceMul);
    registry.Class<PomvaleProgressSkinConfig, BalanceSettingsBase>("Pomvale.PomvaleProgressSkinConfig")
        .ClosedFrom<BalanceSettingsDefinition>()
        .Field("percentsPerLevelMin", &PomvaleProgressSkinConfig::percentsPerLevelMin)
        .Field("percentsPerLevelMax", &PomvaleProgressSkinConfig::percentsPerLevelMax);
    registry.Class<GameSettings, SettingsScriptableBase>("GameSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field("depotMask", &GameSettings::depotMask);

    RegisterGameSceneTypes(registry);
}

namespace {

// The game's scene components: bindings, beds, plants, the store, skin views, the rate-us window.
void RegisterGameSceneTypes(Engine::TypeRegistry& registry) {
    using Engine::Component;
    namespace ECSGame = HalvernTools::ECSGame;

    // Bindings of framework and kit classes, and the small scene components.
    registry.Class<PomvaleCoreGameView, ECSGame::CoreGameView>("Pomvale.PomvaleCoreGameView");
    registry.Class<PomvaleMainMenuWindow, ECSGame::MainMenuWindow>("Pomvale.PomvaleMainMenuWindow");
    registry.Class<PomvaleWinLevelWindow, ECSGame::WinLevelWindow>("Pomvale.PomvaleWinLevelWindow");
    registry.Class<PomvaleLoseLevelWindow, ECSGame::LoseLevelWindow>("Pomvale.PomvaleLoseLevelWindow");
    registry.Class<PomvaleGDPRWindow, HalvernTools::GDPRWindow>("Pomvale.PomvaleGDPRWindow");
    registry.Class<PomvaleWatchAdButtonView, HalvernTools::Ads::WatchAdButtonView>("Pomvale.PomvaleWatchAdButtonView");
    registry.Class<PomvaleMoneyView, ECSGame::Player::Money::PlayerMoneyView>("Pomvale.PomvaleMoneyView");
    registry.Class<PomvaleLevelView, ECSGame::LevelView>("Pomvale.PomvaleLevelView");
    registry.Class<PomvaleAdsManager, Component>("Pomvale.PomvaleAdsManager");
    registry.Class<PomvaleBillboard, HcUtils::BillboardCameraAligned>("Pomvale.PomvaleBillboard");
    registry.Class<PomvaleCharacterSkinSetter, HcUtils::CharacterSkinSetter>("Pomvale.PomvaleCharacterSkinSetter");
    registry.Class<Loader, Component>("Pomvale.Loader");
    registry.Class<GameManager, Component>("Pomvale.GameManager");
    registry.Class<UICamera, Component>("Pomvale.UICamera");
    registry.Class<PointerDownTransfer, Component>("Pomvale.PointerDownTransfer")
        .Field("playButton", &PointerDownTransfer::playButton);
    registry.Class<TransformRotator, Component>("Pomvale.TransformRotator")
        .Field("target", &TransformRotator::target)
        .Field("rotation", &TransformRotator::rotation);

    // The player character, its movers and its view.
    registry.Class<PlayerCharacter, Component>("Pomvale.PlayerCharacter")
        .Implements<HcUtils::IControllable>()
        .Field("canDepot", &PlayerCharacter::canDepot)
        .Field("basketDepot", &PlayerCharacter::basketDepot)
        .Field("view", &PlayerCharacter::view);
    registry.Class<CharacterMover, Component>("Pomvale.CharacterMover").Field("_speed", &CharacterMover::_speed);
    registry.Class<SimpleCharacterMover, CharacterMover>("Pomvale.SimpleCharacterMover")
        .Field("rotationSpeed", &SimpleCharacterMover::rotationSpeed)
        .Field("acceleration", &SimpleCharacterMover::acceleration)
        .Field("speedMultiplier", &SimpleCharacterMover::speedMultiplier);
    registry.Class<WellMover, CharacterMover>("Pomvale.WellMover");
    registry.Class<CharacterView, Component>("Pomvale.CharacterView")
        .Implements<HcUtils::ISkinSettable>()
        .Field("animator", &CharacterView::animator)
        .Field("skins", &CharacterView::skins);

    // Beds.
    registry.Class<PlantSlotsView, Component>("Pomvale.PlantSlotsView")
        .Field("slotTemplate", &PlantSlotsView::slotTemplate)
        .Field("slots", &PlantSlotsView::slots)
        .Field("xAmplitude", &PlantSlotsView::xAmplitude)
        .Field("zDelta", &PlantSlotsView::zDelta);
    registry.Class<PlantSlot, Component>("Pomvale.PlantSlot")
        .Implements<HcUtils::IValidatable>()
        .Field("phaseTiles", &PlantSlot::phaseTiles)
        .Field("waterDepot", &PlantSlot::waterDepot)
        .Field("drynessIndicator", &PlantSlot::drynessIndicator)
        .Field("digTarget", &PlantSlot::digTarget)
        .Field("waterDepotCollider", &PlantSlot::waterDepotCollider);
    registry.Class<DrynessIndicator, Component>("Pomvale.DrynessIndicator")
        .Field("animator", &DrynessIndicator::animator)
        .Field("Value", &DrynessIndicator::Value);
    registry.Class<Fence, Component>("Pomvale.Fence").Field("plantSlots", &Fence::plantSlots);
    registry.Class<FenceReach, Component>("Pomvale.FenceReach")
        .Field("fence", &FenceReach::fence)
        .Field("beyond", &FenceReach::beyond);

    // Plants.
    registry.Interface<IPlant>("Pomvale.IPlant");
    registry.Struct<PlantInfo>("Pomvale.PlantInfo")
        .Field("type", &PlantInfo::type)
        .Field("Template", &PlantInfo::Template);
    registry.Class<PlantsManager, Component>("Pomvale.PlantsManager")
        .Field("plantInfos", &PlantsManager::plantInfos);
    registry.Class<BasePlant, Component>("Pomvale.BasePlant")
        .Implements<IPlant>()
        .Implements<HcUtils::IValidatable>()
        .Field("growLevels", &BasePlant::growLevels)
        .Field("depotBehaviour", &BasePlant::depotBehaviour)
        .Field("levelupParticles", &BasePlant::levelupParticles);
    registry.Class<TreePlant, BasePlant>("Pomvale.TreePlant");
    registry.Class<FruitGizmos, Component>("Pomvale.FruitGizmos").Field("show", &FruitGizmos::show);

    // The seed store and the inventory.
    registry.Struct<InventoryItemInfo>("Pomvale.InventoryItemInfo")
        .Field("type", &InventoryItemInfo::type)
        .Field("icon", &InventoryItemInfo::icon)
        .Field("description", &InventoryItemInfo::description);
    registry.Class<ItemsManager, Component>("Pomvale.ItemsManager").Field("items", &ItemsManager::items);
    registry.Class<Inventory, Component>("Pomvale.Inventory");
    registry.Class<InventoryItemUI, Component>("Pomvale.InventoryItemUI")
        .Field("image", &InventoryItemUI::image)
        .Field("text", &InventoryItemUI::text)
        .Field("button", &InventoryItemUI::button);
    registry.Class<SeedStoreItemUI, InventoryItemUI>("Pomvale.SeedStoreItemUI")
        .Field("priceTxt", &SeedStoreItemUI::priceTxt)
        .Field("fruitImg", &SeedStoreItemUI::fruitImg);
    registry.Class<SeedPlantItemView, InventoryItemUI>("Pomvale.SeedPlantItemView")
        .Field("fruitImg", &SeedPlantItemView::fruitImg);
    registry.Class<InventoryView, Component>("Pomvale.InventoryView")
        .Field("inventory", &InventoryView::inventory)
        .Field("scaleParent", &InventoryView::scaleParent)
        .Field("template", &InventoryView::template_)
        .Field("itemsParent", &InventoryView::itemsParent);
    registry.Class<SeedStore, Component>("Pomvale.SeedStore")
        .Field("inventory", &SeedStore::inventory)
        .Field("inventoryView", &SeedStore::inventoryView)
        .Field("sellerAnim", &SeedStore::sellerAnim);

    // The tutorial chapters, the arrows' view and the arrow.
    registry.Class<PomvaleTutorialChapter, ECSGame::Tutorial::TutorialChapter>("Pomvale.PomvaleTutorialChapter")
        .Field("previousChapter", &PomvaleTutorialChapter::previousChapter)
        .Field("arrowIndex", &PomvaleTutorialChapter::arrowIndex);
    registry.Class<TutorialChapter_VisitSeedStore, PomvaleTutorialChapter>("Pomvale.TutorialChapter_VisitSeedStore");
    registry.Class<TutorialChapter_DigSeed, PomvaleTutorialChapter>("Pomvale.TutorialChapter_DigSeed");
    registry.Class<TutorialChapter_GoWell1, PomvaleTutorialChapter>("Pomvale.TutorialChapter_GoWell1");
    registry.Class<TutorialChapter_GoPlant1, PomvaleTutorialChapter>("Pomvale.TutorialChapter_GoPlant1");
    registry.Class<TutorialChapter_CollectFruits, PomvaleTutorialChapter>("Pomvale.TutorialChapter_CollectFruits");
    registry.Class<TutorialChapter_ScaleFruits, PomvaleTutorialChapter>("Pomvale.TutorialChapter_ScaleFruits");
    registry.Class<TutorialView, Component>("Pomvale.TutorialView").Field("arrows", &TutorialView::arrows);
    registry.Class<TutorialArrow, Component>("Pomvale.TutorialArrow")
        .Field("animParent", &TutorialArrow::animParent)
        .Field("_duration", &TutorialArrow::_duration)
        .Field("screenThreshold", &TutorialArrow::screenThreshold)
        .Field("_lerpSpeed", &TutorialArrow::_lerpSpeed);

    // Levels and skins.
    ECSGame::RegisterLevelsView<PomvaleLevelsView>(registry, "Pomvale.PomvaleLevelsView");
    registry.Class<PomvaleSelectorView, Component>("Pomvale.PomvaleSelectorView");
    registry.Class<PomvaleSkinView, Component>("Pomvale.PomvaleSkinView")
        .Field("skins", &PomvaleSkinView::skins);

    // The rate-us window.
    registry.Class<RateStar, Component>("Pomvale.RateStar").Field("ActiveStar", &RateStar::ActiveStar);
    registry.Class<PomvaleRateUsWindow, HalvernTools::Window>("Pomvale.PomvaleRateUsWindow")
        .Field("stars", &PomvaleRateUsWindow::stars)
        .Field("rateButton", &PomvaleRateUsWindow::rateButton)
        .Field("closeButton", &PomvaleRateUsWindow::closeButton)
        .Field("hintText", &PomvaleRateUsWindow::hintText);
}

}  // namespace

}  // namespace Pomvale
