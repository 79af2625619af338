/*
 * Holds the shared state behind the test controllers and the in-memory save that lets one test end
 * a run and start another on the same world. Controllers and views append to one recorder, and
 * tests read it back. The save copies the store into static members, so it outlives the root that
 * made it. Registration fills the type registry in a fixed order, which the tests on update order
 * rely on.
 */
#include "FrameworkTestTypes.h"

#include "ECSGame/ECSGameTypes.h"
#include "engine/entities/EntityTypes.h"
#include "engine/reflect/Registration.h"
#include "foundation/FoundationTypes.h"

namespace FrameworkTest {

TestSupport::EventRecorder& Events() {
    static TestSupport::EventRecorder events;   // cleared by Reset at the start of every test
    return events;
}

// The save and the interval are static, so they would carry over from one test to the next. A test
// that relaunches to load its world must not call this in between, as it drops the snapshot. A
// test that wants another interval sets it after this call.
void Reset() {
    Events().Clear();
    MemorySave::saved.reset();
    MemorySave::saves = 0;
    MemorySave::loads = 0;
    TestRoot::interval = 60.0f;
}

// Counts the attempt before looking for a snapshot, so loads also goes up when nothing is saved
// and the store is left as it was.
bool MemorySave::TryLoadWorld(Engine::EntityStore& store) {
    ++loads;
    if (!saved) return false;
    for (const SavedEntity& entity : *saved) {
        const Engine::Entity e = store.CreateEntity();
        for (const Engine::BoxedValue& value : entity.components) store.AddComponentValue(e, value);
        for (const auto& [type, elements] : entity.buffers) {
            // The buffer must exist at its full length before elements are written by index. An
            // empty buffer is restored too, since adding it does not depend on having elements.
            store.AddBuffer(e, *type);
            store.ResizeBuffer(e, *type, elements.size());
            for (std::size_t i = 0; i < elements.size(); ++i) store.SetBufferElementValue(e, i, elements[i]);
        }
    }
    return true;
}

// Builds the whole snapshot first and replaces the old one in a single move at the end. An empty
// store still leaves a snapshot, so a later load succeeds with no entities.
void MemorySave::SaveWorld(const Engine::EntityStore& store) {
    ++saves;
    std::vector<SavedEntity> snapshot;
    store.ForEachEntity([&](Engine::Entity e) {
        SavedEntity& entity = snapshot.emplace_back();
        for (const Engine::TypeInfo* type : store.GetComponentTypes(e)) {
            entity.components.push_back(store.GetComponentValue(e, *type));
        }
        for (const Engine::TypeInfo* type : store.GetBufferTypes(e)) {
            auto& elements = entity.buffers.emplace_back(type, std::vector<Engine::BoxedValue>()).second;
            for (std::size_t i = 0; i < store.GetBufferLength(e, *type); ++i) {
                elements.push_back(store.GetBufferElementValue(e, *type, i));
            }
        }
    });
    saved = std::move(snapshot);
}

void RegisterFrameworkTestTypes(Engine::TypeRegistry& registry, bool orderingExtras) {
    using HalvernTools::ECSGame::GameRoot;
    HalvernTools::RegisterFoundationTypes(registry);
    HalvernTools::ECSGame::RegisterECSGameTypes(registry);

    registry.Class<RecordingController, Controller>("RecordingController", "Test.RecordingController");
    // Discovery order A, B, C with A after C; the extras add E, D and F around them.
    if (orderingExtras) registry.Class<ControllerE, RecordingController>("E", "Test.E").UpdateAfter<AfterC>();
    registry.Class<ControllerA, RecordingController>("A", "Test.A").UpdateAfter<ControllerC>();
    registry.Class<ControllerB, RecordingController>("B", "Test.B");
    // AfterC does not implement Name and stays abstract; it carries the relation that D takes over
    // as its subclass.
    if (orderingExtras) {
        registry.Class<AfterC, RecordingController>("AfterC", "Test.AfterC").UpdateAfter<ControllerC>();
        registry.Class<ControllerD, AfterC>("D", "Test.D");
    }
    registry.Class<ControllerC, RecordingController>("C", "Test.C");
    if (orderingExtras) registry.Class<ControllerF, RecordingController>("F", "Test.F").UpdateBefore<ControllerB>();
    registry.Class<EveryThird, RecordingController>("EveryThird", "Test.EveryThird");
    registry.Class<TwinBase, RecordingController>("TwinBase", "Test.TwinBase");
    // Registered before SecondTwin, which makes SecondTwin the one a lookup by TwinBase returns.
    registry.Class<FirstTwin, TwinBase>("FirstTwin", "Test.FirstTwin");
    registry.Class<SecondTwin, TwinBase>("SecondTwin", "Test.SecondTwin");
    registry.Class<OfflineRecorder, Controller>("OfflineRecorder", "Test.OfflineRecorder")
        .Implements<HalvernTools::ECSGame::IOfflineTimeReceiver>();
    registry.Class<SceneLoadedListener, Controller>("SceneLoadedListener", "Test.SceneLoadedListener")
        .Implements<HalvernTools::ECSGame::IOnSceneLoaded>();
    Engine::RegisterComponentType<TestProcess>(registry, "TestProcess", "Test.TestProcess")
        .Field("elapsed", &TestProcess::elapsed)
        .Field("duration", &TestProcess::duration)
        .Field("paused", &TestProcess::paused)
        .Field("ticksOffline", &TestProcess::ticksOffline);
    registry.Class<CountingProcessSystem, Controller>("CountingProcessSystem", "Test.CountingProcessSystem");
    registry.Class<TestGameTime, HalvernTools::ECSGame::GameTimeController>("TestGameTime", "Test.TestGameTime");
    HalvernTools::ECSGame::RegisterViewController<TestView>(registry, "TestView", "Test.TestView");
    registry.Class<TestRoot, GameRoot<>>("TestRoot", "Test.TestRoot")
        .Field("a", &TestRoot::a, false)
        .Field("anyRecording", &TestRoot::anyRecording, false)
        .Field("twin", &TestRoot::twin, false);
}

}  // namespace FrameworkTest
