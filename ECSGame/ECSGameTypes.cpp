#include "ECSGame/ECSGameTypes.h"

#include "ECSGame/DurableProcessSystem.h"
#include "ECSGame/ECS_SAVE_MIGRATION/SaveMigrationTypes.h"
#include "ECSGame/EntityView.h"
#include "ECSGame/GameRoot.h"
#include "ECSGame/GameTime.h"
#include "ECSGame/GameTimeController.h"
#include "ECSGame/IdsController.h"
#include "ECSGame/PlayerController.h"
#include "ECSGame/StringChar.h"
#include "ECSGame/levels/Level.h"
#include "ECSGame/levels/LevelsTypes.h"
#include "ECSGame/levels/WinnableLocationsController.h"
#include "ECSGame/locations/LocationsController.h"
#include "ECSGame/locations/LocationsTypes.h"
#include "ECSGame/money/MoneyTypes.h"
#include "ECSGame/money/PlayerMoneyController.h"
#include "ECSGame/upgradable/UpgradableController.h"
#include "ECSGame/upgradable/UpgradableTypes.h"
#include "ECSGame/skins/MoneySkinController.h"
#include "ECSGame/skins/ProgressSkinController.h"
#include "ECSGame/skins/SkinsTypes.h"
#include "ECSGame/tutorial/TutorialController.h"
#include "ECSGame/tutorial/TutorialData.h"
#include "ECSGame/tutorial/TutorialTypes.h"
#include "engine/core/Component.h"
#include "engine/entities/EntityTypes.h"
#include "engine/reflect/Registration.h"

