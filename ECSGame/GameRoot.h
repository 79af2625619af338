#pragma once

// The one root component of a game built on the framework. The game's root class derives from
// GameRoot<T> with itself as T; GameRoot<> (GameRoot<void>) is the untyped root every framework
// part reaches through GameRoot<>::instance(). It starts the world in its creation step: creates
// every controller (sorted into update order) and view controller, loads the save or starts a new
// game, and runs the initialised hooks. Then it drives the controllers frame by frame, keeps the
// game clock, autosaves, and saves when the app goes to the background or quits. All game state
// is in the active world's entity store. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ECSGame/Controller.h"
#include "ECSGame/GameRunningType.h"
#include "ECSGame/ISaveService.h"
#include "ECSGame/ViewController.h"
#include "engine/base/Errors.h"
#include "engine/core/Event.h"
#include "foundation/Errors.h"
#include "foundation/HVNGameRoot.h"

namespace HalvernTools::ECSGame {

template <class T = void>
class GameRoot;

template <>
class GameRoot<void> : public HVNGameRoot {
public:
    // The root created last; set in the creation step, never cleared (reads absent once destroyed).
    [[nodiscard]] static GameRoot* instance() noexcept { return created.Get(); }

    // --- Registries, rebuilt at every world initialisation ---
    [[nodiscard]] const std::vector<Controller*>& controllers() const noexcept { return controllerList; }
    [[nodiscard]] std::vector<ViewControllerBase*> views() const;
    // The controller registered under class T (its own class or a base below Controller); nullptr
    // when there is none or it is not a T.
    template <class T>
    [[nodiscard]] T* Get() const {
        const Engine::TypeInfo* type = manager().types().Find<T>();
        return type == nullptr ? nullptr : dynamic_cast<T*>(Get(*type));
    }
    [[nodiscard]] Controller* Get(const Engine::TypeInfo& type) const;
    // The view controller registered under class T; throws ToolkitError when there is none (always
    // so in Manual).
    template <class T>
    [[nodiscard]] T& GetViewController() const {
        return dynamic_cast<T&>(GetViewController(manager().types().Get<T>()));
    }
    [[nodiscard]] ViewControllerBase& GetViewController(const Engine::TypeInfo& type) const;
    [[nodiscard]] static Engine::EntityStore& manager();

    // --- World ---
    // True when the current world was made by the new-game step.
    [[nodiscard]] bool firstLaunch() const noexcept { return isFirstLaunch; }
    // Raised at the end of every world initialisation.
    Engine::Event<> onWorldInited;
    // OnBeforeWorldInited, the data step, OnWorldInited.
    virtual void InitWorld(const std::function<void()>& setWorldData);
    // A new game without restarting: InitWorld with the new-game step. The save is not touched.
    virtual void ResetWorld();
    // The new-game step: empties the store, then InitDefault on every controller and view controller.
    virtual void InitDefault();
    void InitTime();

    // --- Game clock (accumulated in double; read as float) ---
    [[nodiscard]] float time() const noexcept { return static_cast<float>(gameTime); }
    [[nodiscard]] double timeAsDouble() const noexcept { return gameTime; }
    void SetTime(float value) noexcept { gameTime = value; }
    [[nodiscard]] float deltaTime() const noexcept { return lastDelta; }
    void SetDeltaTime(float value) noexcept { lastDelta = value; }
    [[nodiscard]] virtual float timeSpeed() const { return speed; }
    // Stores the value and re-applies the engine time scale (keeping a running pause).
    virtual void SetTimeSpeed(float value);
    [[nodiscard]] bool paused() const noexcept { return isPaused; }
    void SetPaused(bool value) noexcept { isPaused = value; }

    // --- Running ---
    GameRunningType runningType = GameRunningType::Auto;
    [[nodiscard]] bool ViewEnabled() const noexcept { return runningType == GameRunningType::Auto; }
    // One loop step of dt seconds, whatever the running type.
    void UpdateManual(float dt) { UpdatePlayerLoop(dt); }
    // Fast-forward in Manual: steps of min(remaining, dt) until duration is used up, then the
    // previous running type again. Throws ArgumentError unless dt > 0.
    void RunGame(float duration, float dt);

