/*
 * Tests how the root object, the start-up frame rate and two self-publishing component bases come
 * into being and how long they live. Each test builds its own EngineFixture, so nothing carries
 * over from one to the next. The root and frame-rate tests then load a small JSON scene and look
 * at the result, so whatever start-up should see has to be in place before that load. Where an
 * object may be destroyed, the test steps a frame first and then asks a handle, IsAlive or
 * instance() about it.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/reflect/Registration.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneService.h"
#include "foundation/ComponentHasInstance.h"
#include "foundation/ComponentSingleton.h"
#include "foundation/FoundationTypes.h"
#include "foundation/HVNGameRoot.h"
#include "support/EngineFixture.h"

namespace {

using Engine::GameObject;
using HalvernTools::HVNGameRoot;

class DerivedRoot final : public HVNGameRoot {};

// DerivedRoot is registered on top of the foundation types, with HVNGameRoot as its base, because
// the scene text below names it as a component type.
TestSupport::EngineFixtureOptions FoundationOptions() {
    TestSupport::EngineFixtureOptions options;
    options.registerTypes = [](Engine::TypeRegistry& registry) {
        HalvernTools::RegisterFoundationTypes(registry);
        registry.Class<DerivedRoot, HVNGameRoot>("DerivedRoot", "Tests.DerivedRoot");
    };
    return options;
}

// Walks the objects of the current runtime, so a fixture must be alive when it is called. Names
// are compared exactly.
int CountNamed(const std::string& name) {
    int count = 0;
    for (GameObject* object : Engine::Runtime::Current().AllGameObjects()) {
        if (object->name() == name) ++count;
    }
    return count;
}

constexpr const char* emptyScene = R"({"objects": [{"id": 1, "name": "Ground"}]})";
// The object is called "GameRoot" on purpose: a count of "HVNGameRoot" objects then finds only a
// root that was made automatically.
constexpr const char* sceneWithDerivedRoot =
    R"({"objects": [{"id": 1, "name": "GameRoot", "components": [{"id": 2, "type": "DerivedRoot"}]}]})";

TEST(HVNGameRoot, MadeOnceAfterTheFirstSceneWhenNoneIsThere) {
    TestSupport::EngineFixture engine(FoundationOptions());
    ASSERT_TRUE(engine.LoadScene(emptyScene));
    EXPECT_EQ(CountNamed("HVNGameRoot"), 1);
    ASSERT_NE(HVNGameRoot::instance(), nullptr);
    EXPECT_EQ(HVNGameRoot::instance()->name(), "HVNGameRoot");
    // A handle can still be asked about its object after that object is destroyed, which a raw
    // pointer could not.
    const Engine::Handle<HVNGameRoot> root(HVNGameRoot::instance());

    ASSERT_TRUE(engine.LoadScene(emptyScene, "second"));
    engine.StepFrame();
    EXPECT_TRUE(root) << "the root survives scene loads";
    EXPECT_EQ(CountNamed("HVNGameRoot"), 1) << "later scene loads make no second root";
    EXPECT_EQ(HVNGameRoot::instance(), root.Get());
}

TEST(HVNGameRoot, SceneWithADerivedRootMakesNone) {
    TestSupport::EngineFixture engine(FoundationOptions());
    ASSERT_TRUE(engine.LoadScene(sceneWithDerivedRoot));
    EXPECT_EQ(CountNamed("HVNGameRoot"), 0);
    ASSERT_NE(HVNGameRoot::instance(), nullptr);
    // instance() is typed as the base class, so the cast proves that the scene's own component was
    // taken as the root.
    EXPECT_NE(dynamic_cast<DerivedRoot*>(HVNGameRoot::instance()), nullptr);
}

TEST(FrameRate, StartUpRateFromPreferencesOrSettings) {
    struct Case {
        const char* name;
        const char* settingsAsset;   // nullptr: no asset
        int storedRate;              // 0: no key
        int expectedRate;
    };
    // An expected rate of -1 means that no rate was applied. A stored 30 beats the default of 60,
    // but a stored 0 leaves the rate alone instead of falling back to 60.
    const Case cases[] = {
        {"no key, defaults", nullptr, 0, 60},
        {"stored 30", nullptr, 30, 30},
        {"disabled never touches the rate", R"({"defaultFPSEnabled": false})", 30, -1},
        {"asset default 45", R"({"defaultFPS": 45})", 0, 45},
        {"stored 0 is not applied", nullptr, -100, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::EngineFixture engine(FoundationOptions());
        if (c.settingsAsset != nullptr) engine.WriteAsset("Resources/FrameRateSettings.json", c.settingsAsset);
        if (c.storedRate > 0) Engine::PlayerPrefs::SetInt("defaultFPSSet", c.storedRate);
        // Zero already stands for "no key" in the table, so a negative entry such as -100 is the
        // marker for a key that holds 0.
        if (c.storedRate < 0) Engine::PlayerPrefs::SetInt("defaultFPSSet", 0);
        ASSERT_TRUE(engine.LoadScene(emptyScene));
        EXPECT_EQ(Engine::Application::targetFrameRate(), c.expectedRate);
        EXPECT_EQ(Engine::PlayerPrefs::HasKey("defaultFPSSet"), c.storedRate != 0) << "the rate is never written";
    }
}

class Manager final : public HalvernTools::ComponentHasInstance<Manager> {};

TEST(ComponentHasInstance, TheLastCreatedOrEnabledWins) {
    TestSupport::EngineFixture engine(FoundationOptions());
    Manager& first = GameObject::Create("first").AddComponent<Manager>();
    Manager& second = GameObject::Create("second").AddComponent<Manager>();
    EXPECT_EQ(Manager::instance(), &second);
    // The second manager was created last and holds the instance; switching the first off and on
    // makes it the latest again.
    first.SetEnabled(false);
    first.SetEnabled(true);
    EXPECT_EQ(Manager::instance(), &first);
    engine.runtime().Destroy(&first.gameObject());
    engine.StepFrame();
    // The second manager is still alive and enabled here, yet it does not take over: the instance
    // stays null until another one is created or enabled.
    EXPECT_EQ(Manager::instance(), nullptr) << "a destroyed instance reads as absent";
}

class Service final : public HalvernTools::ComponentSingleton<Service> {};

TEST(ComponentSingleton, MadeOnDemandKeptAcrossLoadsAndRemadeAfterDestroy) {
    TestSupport::EngineFixture engine(FoundationOptions());
    // No scene is loaded and no Service was placed, so this call has to make the component itself.
    Service& made = Service::instance();
    EXPECT_EQ(&Service::instance(), &made);
    ASSERT_TRUE(engine.LoadScene(emptyScene));
    engine.StepFrame();
    EXPECT_TRUE(Engine::Object::IsAlive(&made)) << "survives scene loads";

    // A second copy placed later destroys its own object; the first stays the instance.
    GameObject& copyObject = GameObject::Create("copy");
    copyObject.AddComponent<Service>();
    // The reference must not be used after the next frame, when the copy's object is gone; the
    // handle can be.
    const Engine::Handle<GameObject> copy(&copyObject);
    engine.StepFrame();
    EXPECT_FALSE(copy);
    EXPECT_EQ(&Service::instance(), &made);

    engine.runtime().Destroy(&made.gameObject());
    engine.StepFrame();
    Service& remade = Service::instance();
    EXPECT_TRUE(Engine::Object::IsAlive(&remade));
    // The replacement is put in the kept scene too, so it outlives scene loads like the first one.
    EXPECT_EQ(remade.gameObject().sceneHandle(), Engine::keptSceneHandle);
}

}  // namespace