namespace HalvernTools::ECSGame {

void RegisterECSGameTypes(Engine::TypeRegistry& registry) {
    // This folder's code module.
    const Engine::TypeRegistry::GroupScope group(registry, "HalvernTools.ECSGame");
    using Engine::RegisterBufferElementType;
    using Engine::RegisterComponentType;

    // The game root.
    registry.Enum<GameRunningType>("GameRunningType", "HalvernTools.ECSGame.GameRunningType",
                                   {{"Auto", GameRunningType::Auto}, {"Manual", GameRunningType::Manual}});
    registry.Class<GameRoot<>, HVNGameRoot>("GameRoot", "HalvernTools.ECSGame.GameRoot")
        .Field("loadOnAwakeInDebug", &GameRoot<>::loadOnAwakeInDebug)
        .Field("saveOnPauseOrExitInDebug", &GameRoot<>::saveOnPauseOrExitInDebug)
        .Field("runningType", &GameRoot<>::runningType);

    // Controllers and view controllers.
    registry.Interface<IOnSceneLoaded>("IOnSceneLoaded", "HalvernTools.ECSGame.IOnSceneLoaded");
    registry.Interface<IOfflineTimeReceiver>("IOfflineTimeReceiver", "HalvernTools.ECSGame.IOfflineTimeReceiver");
    registry.Class<Controller>("Controller", "HalvernTools.ECSGame.Controller");
    registry.Class<ViewControllerBase, Engine::Component>("ViewControllerBase", "HalvernTools.ECSGame.ViewControllerBase");
    registry.Interface<IEntityView>("IEntityView", "HalvernTools.ECSGame.IEntityView");
    registry.Interface<IEntityLateUpdateView>("IEntityLateUpdateView", "HalvernTools.ECSGame.IEntityLateUpdateView");
    registry.Class<EntityView, Engine::Component>("EntityView", "HalvernTools.ECSGame.EntityView");

    // Text kept in the store.
    RegisterBufferElementType<StringChar>(registry, "StringChar", "HalvernTools.ECSGame.StringChar")
        .Field("charInt", &StringChar::charInt);
    RegisterBufferElementType<Skin>(registry, "Skin", "HalvernTools.ECSGame.Skin").Field("locked", &Skin::locked);
    RegisterBufferElementType<Tutorial::TutorialChapterData>(registry, "TutorialChapterData",
                                                             "HalvernTools.ECSGame.Tutorial.TutorialChapterData")
        .Field("completedCount", &Tutorial::TutorialChapterData::completedCount)
        .Field("lastCompletedStep", &Tutorial::TutorialChapterData::lastCompletedStep);

    // Game time and offline time.
    registry.Enum<OfflineType>("OfflineType", "HalvernTools.ECSGame.OfflineType",
                               {{"AppOutOfFocus", OfflineType::AppOutOfFocus},
                                {"AppClosed", OfflineType::AppClosed},
                                {"FirstLaunch", OfflineType::FirstLaunch}});
    registry.Class<DebugSettings, SettingsScriptableBase>("DebugSettings", "HalvernTools.ECSGame.DebugSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field("_timeSpeed", &DebugSettings::_timeSpeed);

    // Saved components, in the save schema's order. Framework modules registered later in this
    // list keep their components between GameTimeData and IsPlayer (levels, skins, upgradables,
    // tutorial), and after IsPlayer (money, locations).
    RegisterComponentType<DurableProcess>(registry, "DurableProcess", "HalvernTools.ECSGame.DurableProcess")
        .Field("elapsed", &DurableProcess::elapsed)
        .Field("duration", &DurableProcess::duration)
        .Field("paused", &DurableProcess::paused)
        .Field("_speedMinus1", &DurableProcess::_speedMinus1)
        .Field("ticksOffline", &DurableProcess::ticksOffline);
    RegisterComponentType<Id>(registry, "Id", "HalvernTools.ECSGame.Id").Field("id", &Id::id);
    RegisterComponentType<Ids>(registry, "Ids", "HalvernTools.ECSGame.Ids").Field("maxUsedId", &Ids::maxUsedId);
    RegisterComponentType<GameTimeData>(registry, "GameTimeData", "HalvernTools.ECSGame.GameTimeData")
        .Field("lastOnlineTimestamp", &GameTimeData::lastOnlineTimestamp)
        .Field("totalOnlineTime", &GameTimeData::totalOnlineTime)
        .Field("totalOfflineTime", &GameTimeData::totalOfflineTime);
    // Levels.
    registry.Enum<Level::State>("State", "HalvernTools.ECSGame.Level+State",
                                {{"inMenu", Level::State::inMenu},
                                 {"playing", Level::State::playing},
                                 {"win", Level::State::win},
                                 {"lose", Level::State::lose}});
    RegisterComponentType<Level>(registry, "Level", "HalvernTools.ECSGame.Level")
        .Field("state", &Level::state)
        .Field("levelsPlayed", &Level::levelsPlayed);
    // Skins.
    RegisterComponentType<MoneySkin>(registry, "MoneySkin", "HalvernTools.ECSGame.MoneySkin")
        .Field("_", &MoneySkin::_);
    RegisterComponentType<ProgressSkin>(registry, "ProgressSkin", "HalvernTools.ECSGame.ProgressSkin")
        .Field("percentsProgress", &ProgressSkin::percentsProgress)
        .Field("skinIndToUnlock", &ProgressSkin::skinIndToUnlock);
    RegisterComponentType<SkinsData>(registry, "SkinsData", "HalvernTools.ECSGame.SkinsData")
        .Field("activeSkinInd", &SkinsData::activeSkinInd);
    // Upgradables.
    RegisterComponentType<Upgradable::Locked>(registry, "Locked", "HalvernTools.ECSGame.Upgradable.Locked")
        .Field("ignored", &Upgradable::Locked::ignored);
    RegisterComponentType<Upgradable::CountUpgradable>(registry, "CountUpgradable",
                                                       "HalvernTools.ECSGame.Upgradable.CountUpgradable")
        .Field("count", &Upgradable::CountUpgradable::count);
    RegisterComponentType<Upgradable::QualityUpgradable>(registry, "QualityUpgradable",
                                                         "HalvernTools.ECSGame.Upgradable.QualityUpgradable")
        .Field("quality", &Upgradable::QualityUpgradable::quality)
        .Field("level", &Upgradable::QualityUpgradable::level);
    // Tutorial.
    RegisterComponentType<Tutorial::TutorialData>(registry, "TutorialData",
                                                  "HalvernTools.ECSGame.Tutorial.TutorialData")
        .Field("ignored", &Tutorial::TutorialData::ignored);
    RegisterComponentType<Player::IsPlayer>(registry, "IsPlayer", "HalvernTools.ECSGame.Player.IsPlayer")
        .Field("ignored", &Player::IsPlayer::ignored);
    // Money.
    {
        namespace Money = Player::Money;
        registry.Enum<Money::CurrencyType>("CurrencyType", "HalvernTools.ECSGame.Player.Money.CurrencyType",
                                           {{"Soft", Money::CurrencyType::Soft}, {"Hard", Money::CurrencyType::Hard}});
        registry.Enum<Money::MoneySoaking::State>(
            "State", "HalvernTools.ECSGame.Player.Money.MoneySoaking+State",
            {{"Explosion", Money::MoneySoaking::State::Explosion},
             {"FirstAddingDelay", Money::MoneySoaking::State::FirstAddingDelay},
             {"AddingMoney", Money::MoneySoaking::State::AddingMoney}});
        RegisterComponentType<Money::IncomeMultiplier>(registry, "IncomeMultiplier",
                                                       "HalvernTools.ECSGame.Player.Money.IncomeMultiplier")
            .Field("multiplier", &Money::IncomeMultiplier::multiplier);
        RegisterComponentType<Money::PlayerMoney>(registry, "PlayerMoney", "HalvernTools.ECSGame.Player.Money.PlayerMoney")
            .Field("amount", &Money::PlayerMoney::amount)
            .Field("income", &Money::PlayerMoney::income)
            .Field("remainingToUpdate", &Money::PlayerMoney::remainingToUpdate);
        RegisterComponentType<Money::MoneySoaking>(registry, "MoneySoaking",
                                                   "HalvernTools.ECSGame.Player.Money.MoneySoaking")
            .Field("state", &Money::MoneySoaking::state)
            .Field("currency", &Money::MoneySoaking::currency)
            .Field("totalIncome", &Money::MoneySoaking::totalIncome)
            .Field("moneyChunksCompleted", &Money::MoneySoaking::moneyChunksCompleted)
            .Field("bonus", &Money::MoneySoaking::bonus);
    }
    // Locations.
    RegisterComponentType<Locations::LocationsData>(registry, "LocationsData",
                                                    "HalvernTools.ECSGame.Locations.LocationsData")
        .Field("currLocationInd", &Locations::LocationsData::currLocationInd);

    // The framework's controllers, in discovery order.
    registry.Class<AbstractDurableProcessSystem<DurableProcess>, Controller>(
                "AbstractDurableProcessSystem`1", "HalvernTools.ECSGame.AbstractDurableProcessSystem`1")
        .GenericDefinition()
        .Implements<IOfflineTimeReceiver>();
    registry.Class<DurableProcessSystem, AbstractDurableProcessSystem<DurableProcess>>(
        "DurableProcessSystem", "HalvernTools.ECSGame.DurableProcessSystem");
    registry.Class<IdsController, Controller>("IdsController", "HalvernTools.ECSGame.IdsController");
    registry.Class<SkinsController, Controller>("SkinsController", "HalvernTools.ECSGame.SkinsController").Abstract();
    registry.Class<MoneySkinController, SkinsController>("MoneySkinController",
                                                         "HalvernTools.ECSGame.MoneySkinController")
        .Abstract();
    registry.Class<ProgressSkinController, SkinsController>("ProgressSkinController",
                                                            "HalvernTools.ECSGame.ProgressSkinController")
        .Abstract();
    registry.Class<Tutorial::TutorialController, Controller>("TutorialController",
                                                             "HalvernTools.ECSGame.Tutorial.TutorialController");
    registry.Class<Player::PlayerController, Controller>("PlayerController",
                                                         "HalvernTools.ECSGame.Player.PlayerController");
    // Abstract: the game derives its money controller from it, which inherits the ordering.
    registry.Class<Player::Money::PlayerMoneyController, Controller>("PlayerMoneyController",
                                                                     "HalvernTools.ECSGame.Player.Money.PlayerMoneyController")
        .Abstract()
        .UpdateAfter<Player::PlayerController>();
    registry.Class<GameTimeController, Controller>("GameTimeController", "HalvernTools.ECSGame.GameTimeController")
        .Implements<IOfflineTimeReceiver>()
        .UpdateAfter<Player::Money::PlayerMoneyController>();

    // The meta-game's abstract controllers, which the game derives from.
    registry.Interface<Locations::ILocationSet>("ILocationSet", "HalvernTools.ECSGame.Locations.ILocationSet");
    registry.Interface<Locations::ILocationChanged>("ILocationChanged", "HalvernTools.ECSGame.Locations.ILocationChanged");
    registry.Interface<Locations::ILocationPlay>("ILocationPlay", "HalvernTools.ECSGame.Locations.ILocationPlay");
    registry.Interface<Locations::ILocationLeave>("ILocationLeave", "HalvernTools.ECSGame.Locations.ILocationLeave");
    registry.Class<Locations::LocationsController, Controller>("LocationsController",
                                                               "HalvernTools.ECSGame.Locations.LocationsController");
    registry.Class<WinnableLocationsController, Locations::LocationsController>(
                "WinnableLocationsController", "HalvernTools.ECSGame.WinnableLocationsController")
        .Implements<Locations::ILocationSet>();
    registry.Class<LevelBasedController, WinnableLocationsController>("LevelBasedController",
                                                                      "HalvernTools.ECSGame.LevelBasedController");
    registry.Class<Upgradable::UpgradableController, Controller>("UpgradableController",
                                                                 "HalvernTools.ECSGame.Upgradable.UpgradableController");
    registry.Class<Upgradable::CountUpgradableController, Upgradable::UpgradableController>(
        "CountUpgradableController", "HalvernTools.ECSGame.Upgradable.CountUpgradableController");
    registry.Class<Upgradable::QualityUpgradableController, Upgradable::UpgradableController>(
        "QualityUpgradableController", "HalvernTools.ECSGame.Upgradable.QualityUpgradableController");
    registry.Class<Upgradable::UnlockController, Controller>("UnlockController",
                                                             "HalvernTools.ECSGame.Upgradable.UnlockController");

    // The meta-game's scene side, when the registry has the toolkit UI.
    Player::Money::RegisterMoneySceneTypes(registry);
    Upgradable::RegisterUpgradableSceneTypes(registry);
    Locations::RegisterLocationsSceneTypes(registry);
    RegisterLevelsSceneTypes(registry);

    // The skins' and the tutorial's scene parts.
    RegisterSkinsSceneTypes(registry);
    Tutorial::RegisterTutorialSceneTypes(registry);

    // The save file's migration settings and what's-new window (no saved types).
    DataMigration::RegisterSaveMigrationTypes(registry);
}

}  // namespace HalvernTools::ECSGame
