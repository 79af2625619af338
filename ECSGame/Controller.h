#pragma once

// A controller is one unit of game logic: it owns some entities of the store, creates them for a
// new game (InitDefault) and changes them every update (OnUpdate). Controllers are systems of the
// active world, so there is one object per class for the app's whole run, reused by every world
// initialisation (their own fields keep their values across a world reset). Only the game root
// creates and calls them, in update order; the world never steps them. Main thread only.

#include "engine/entities/EntityStore.h"
#include "engine/entities/EntitySystem.h"
#include "engine/reflect/TypeRegistry.h"

namespace HalvernTools::ECSGame {

template <class T>
class GameRoot;

class Controller : public Engine::EntitySystem {
public:
    // Game time since this controller's previous update; 0 on its first update.
    [[nodiscard]] float deltaTime() const noexcept { return delta; }
    // The game time of this controller's last update; -1 until its first update.
    [[nodiscard]] float time() const noexcept { return static_cast<float>(lastUpdateTime); }

    // The running game root; nullptr when there is none.
    [[nodiscard]] static GameRoot<void>* root() noexcept;
    // The store of the active world.
    [[nodiscard]] static Engine::EntityStore& manager();
    // The root's controller registered under class T; nullptr when there is none.
    template <class T>
    [[nodiscard]] static T* Get() {
        const Engine::TypeInfo* type = manager().types().Find<T>();
        return type == nullptr ? nullptr : dynamic_cast<T*>(GetByType(*type));
    }
    [[nodiscard]] static Controller* GetByType(const Engine::TypeInfo& type);
    // The player's balance: amount of the root's PlayerMoneyController; ToolkitError without one.
    [[nodiscard]] static double money();

    // The package's creation hook: runs the base step, then switches the system off for the
    // package so that only the root updates it.
    void OnCreate() override;
    // The per-update work.
    virtual void OnUpdate() {}
    // The new-game step: create this controller's entities with their default values. May rely on
    // the controllers before it in update order having made theirs.
    virtual void InitDefault() {}
    // Runs on every controller after the world was loaded or made new.
    virtual void OnInited() {}
    // The controller is updated every N-th loop step.
    [[nodiscard]] virtual int updateEvery() const { return 1; }
    // Every fixed physics step, also while the root is paused.
    virtual void OnFixedUpdate(float /*fixedDeltaTime*/) {}

    // Called by the root's loop step when this controller's countdown runs out: takes its own delta
    // from the game clock (never below 0, so a reset clock gives 0), then OnUpdate.
    void Update();

private:
    float delta = 0.0f;
    double lastUpdateTime = -1.0;   // kept in double, like the root's clock, so long runs keep their deltas
};

// Controllers that want to know when the first scene after start-up has loaded.
class IOnSceneLoaded {
public:
    virtual ~IOnSceneLoaded() = default;
    virtual void OnSceneLoaded() = 0;
};

}  // namespace HalvernTools::ECSGame