    // --- Saving ---
    bool loadOnAwakeInDebug = true;
    bool saveOnPauseOrExitInDebug = true;
    float remainingToAutoSave = 0.0f;   // seconds of game time
    [[nodiscard]] bool loadOnAwake() const;
    [[nodiscard]] bool autosaveEnabled() const;
    [[nodiscard]] bool saveOnPauseOrExit() const;
    // Seconds of game time between autosaves; negative switches autosave off.
    [[nodiscard]] virtual float autosaveInterval() const { return 60.0f; }
    // Saves the world through the save service; a save that fails leaves a notice for the player
    // (TakeSaveNotice).
    virtual void Save();
    // True when the world was loaded from the save.
    bool Load();
    // What the player should be told about the start-up's load (a save that did not load), once:
    // the text the first call after that load returns; empty when there is nothing to tell.
    [[nodiscard]] std::string TakeLoadNotice() { return std::exchange(loadNotice, {}); }
    [[nodiscard]] bool SaveExists() const;
    // What the player should be told about the saves, once: why saving fails, after the first save
    // that fails, and not again until a save has worked and another one fails. The text the first
    // call after that save returns; empty when there is nothing to tell.
    [[nodiscard]] std::string TakeSaveNotice() { return std::exchange(saveNotice, {}); }
    virtual void OnNewVersion() {}

    // --- Engine steps ---
    void Awake() override;
    void Start() override {}
    void Update() override;
    void FixedUpdate() override;
    void OnApplicationQuit() override;
    void OnApplicationPause(bool pausedNow) override;
    void OnDestroy() override;

protected:
    // The registered class whose pointer fields receive the controllers of exactly their type.
    [[nodiscard]] virtual const Engine::TypeInfo& GetTSelf() const = 0;
    // The save service of this root; the default is the save file (Serialization).
    [[nodiscard]] virtual std::unique_ptr<ISaveService> CreateSaveService();
    virtual void OnBeforeWorldInited();
    virtual void OnWorldInited();

private:
    void CreateControllers();
    void CreateViews();
    void AssignTypedMembers();
    void UpdatePlayerLoop(float dt);
    void UpdateAutoSave();
    void OnFirstSceneLoaded();
    void NoteSaveOutcome(const std::string& problem);
    [[nodiscard]] ISaveService& saveService();

    static inline Engine::Handle<GameRoot> created;

    std::vector<int> framesToUpdate;
    std::vector<Controller*> controllerList;
    std::vector<const Engine::TypeInfo*> controllerTypes;
    std::unordered_map<const Engine::TypeInfo*, Controller*> controllersByType;
    std::vector<Engine::Handle<ViewControllerBase>> viewList;
    std::unordered_map<const Engine::TypeInfo*, Engine::Handle<ViewControllerBase>> viewsByType;
    bool isFirstLaunch = false;
    double gameTime = 0.0;
    float lastDelta = 0.0f;
    float speed = 1.0f;
    bool isPaused = false;
    std::unique_ptr<ISaveService> saver;
    int sceneLoadedSubscription = 0;
    std::string loadNotice;
    std::string saveNotice;
    bool saveFailureTold = false;   // since the last save that worked
};

// The typed root: T is the game's root class.
template <class T>
class GameRoot : public GameRoot<void> {
public:
    // The game's root as its own class; nullptr when none was created or it was destroyed.
    [[nodiscard]] static T* instance() noexcept { return typed.Get(); }

    void Awake() override {
        T* self = dynamic_cast<T*>(this);
        if (self == nullptr) throw Engine::EngineError("GameRoot: this root is not of its own type argument");
        typed = self;
        GameRoot<void>::Awake();
    }

protected:
    [[nodiscard]] const Engine::TypeInfo& GetTSelf() const override { return manager().types().Get<T>(); }

private:
    static inline Engine::Handle<T> typed;
};

template <class T>
T* ViewControllerBase::Get() {
    GameRoot<>* running = root();
    return running == nullptr ? nullptr : running->Get<T>();
}

template <class T>
T& ViewControllerBase::GetViewController() {
    GameRoot<>* running = root();
    if (running == nullptr) throw ToolkitError("GetViewController: there is no game root");
    return running->GetViewController<T>();
}

}  // namespace HalvernTools::ECSGame
