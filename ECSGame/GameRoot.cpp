/*
 * Starts and runs a game world: it creates the controllers and view controllers, fills the entity
 * store from a save or a new game, then steps the controllers and saves. Awake and ResetWorld both
 * go through InitWorld, which rebuilds the registries, runs the data step they pass in, and then
 * calls the initialised hooks. controllerList, controllerTypes and framesToUpdate share one index
 * per controller, in update order, so they must be filled together. The engine's Update drives
 * UpdatePlayerLoop in Auto; in Manual the steps come from RunGame or UpdateManual.
 */
#include "ECSGame/GameRoot.h"

#include <algorithm>
#include <exception>
#include <string>

#include "ECSGame/ECS_SAVE_MIGRATION/Serialization.h"
#include "ECSGame/GameTime.h"
#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/entities/World.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneService.h"
#include "foundation/BuildMode.h"
#include "foundation/ReflectionCalls.h"
#include "foundation/ReflectionTypes.h"
#include "foundation/UtilsSort.h"

namespace HalvernTools::ECSGame {
namespace {

using Engine::TypeInfo;

// The ordering declarations of a class and of every class it derives from, resolved to types.
std::vector<const TypeInfo*> Relations(const TypeInfo& type, bool after, const Engine::TypeRegistry& registry) {
    std::vector<const TypeInfo*> result;
    for (const TypeInfo* at = &type; at != nullptr; at = at->base) {
        for (const std::type_index& target : after ? at->updateAfter : at->updateBefore) {
            if (const TypeInfo* resolved = registry.Find(target)) result.push_back(resolved);
        }
    }
    return result;
}

// A relation naming X covers X and every class derived from it.
bool Covers(const std::vector<const TypeInfo*>& relations, const TypeInfo& other) {
    return std::any_of(relations.begin(), relations.end(), [&](const TypeInfo* target) { return other.Is(*target); });
}

struct OrderedClass {
    const TypeInfo* type;
    std::vector<const TypeInfo*> after;
    std::vector<const TypeInfo*> before;
};

// > 0: a must come after b. The first rule that applies wins.
int CompareUpdateOrder(const OrderedClass& a, const OrderedClass& b) {
    // Before declarations outrank after ones: if a declares itself both before and after b, the
    // result is -1. Zero means that no declaration links the two, not that they are equal.
    if (Covers(a.before, *b.type)) return -1;
    if (Covers(b.before, *a.type)) return 1;
    if (Covers(a.after, *b.type)) return 1;
    if (Covers(b.after, *a.type)) return -1;
    return 0;
}

// Enters the value under the class and each of its bases below stopAt. A later entry overwrites an
// earlier one: when two sibling classes share a base, that base leads to the value entered last,
// while each sibling keeps its own.
template <class Map, class Value>
void EnterUnderBases(Map& map, const TypeInfo& type, const TypeInfo& stopAt, const Value& value) {
    for (const TypeInfo* at = &type; at != nullptr && at != &stopAt; at = at->base) map[at] = value;
}

}  // namespace

Engine::EntityStore& GameRoot<void>::manager() { return Engine::World::Active().store(); }

std::vector<ViewControllerBase*> GameRoot<void>::views() const {
    std::vector<ViewControllerBase*> result;
    for (const auto& view : viewList) {
        if (ViewControllerBase* live = view.Get()) result.push_back(live);
    }
    return result;
}

Controller* GameRoot<void>::Get(const TypeInfo& type) const {
    auto found = controllersByType.find(&type);
    return found == controllersByType.end() ? nullptr : found->second;
}

ViewControllerBase& GameRoot<void>::GetViewController(const TypeInfo& type) const {
    auto found = viewsByType.find(&type);
    ViewControllerBase* view = found == viewsByType.end() ? nullptr : found->second.Get();
    if (view == nullptr) throw ToolkitError("GetViewController: no view controller of class " + type.shortName);
    return *view;
}

// --- Section: Creation and world initialisation ---

std::unique_ptr<ISaveService> GameRoot<void>::CreateSaveService() {
    return std::make_unique<SerializationSaveService>();
}

// Creates the service on first use. An override of CreateSaveService may return null;
// NoSaveService then takes its place, so there is always an object to refer to.
ISaveService& GameRoot<void>::saveService() {
    if (!saver) saver = CreateSaveService();
    if (!saver) saver = std::make_unique<NoSaveService>();
    return *saver;
}

void GameRoot<void>::Awake() {
    HVNGameRoot::Awake();
    created = this;
    // The callback holds a handle, not this, so a scene load after the root is gone does nothing.
    Engine::Handle<GameRoot> self(this);
    sceneLoadedSubscription =
        Engine::Runtime::Current().scenes().SubscribeSceneLoaded([self](const Engine::SceneInfo&) {
            if (GameRoot* root = self.Get()) root->OnFirstSceneLoaded();
        });
    InitWorld([this] {
        // The short circuit matters: with loading switched off in a develop build, Load is not
        // called at all, and a new game starts just as it does when Load returns false.
        if ((BuildMode::develop() && !loadOnAwakeInDebug) || !Load()) {
            InitDefault();
        } else {
            isFirstLaunch = false;
        }
    });
}

void GameRoot<void>::OnDestroy() {
    if (sceneLoadedSubscription != 0) {
        // The root may be destroyed after the runtime has ended, when there is nothing left to
        // unsubscribe from.
        if (Engine::Runtime* runtime = Engine::Runtime::CurrentOrNull()) {
            runtime->scenes().UnsubscribeSceneLoaded(sceneLoadedSubscription);
        }
        sceneLoadedSubscription = 0;
    }
}

void GameRoot<void>::OnFirstSceneLoaded() {
    if (sceneLoadedSubscription == 0) return;
    Engine::Runtime::Current().scenes().UnsubscribeSceneLoaded(sceneLoadedSubscription);
    // Zeroing the id before the receivers run keeps this to one pass, and tells OnDestroy that
    // there is nothing left to unsubscribe.
    sceneLoadedSubscription = 0;
    for (Controller* controller : controllerList) {
        if (auto* receiver = dynamic_cast<IOnSceneLoaded*>(controller)) receiver->OnSceneLoaded();
    }
}

void GameRoot<void>::InitWorld(const std::function<void()>& setWorldData) {
    OnBeforeWorldInited();
    if (setWorldData) setWorldData();
    OnWorldInited();
}

void GameRoot<void>::ResetWorld() {
    InitWorld([this] { InitDefault(); });
}

// The registries must exist before the data step, since InitDefault calls every controller in
// them. InitTime comes first, so a time that the data step sets is kept.
void GameRoot<void>::OnBeforeWorldInited() {
    InitTime();
    manager().DestroyAllEntities();
    CreateControllers();
    CreateViews();
}

void GameRoot<void>::InitDefault() {
    isFirstLaunch = true;
    // Emptied a second time because a load that failed may have run since OnBeforeWorldInited and
    // left entities in the store.
    manager().DestroyAllEntities();
    for (Controller* controller : controllerList) controller->InitDefault();
    if (ViewEnabled()) {
        for (ViewControllerBase* view : views()) view->InitDefault();
    }
}

// Controllers come before views, so a view's OnInited runs after every controller's; the event is
// last and its listeners are called after both.
void GameRoot<void>::OnWorldInited() {
    for (Controller* controller : controllerList) controller->OnInited();
    if (ViewEnabled()) {
        for (ViewControllerBase* view : views()) view->OnInited();
    }
    onWorldInited.Invoke();
}

// Resets only the clock and the last step; speed, pause and the autosave countdown carry over into
// the new world.
void GameRoot<void>::InitTime() {
    gameTime = 0.0;
    lastDelta = 0.0f;
}

void GameRoot<void>::CreateControllers() {
    Engine::World& world = Engine::World::Active();
    const Engine::TypeRegistry& registry = world.types();
    const TypeInfo& controllerBase = registry.Get<Controller>();

    std::vector<OrderedClass> order;
    for (const TypeInfo* type : ReflectionUtils::GetAllDerivedTypes(controllerBase)) {
        if (!ReflectionUtils::CanCreateInstance(*type)) continue;
        order.push_back({type, Relations(*type, true, registry), Relations(*type, false, registry)});
    }
    Utils::SortPartialOrder(order, CompareUpdateOrder);

    controllerList.clear();
    controllerTypes.clear();
    controllersByType.clear();
    framesToUpdate.clear();
    for (const OrderedClass& entry : order) {
        auto* controller = dynamic_cast<Controller*>(&world.GetOrCreateSystem(*entry.type));
        if (controller == nullptr) throw ToolkitError("GameRoot: " + entry.type->fullName + " is not a controller");
        controllerList.push_back(controller);
        controllerTypes.push_back(entry.type);
        EnterUnderBases(controllersByType, *entry.type, controllerBase, controller);
        framesToUpdate.push_back(1);
    }
    AssignTypedMembers();
}

// Runs as part of rebuilding the registries, so the typed fields are set before the data step and
// the initialised hooks. A field whose class has no controller keeps its value.
void GameRoot<void>::AssignTypedMembers() {
    const TypeInfo& self = GetTSelf();
    for (const auto& [declaring, field] : self.AllFields()) {
        if (field->type.kind != Engine::ValueKind::Pointer || field->type.refType == nullptr) continue;
        for (std::size_t i = 0; i < controllerList.size(); ++i) {
            if (controllerTypes[i] != field->type.refType) continue;   // exactly that class, never a subclass
            void* member = field->address(static_cast<Engine::Reflectable*>(this));
            field->type.pointer.set(member, controllerList[i]);
            break;
        }
    }
}

void GameRoot<void>::CreateViews() {
    viewList.clear();
    viewsByType.clear();
    if (!ViewEnabled()) return;
    const Engine::TypeRegistry& registry = manager().types();
    const TypeInfo& viewBase = registry.Get<ViewControllerBase>();
    for (const TypeInfo* type : ReflectionUtils::GetAllDerivedTypes(viewBase)) {
        if (!ReflectionUtils::CanCreateInstance(*type)) continue;
        auto* made = ReflectionUtils::CallStaticMethod<Engine::Reflectable*>(*type, "EnsureInstance");
        auto* view = dynamic_cast<ViewControllerBase*>(made);
        if (view == nullptr)
            throw ToolkitError("GameRoot: EnsureInstance of " + type->shortName + " gave no view controller");
        viewList.emplace_back(view);
        EnterUnderBases(viewsByType, *type, viewBase, Engine::Handle<ViewControllerBase>(view));
    }
}

// --- Section: Loop ---

void GameRoot<void>::SetTimeSpeed(float value) {
    speed = value;
    GameTime::UpdateEngineTimeSpeed();
}

void GameRoot<void>::UpdatePlayerLoop(float dt) {
    if (isPaused) return;
    gameTime += static_cast<double>(dt);
    lastDelta = dt;
    for (std::size_t i = 0; i < controllerList.size(); ++i) {
        // Counts down to the controller's next turn. With updateEvery 3 it runs on steps 1, 4 and
        // 7: the count is set to 3, drops to 2 and 1, and is due at 0.
        if (--framesToUpdate[i] < 1) {
            framesToUpdate[i] = controllerList[i]->updateEvery();
            controllerList[i]->Update();
        }
    }
    if (ViewEnabled()) {
        for (ViewControllerBase* view : views()) view->OnUpdate();
    }
}

void GameRoot<void>::RunGame(float duration, float dt) {
    // Written as a negation so that NaN is refused too; a step of 0 would never use up the
    // duration.
    if (!(dt > 0.0f)) throw ArgumentError("RunGame: the step must be greater than 0");
    const GameRunningType previous = runningType;
    runningType = GameRunningType::Manual;
    float remaining = duration;
    try {
        // With duration 1 and dt 0.375 the steps are 0.375, 0.375 and 0.25: the last one is cut
        // short so that the run does not overshoot.
        while (remaining > 0.0f) {
            const float step = std::min(remaining, dt);
            UpdatePlayerLoop(step);
            remaining -= step;
        }
    } catch (...) {
        // The previous type comes back on a throw as well; otherwise the root would stay in Manual
        // and Update would stop stepping the loop.
        runningType = previous;
        throw;
    }
    runningType = previous;
}

void GameRoot<void>::Update() {
    if (runningType == GameRunningType::Auto) UpdatePlayerLoop(Engine::Time::deltaTime());
    UpdateAutoSave();
}

void GameRoot<void>::FixedUpdate() {
    const float step = Engine::Time::fixedDeltaTime();
    for (Controller* controller : controllerList) controller->OnFixedUpdate(step);
}

// --- Section: Saving ---

bool GameRoot<void>::loadOnAwake() const { return !BuildMode::develop() || loadOnAwakeInDebug; }

bool GameRoot<void>::autosaveEnabled() const { return !BuildMode::develop() || saveOnPauseOrExitInDebug; }

bool GameRoot<void>::saveOnPauseOrExit() const { return autosaveEnabled(); }

void GameRoot<void>::UpdateAutoSave() {
    if (!autosaveEnabled() || autosaveInterval() < 0.0f) return;
    remainingToAutoSave -= lastDelta;
    if (!(remainingToAutoSave > 0.0f)) {
        // Reset before saving, so a save that throws waits a full interval instead of trying again
        // next frame. The countdown starts at 0 by default, so the first check with autosave on
        // saves straight away.
        remainingToAutoSave = autosaveInterval();
        Save();
    }
}

void GameRoot<void>::Save() {
    ISaveService& service = saveService();
    std::string problem;
    try {
        service.SaveWorld(manager());
        // A service can also fail without throwing; SaveProblem then gives the reason, and an
        // empty text counts as success.
        problem = service.SaveProblem();
    } catch (const std::exception& error) {
        NoteSaveOutcome(error.what());
        throw;
    }
    NoteSaveOutcome(problem);
}

void GameRoot<void>::NoteSaveOutcome(const std::string& problem) {
    if (problem.empty()) {
        saveFailureTold = false;
        return;
    }
    if (saveFailureTold) return;
    saveFailureTold = true;
    // The reason is a line of the log ("cannot write ..."): here it is a sentence of its own.
    std::string reason = problem;
    if (reason[0] >= 'a' && reason[0] <= 'z') reason[0] = static_cast<char>(reason[0] - 'a' + 'A');
    saveNotice = "Your progress cannot be saved, so what you play now may be lost when the game closes.\n\n" + reason +
                 ".\n\nThe game goes on and tries again at every save.";
}

bool GameRoot<void>::Load() {
    bool loaded = false;
    try {
        loaded = saveService().TryLoadWorld(manager());
    } catch (const std::exception& error) {
        // Start-up never stops on a broken save: it counts as none, and a new game starts.
        Engine::Log::Exception(error);
    }
    // Fetched after the try block, so a load that threw can leave its notice too.
    loadNotice = saveService().TakeLoadNotice();
    if (!loadNotice.empty()) {
        // On one line in the log; the player reads it in paragraphs.
        std::string line = loadNotice;
        std::replace(line.begin(), line.end(), '\n', ' ');
        Engine::Log::Warning("GameRoot: %s", line.c_str());
    }
    return loaded;
}

// Does not create the service, so the answer is false until a load or a save has made one.
bool GameRoot<void>::SaveExists() const { return saver != nullptr && saver->SaveExists(); }

void GameRoot<void>::OnApplicationQuit() {
    if (saveOnPauseOrExit()) Save();
}

void GameRoot<void>::OnApplicationPause(bool pausedNow) {
    if (pausedNow && saveOnPauseOrExit()) Save();
}

}  // namespace HalvernTools::ECSGame
