#pragma once

// Controllers, a view controller, a root and an in-memory save for the framework's tests. Every
// fixture that uses them registers them with RegisterFrameworkTestTypes, after the foundation's
// and the framework's own types, and calls FrameworkTest::Reset() so no recording leaks.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ECSGame/DurableProcessSystem.h"
#include "ECSGame/GameRoot.h"
#include "ECSGame/GameTime.h"
#include "ECSGame/GameTimeController.h"
#include "ECSGame/IOfflineTimeReceiver.h"
#include "ECSGame/ISaveService.h"
#include "ECSGame/ViewController.h"
#include "engine/entities/BoxedValue.h"
#include "engine/reflect/Fwd.h"
#include "support/EventRecorder.h"

namespace FrameworkTest {

using HalvernTools::ECSGame::Controller;
using HalvernTools::ECSGame::OfflineType;

// What the test controllers and views did, in order ("A:update", "view:OnInited" ...).
TestSupport::EventRecorder& Events();
void Reset();

class RecordingController : public Controller {
public:
    [[nodiscard]] virtual std::string Name() const = 0;
    void InitDefault() override { Events().Record(Name() + ":InitDefault"); }
    void OnInited() override { Events().Record(Name() + ":OnInited"); }
    void OnUpdate() override {
        Events().Record(Name() + ":update");
        deltas.push_back(deltaTime());
        rootDeltas.push_back(HalvernTools::ECSGame::GameTime::deltaTime());
    }
    void OnFixedUpdate(float /*fixedDeltaTime*/) override { ++fixedSteps; }

    std::vector<float> deltas;       // the controller's own delta at each update
    std::vector<float> rootDeltas;   // the loop step's delta at each update
    int fixedSteps = 0;
};

class ControllerA final : public RecordingController {
public:
    [[nodiscard]] std::string Name() const override { return "A"; }
};
class ControllerB final : public RecordingController {
public:
    [[nodiscard]] std::string Name() const override { return "B"; }
};
class ControllerC final : public RecordingController {
public:
    [[nodiscard]] std::string Name() const override { return "C"; }
};
// Declares "update after C"; its subclass inherits it.
class AfterC : public RecordingController {};
class ControllerD final : public AfterC {
public:
    [[nodiscard]] std::string Name() const override { return "D"; }
};
// Declares "update after AfterC", which covers D.
class ControllerE final : public RecordingController {
public:
    [[nodiscard]] std::string Name() const override { return "E"; }
};
// Declares "update before B".
class ControllerF final : public RecordingController {
public:
    [[nodiscard]] std::string Name() const override { return "F"; }
};
class EveryThird final : public RecordingController {
public:
    [[nodiscard]] std::string Name() const override { return "EveryThird"; }
    [[nodiscard]] int updateEvery() const override { return 3; }
};
// Two concrete controllers under one abstract base.
class TwinBase : public RecordingController {};
class FirstTwin final : public TwinBase {
public:
    [[nodiscard]] std::string Name() const override { return "FirstTwin"; }
};
class SecondTwin final : public TwinBase {
public:
    [[nodiscard]] std::string Name() const override { return "SecondTwin"; }
};

class OfflineRecorder final : public Controller, public HalvernTools::ECSGame::IOfflineTimeReceiver {
public:
    void ApplyOfflineTime(float seconds, OfflineType type) override {
        received.emplace_back(seconds, type);
        Events().Record("offline");
    }
    std::vector<std::pair<float, OfflineType>> received;
};

class SceneLoadedListener final : public Controller, public HalvernTools::ECSGame::IOnSceneLoaded {
public:
    void OnSceneLoaded() override { ++calls; }
    int calls = 0;
};

// A process component of its own, ticked by a ticker that counts finishes.
struct TestProcess {
    float elapsed = 0.0f;
    float duration = 0.0f;
    bool paused = false;
    bool ticksOffline = false;
    [[nodiscard]] float speed() const noexcept { return 1.0f; }
    [[nodiscard]] bool finished() const noexcept { return elapsed >= duration; }
};
class CountingProcessSystem final : public HalvernTools::ECSGame::AbstractDurableProcessSystem<TestProcess> {
public:
    void OnFinished(Engine::Entity /*entity*/, TestProcess process) override {
        ++finishedCount;
        lastFinished = process;
    }
    int finishedCount = 0;
    TestProcess lastFinished;
};

// The game's game-time controller stand-in: last in update order, does nothing with time away.
class TestGameTime final : public HalvernTools::ECSGame::GameTimeController {
public:
    void ApplyOfflineTime(float /*seconds*/, OfflineType /*type*/) override {}
};

class TestView final : public HalvernTools::ECSGame::ViewController<TestView> {
public:
    void InitDefault() override { Events().Record("view:InitDefault"); }
    void OnInited() override { Events().Record("view:OnInited"); }
    void OnUpdate() override { Events().Record("view:update"); }
};

// Keeps the whole store in memory across relaunches of one test, through the store's access by
// type descriptor, the way a save file would.
class MemorySave final : public HalvernTools::ECSGame::ISaveService {
public:
    struct SavedEntity {
        std::vector<Engine::BoxedValue> components;
        std::vector<std::pair<const Engine::TypeInfo*, std::vector<Engine::BoxedValue>>> buffers;
    };
    static inline std::optional<std::vector<SavedEntity>> saved;
    static inline int saves = 0;
    static inline int loads = 0;

    bool TryLoadWorld(Engine::EntityStore& store) override;
    void SaveWorld(const Engine::EntityStore& store) override;
    [[nodiscard]] bool SaveExists() const override { return saved.has_value(); }
};

class TestRoot final : public HalvernTools::ECSGame::GameRoot<TestRoot> {
public:
    ControllerA* a = nullptr;                          // exactly a controller's class: filled
    RecordingController* anyRecording = nullptr;       // a base class: stays empty
    TwinBase* twin = nullptr;                          // an abstract base: stays empty

    static inline float interval = 60.0f;
    [[nodiscard]] float autosaveInterval() const override { return interval; }

protected:
    [[nodiscard]] std::unique_ptr<HalvernTools::ECSGame::ISaveService> CreateSaveService() override {
        return std::make_unique<MemorySave>();
    }
};

// The foundation's and the framework's types, then the test types above; D, E and F only with
// orderingExtras.
void RegisterFrameworkTestTypes(Engine::TypeRegistry& registry, bool orderingExtras = false);

}  // namespace FrameworkTest
