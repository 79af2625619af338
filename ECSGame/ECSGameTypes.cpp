/*
 * Fills the type registry with the framework's types in one pass from top to bottom. Each entry
 * pairs a C++ type with a full name written out as text, and chained calls add its fields,
 * interfaces and update order. The root and the shared interfaces come first, then buffer
 * elements, saved components and controllers; at the end the same registry is handed to the
 * modules' scene and migration registrations. A base class registered here stands above the
 * classes derived from it, and an interface above the classes that list it in Implements.
 */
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
#include "ECSGame/skins/MoneySkinController.h"
#include "ECSGame/skins/ProgressSkinController.h"
#include "ECSGame/skins/SkinsTypes.h"
#include "ECSGame/tutorial/TutorialController.h"
#include "ECSGame/tutorial/TutorialData.h"
#include "ECSGame/tutorial/TutorialTypes.h"
#include "ECSGame/upgradable/UpgradableController.h"
#include "ECSGame/upgradable/UpgradableTypes.h"
#include "engine/core/Component.h"
#include "engine/entities/EntityTypes.h"
#include "engine/reflect/Registration.h"

namespace HalvernTools::ECSGame {

// The group object lives until the function returns, so the scene and migration registrations
// called at the end also run while it is open. The full names are literals, not taken from the C++
// types: renaming a class in C++ leaves its registered name as it was.
void RegisterECSGameTypes(Engine::TypeRegistry& registry) {
    // This folder's code module.
    const Engine::TypeRegistry::GroupScope group(registry, "HalvernTools.ECSGame");
    using Engine::RegisterBufferElementType;
    using Engine::RegisterComponentType;

    // The game root.
    registry.Enum<GameRunningType>("HalvernTools.ECSGame.GameRunningType",
                                   {{"Auto", GameRunningType::Auto}, {"Manual", GameRunningType::Manual}});
    // The second template argument is the base class, here HVNGameRoot, as in the other
    // two-argument Class calls below. GameRunningType is registered just before the root that has
    // the runningType field.
    registry.Class<GameRoot<>, HVNGameRoot>("HalvernTools.ECSGame.GameRoot")
        .Field(HT_MEMBER(GameRoot<>, loadOnAwakeInDebug))
        .Field(HT_MEMBER(GameRoot<>, saveOnPauseOrExitInDebug))
        .Field(HT_MEMBER(GameRoot<>, runningType));

    // Controllers and view controllers.
    registry.Interface<IOnSceneLoaded>("HalvernTools.ECSGame.IOnSceneLoaded");
    // Must be known by the time the timed-process ticker and GameTimeController list it in
    // Implements further down, so it stays up here with the shared types.
    registry.Interface<IOfflineTimeReceiver>("HalvernTools.ECSGame.IOfflineTimeReceiver");
    // Registered without a base although the C++ class derives from Engine::EntitySystem. The
    // framework's controllers below reach it directly or through a base of their own.
    // Controller::Get<T> returns nullptr for a T the registry does not find, so a controller class
    // needs its entry to be reachable that way.
    registry.Class<Controller>("HalvernTools.ECSGame.Controller");
    registry.Class<ViewControllerBase, Engine::Component>("HalvernTools.ECSGame.ViewControllerBase");
    registry.Interface<IEntityView>("HalvernTools.ECSGame.IEntityView");
    registry.Interface<IEntityLateUpdateView>("HalvernTools.ECSGame.IEntityLateUpdateView");
    registry.Class<EntityView, Engine::Component>("HalvernTools.ECSGame.EntityView");

    // Text kept in the store.
    RegisterBufferElementType<StringChar>(registry, "HalvernTools.ECSGame.StringChar")
        .Field(HT_MEMBER(StringChar, charInt));
    // A buffer element, not a component: one entity holds a sequence of Skin values, each with its
    // own locked flag. ECSUtils::Clone refuses an entity that carries such a buffer.
    RegisterBufferElementType<Skin>(registry, "HalvernTools.ECSGame.Skin").Field(HT_MEMBER(Skin, locked));
    // Also a sequence per entity, so completedCount and lastCompletedStep are kept for each
    // element separately. The tutorial's TutorialData is a plain component and is registered
    // further down, at its own place in the saved order.
    RegisterBufferElementType<Tutorial::TutorialChapterData>(registry,
                                                             "HalvernTools.ECSGame.Tutorial.TutorialChapterData")
        .Field(HT_MEMBER(Tutorial::TutorialChapterData, completedCount))
        .Field(HT_MEMBER(Tutorial::TutorialChapterData, lastCompletedStep));

    // Game time and offline time.
    registry.Enum<OfflineType>("HalvernTools.ECSGame.OfflineType", {{"AppOutOfFocus", OfflineType::AppOutOfFocus},
                                                                    {"AppClosed", OfflineType::AppClosed},
                                                                    {"FirstLaunch", OfflineType::FirstLaunch}});
    registry.Class<DebugSettings, SettingsScriptableBase>("HalvernTools.ECSGame.DebugSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field(HT_MEMBER(DebugSettings, _timeSpeed));

    // Saved components, in the save schema's order. Framework modules registered later in this
    // list keep their components between GameTimeData and IsPlayer (levels, skins, upgradables,
    // tutorial), and after IsPlayer (money, locations).
    RegisterComponentType<DurableProcess>(registry, "HalvernTools.ECSGame.DurableProcess")
        .Field(HT_MEMBER(DurableProcess, elapsed))
        .Field(HT_MEMBER(DurableProcess, duration))
        .Field(HT_MEMBER(DurableProcess, paused))
        .Field(HT_MEMBER(DurableProcess, _speedMinus1))
        .Field(HT_MEMBER(DurableProcess, ticksOffline));
    RegisterComponentType<Id>(registry, "HalvernTools.ECSGame.Id").Field(HT_MEMBER(Id, id));
    RegisterComponentType<Ids>(registry, "HalvernTools.ECSGame.Ids").Field(HT_MEMBER(Ids, maxUsedId));
    RegisterComponentType<GameTimeData>(registry, "HalvernTools.ECSGame.GameTimeData")
        .Field(HT_MEMBER(GameTimeData, lastOnlineTimestamp))
        .Field(HT_MEMBER(GameTimeData, totalOnlineTime))
        .Field(HT_MEMBER(GameTimeData, totalOfflineTime));
    // Levels.
    registry.Enum<Level::State>("State", "HalvernTools.ECSGame.Level+State",
                                {{"inMenu", Level::State::inMenu},
                                 {"playing", Level::State::playing},
                                 {"win", Level::State::win},
                                 {"lose", Level::State::lose}});
    // The nested State enumeration is registered first, with both a short name and a full name;
    // the full name joins the nested type to its owner with a plus sign, as .NET reflection does.
    RegisterComponentType<Level>(registry, "HalvernTools.ECSGame.Level")
        .Field(HT_MEMBER(Level, state))
        .Field(HT_MEMBER(Level, levelsPlayed));
    // Skins.
    RegisterComponentType<MoneySkin>(registry, "HalvernTools.ECSGame.MoneySkin").Field(HT_MEMBER(MoneySkin, _));
    RegisterComponentType<ProgressSkin>(registry, "HalvernTools.ECSGame.ProgressSkin")
        .Field(HT_MEMBER(ProgressSkin, percentsProgress))
        .Field(HT_MEMBER(ProgressSkin, skinIndToUnlock));
    // The skins' components end here. Their buffer element, Skin, is not among them but in the
    // buffer group above, so a change to the skins' stored data may have to touch both places.
    RegisterComponentType<SkinsData>(registry, "HalvernTools.ECSGame.SkinsData")
        .Field(HT_MEMBER(SkinsData, activeSkinInd));
    // Upgradables.
    RegisterComponentType<Upgradable::Locked>(registry, "HalvernTools.ECSGame.Upgradable.Locked")
        .Field(HT_MEMBER(Upgradable::Locked, ignored));
    RegisterComponentType<Upgradable::CountUpgradable>(registry, "HalvernTools.ECSGame.Upgradable.CountUpgradable")
        .Field(HT_MEMBER(Upgradable::CountUpgradable, count));
    // Two fields are kept here, quality and level, where CountUpgradable keeps only count.
    RegisterComponentType<Upgradable::QualityUpgradable>(registry, "HalvernTools.ECSGame.Upgradable.QualityUpgradable")
        .Field(HT_MEMBER(Upgradable::QualityUpgradable, quality))
        .Field(HT_MEMBER(Upgradable::QualityUpgradable, level));
    // Tutorial.
    RegisterComponentType<Tutorial::TutorialData>(registry, "HalvernTools.ECSGame.Tutorial.TutorialData")
        .Field(HT_MEMBER(Tutorial::TutorialData, ignored));
    // The dividing point of the saved components: levels, skins, upgradables and tutorial stand
    // above it, money and locations below. Since position is part of the schema's type order, a
    // new component belongs with its module's block and not simply at the end of the list.
    RegisterComponentType<Player::IsPlayer>(registry, "HalvernTools.ECSGame.Player.IsPlayer")
        .Field(HT_MEMBER(Player::IsPlayer, ignored));
    // Money.
    {
        namespace Money = Player::Money;
        registry.Enum<Money::CurrencyType>("HalvernTools.ECSGame.Player.Money.CurrencyType",
                                           {{"Soft", Money::CurrencyType::Soft}, {"Hard", Money::CurrencyType::Hard}});
        // The short name State is the same as the one given to Level::State. Only the full names,
        // Level+State and MoneySoaking+State, tell the two enumerations apart.
        registry.Enum<Money::MoneySoaking::State>("State", "HalvernTools.ECSGame.Player.Money.MoneySoaking+State",
                                                  {{"Explosion", Money::MoneySoaking::State::Explosion},
                                                   {"FirstAddingDelay", Money::MoneySoaking::State::FirstAddingDelay},
                                                   {"AddingMoney", Money::MoneySoaking::State::AddingMoney}});
        RegisterComponentType<Money::IncomeMultiplier>(registry, "HalvernTools.ECSGame.Player.Money.IncomeMultiplier")
            .Field(HT_MEMBER(Money::IncomeMultiplier, multiplier));
        RegisterComponentType<Money::PlayerMoney>(registry, "HalvernTools.ECSGame.Player.Money.PlayerMoney")
            .Field(HT_MEMBER(Money::PlayerMoney, amount))
            .Field(HT_MEMBER(Money::PlayerMoney, income))
            .Field(HT_MEMBER(Money::PlayerMoney, remainingToUpdate));
        RegisterComponentType<Money::MoneySoaking>(registry, "HalvernTools.ECSGame.Player.Money.MoneySoaking")
            .Field(HT_MEMBER(Money::MoneySoaking, state))
            .Field(HT_MEMBER(Money::MoneySoaking, currency))
            .Field(HT_MEMBER(Money::MoneySoaking, totalIncome))
            .Field(HT_MEMBER(Money::MoneySoaking, moneyChunksCompleted))
            .Field(HT_MEMBER(Money::MoneySoaking, bonus));
    }
    // Locations.
    RegisterComponentType<Locations::LocationsData>(registry, "HalvernTools.ECSGame.Locations.LocationsData")
        .Field(HT_MEMBER(Locations::LocationsData, currLocationInd));

    // The framework's controllers, in discovery order.
    registry
        .Class<AbstractDurableProcessSystem<DurableProcess>, Controller>(
            "HalvernTools.ECSGame.AbstractDurableProcessSystem`1")
        .GenericDefinition()
        .Implements<IOfflineTimeReceiver>();
    // The usable form of the ticker: its base is registered as a generic definition (the `1 is the
    // .NET mark for one type parameter), and this class fixes T to DurableProcess. It inherits
    // OnUpdate and ApplyOfflineTime from that base, which also carries the IOfflineTimeReceiver
    // entry, so the interface is not listed again here.
    registry.Class<DurableProcessSystem, AbstractDurableProcessSystem<DurableProcess>>(
        "HalvernTools.ECSGame.DurableProcessSystem");
    registry.Class<IdsController, Controller>("HalvernTools.ECSGame.IdsController");
    // Abstract is set separately on this base and on both skin controllers derived from it.
    registry.Class<SkinsController, Controller>("HalvernTools.ECSGame.SkinsController").Abstract();
    registry.Class<MoneySkinController, SkinsController>("HalvernTools.ECSGame.MoneySkinController").Abstract();
    registry.Class<ProgressSkinController, SkinsController>("HalvernTools.ECSGame.ProgressSkinController").Abstract();
    registry.Class<Tutorial::TutorialController, Controller>("HalvernTools.ECSGame.Tutorial.TutorialController");
    registry.Class<Player::PlayerController, Controller>("HalvernTools.ECSGame.Player.PlayerController");
    // Abstract: the game derives its money controller from it, which inherits the ordering.
    registry
        .Class<Player::Money::PlayerMoneyController, Controller>(
            "HalvernTools.ECSGame.Player.Money.PlayerMoneyController")
        .Abstract()
        .UpdateAfter<Player::PlayerController>();
    // Completes a chain of three: PlayerController, then PlayerMoneyController, then
    // GameTimeController. These two UpdateAfter calls are the only order constraints stated in
    // this function; removing the money one would also cut the link between player and game time.
    registry.Class<GameTimeController, Controller>("HalvernTools.ECSGame.GameTimeController")
        .Implements<IOfflineTimeReceiver>()
        .UpdateAfter<Player::Money::PlayerMoneyController>();

    // The meta-game's abstract controllers, which the game derives from.
    registry.Interface<Locations::ILocationSet>("HalvernTools.ECSGame.Locations.ILocationSet");
    // Of the four location interfaces, ILocationSet is the one tied to a class in this function,
    // by WinnableLocationsController below.
    registry.Interface<Locations::ILocationChanged>("HalvernTools.ECSGame.Locations.ILocationChanged");
    registry.Interface<Locations::ILocationPlay>("HalvernTools.ECSGame.Locations.ILocationPlay");
    registry.Interface<Locations::ILocationLeave>("HalvernTools.ECSGame.Locations.ILocationLeave");
    registry.Class<Locations::LocationsController, Controller>("HalvernTools.ECSGame.Locations.LocationsController");
    registry
        .Class<WinnableLocationsController, Locations::LocationsController>(
            "HalvernTools.ECSGame.WinnableLocationsController")
        .Implements<Locations::ILocationSet>();
    // The last link of a chain: LevelBasedController derives from WinnableLocationsController,
    // that from LocationsController, and that from Controller. ILocationSet is declared once, on
    // the middle link.
    registry.Class<LevelBasedController, WinnableLocationsController>("HalvernTools.ECSGame.LevelBasedController");
    registry.Class<Upgradable::UpgradableController, Controller>(
        "HalvernTools.ECSGame.Upgradable.UpgradableController");
    registry.Class<Upgradable::CountUpgradableController, Upgradable::UpgradableController>(
        "HalvernTools.ECSGame.Upgradable.CountUpgradableController");
    registry.Class<Upgradable::QualityUpgradableController, Upgradable::UpgradableController>(
        "HalvernTools.ECSGame.Upgradable.QualityUpgradableController");
    // Derives straight from Controller, unlike the count and quality controllers, so code that
    // handles an UpgradableController does not cover it.
    registry.Class<Upgradable::UnlockController, Controller>("HalvernTools.ECSGame.Upgradable.UnlockController");

    // The meta-game's scene side, when the registry has the toolkit UI.
    Player::Money::RegisterMoneySceneTypes(registry);
    // Each module's scene types are registered after its components and controllers above, so
    // those entries already exist when these calls run.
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
