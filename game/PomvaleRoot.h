#pragma once

// The garden game's root: the framework's game root with the game's typed controller fields. A
// field is filled only when its declared class is exactly a controller's class, so the two skin
// fields, typed as framework bases, stay empty. After every world initialisation (start-up and
// every reset) it shows the main menu; a reset also stops what flies and empties the kit's unit
// pools; when the engine starts it, it registers the idle-player reminder.

#include <string>

#include "ECSGame/GameRoot.h"
#include "engine/base/Handle.h"
#include "engine/core/Event.h"

namespace HalvernTools::ECSGame {
class MoneySkinController;
class ProgressSkinController;
}  // namespace HalvernTools::ECSGame

namespace Pomvale {

class PomvaleLevelsController;
class PomvaleMoneyController;
class PlayerCharacterController;
class PlantSlotsController;
class PlantsController;
class WellController;
class SimpleDepotsController;

class PomvaleRoot final : public HalvernTools::ECSGame::GameRoot<PomvaleRoot> {
public:
    // The id of the idle-player reminder.
    static constexpr const char* reminderId = "after_game_time";

    PomvaleLevelsController* levels = nullptr;
    PomvaleMoneyController* money = nullptr;
    HalvernTools::ECSGame::MoneySkinController* moneySkin = nullptr;         // stays empty
    HalvernTools::ECSGame::ProgressSkinController* progressSkin = nullptr;   // stays empty
    PlayerCharacterController* character = nullptr;
    PlantSlotsController* slots = nullptr;
    PlantsController* plants = nullptr;
    WellController* well = nullptr;
    SimpleDepotsController* simpleDepots = nullptr;

    // Registers the reminder: empty title, "We miss you! :(", due one day after now (local time).
    void Start() override;
    // Every unit in flight is stopped where it is and every transfer ended (they belong to the old
    // world: nothing lands or pays in the new one), then the framework's reset, then the kit's unit
    // pools are cleared. The garden's scene objects follow the new world through onWorldInited.
    void ResetWorld() override;
    // The framework's save, then, when the player is to be told that saving fails, a message window.
    void Save() override;

protected:
    // The framework's step, the missing balance configs named in the log, then the main menu and,
    // once per run, over it a message when the save did not load.
    void OnWorldInited() override;

private:
    void StopWhatFlies();
    // Tells the player the notice in a message window, after what the window shows already; about
    // names the notice in the log line written when there is no window.
    static void ShowNotice(const std::string& notice, const char* about);
};

// Runs the component's step after every new world of the root (a reset from the developer panel)
// until the returned connection goes, and at most while the component lives; the root is kept in
// subscribed (nothing kept, and no connection, when there is no root).
template <class T>
Engine::Connection FollowNewWorlds(T& component, void (T::*step)(), Engine::Handle<PomvaleRoot>& subscribed) {
    PomvaleRoot* root = PomvaleRoot::instance();
    if (root == nullptr) return {};
    subscribed = root;
    return root->onWorldInited.Connect(&component, step);
}

}  // namespace Pomvale
