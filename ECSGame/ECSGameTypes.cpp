#include "ECSGame/ECSGameTypes.h"

#include "ECSGame/DurableProcessSystem.h"
#include "ECSGame/EntityView.h"
#include "ECSGame/GameRoot.h"
#include "ECSGame/GameTime.h"
#include "ECSGame/GameTimeController.h"
#include "ECSGame/IdsController.h"
#include "ECSGame/PlayerController.h"
#include "ECSGame/StringChar.h"
#include "engine/core/Component.h"
#include "engine/entities/EntityTypes.h"
#include "engine/reflect/TypeRegistry.h"

namespace HalvernTools::ECSGame {

void RegisterECSGameTypes(Engine::TypeRegistry& registry) {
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
    RegisterComponentType<Player::IsPlayer>(registry, "IsPlayer", "HalvernTools.ECSGame.Player.IsPlayer")
        .Field("ignored", &Player::IsPlayer::ignored);

    // The framework's controllers, in discovery order. The money module adds
    // UpdateAfter<PlayerMoneyController>() to GameTimeController when it lands.
    registry.Class<AbstractDurableProcessSystem<DurableProcess>, Controller>(
                "AbstractDurableProcessSystem`1", "HalvernTools.ECSGame.AbstractDurableProcessSystem`1")
        .GenericDefinition()
        .Implements<IOfflineTimeReceiver>();
    registry.Class<DurableProcessSystem, AbstractDurableProcessSystem<DurableProcess>>(
        "DurableProcessSystem", "HalvernTools.ECSGame.DurableProcessSystem");
    registry.Class<IdsController, Controller>("IdsController", "HalvernTools.ECSGame.IdsController");
    registry.Class<Player::PlayerController, Controller>("PlayerController",
                                                         "HalvernTools.ECSGame.Player.PlayerController");
    registry.Class<GameTimeController, Controller>("GameTimeController", "HalvernTools.ECSGame.GameTimeController")
        .Implements<IOfflineTimeReceiver>();
}

}  // namespace HalvernTools::ECSGame
