/*
 * Changes scenes by build index, at once with LoadSceneNow or at the end of a frame with
 * LoadScene, and checks what lives, which hooks ran and what was logged. The fixture writes a
 * build list and two small scenes into the assets directory, and some tests overwrite or remove a
 * scene before loading it. The order of events is read from the shared recorder, so it depends on
 * exactly where a test steps a frame. The last test reads the project's own build list instead.
 */
#include "engine/scene/SceneService.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "PomvaleBuildPaths.h"
#include "SceneTestTypes.h"

namespace {

using Engine::GameObject;
using SceneTest::Door;
using SceneTest::Events;
using SceneTest::Named;
using SceneTest::Names;
using testing::ElementsAre;
using testing::HasSubstr;

// Records what it sees of the scene in its frame step.
class SceneWatcher final : public Engine::Component {
public:
    // Static, so that a test can reach it without holding the component. It points at a vector
    // owned by the test and must be set back to null before that vector goes away.
    static inline std::vector<std::string>* seen = nullptr;
    void Update() override {
        if (seen == nullptr) return;
        const std::vector<std::string> names = Names();
        // Names are appended, so several frames add up and a name stays in the list after its
        // object is gone.
        seen->insert(seen->end(), names.begin(), names.end());
    }
};

class SceneServiceTest : public testing::Test {
protected:
    SceneServiceTest() : engine(SceneTest::FixtureOptions()) {
        Events().Clear();
        // The position in this array is the build index: First is 0 and Second is 1. The engine
        // already exists when the files are written, so the tests rely on the list being read
        // later than that.
        engine.WriteAsset("BuildScenes.json", R"(["Scenes/First.json", "Scenes/Second.json"])");
        engine.WriteAsset("Scenes/First.json",
                          R"({"objects": [{"name": "FirstRoot", "components": [{"type": "Door"}]}]})");
        engine.WriteAsset("Scenes/Second.json",
                          R"({"objects": [{"name": "SecondRoot", "components": [{"type": "Door"}]}]})");
    }

    Engine::SceneService& scenes() { return engine.runtime().scenes(); }

    TestSupport::EngineFixture engine;
};

TEST_F(SceneServiceTest, LoadsScenesByBuildIndex) {
    EXPECT_EQ(scenes().sceneCountInBuildSettings(), 2);
    ASSERT_TRUE(scenes().LoadSceneNow(0));
    EXPECT_THAT(Names(), ElementsAre("FirstRoot"));
    // A copy is kept on purpose: its handle is compared after the next load has changed the active
    // scene.
    const Engine::SceneInfo first = Engine::SceneManager::GetActiveScene();
    EXPECT_EQ(first.buildIndex, 0);
    // The name comes from the path: "Scenes/First.json" gives "First".
    EXPECT_EQ(first.name, "First");
    // No frame is stepped between the two loads, so the first door is destroyed without ever
    // getting its Start. That is why no Start appears in the events below.
    ASSERT_TRUE(scenes().LoadSceneNow(1));
    EXPECT_THAT(Names(), ElementsAre("SecondRoot"));
    EXPECT_EQ(scenes().activeScene().buildIndex, 1);
    EXPECT_NE(scenes().activeScene().handle, first.handle);
    // The old scene's objects went with their destruction steps before the new ones woke up.
    EXPECT_THAT(Events(), ElementsAre("FirstRoot.Door.Awake", "FirstRoot.Door.OnEnable", "FirstRoot.Door.OnDestroy",
                                      "SecondRoot.Door.Awake", "SecondRoot.Door.OnEnable"));
}

TEST_F(SceneServiceTest, LoadSceneWaitsForTheEndOfTheFrameAndKeepsObjectsMarkedToStay) {
    ASSERT_TRUE(scenes().LoadSceneNow(0));
    GameObject& kept = GameObject::Create("Kept");
    engine.runtime().DontDestroyOnLoad(kept);
    // The child is not marked itself, and is even created after the marking; it must stay because
    // its parent stays.
    GameObject& keptChild = GameObject::Create("KeptChild", &kept.transform());
    std::vector<std::string> seen;
    SceneWatcher::seen = &seen;
    // The watcher is not marked, so it goes with the old scene and is missing from the names after
    // the frame.
    GameObject::Create("Watcher").AddComponent<SceneWatcher>();

    Engine::SceneManager::LoadScene(1);
    EXPECT_THAT(Names(), testing::Contains("FirstRoot"));   // not yet
    engine.StepFrame();
    // The vector is a local of this test while the pointer is static, so it must not be left set.
    SceneWatcher::seen = nullptr;
    // During the frame the old scene was still there; at its end the new one replaced it.
    EXPECT_THAT(seen, testing::Contains("FirstRoot"));
    // The kept objects come before those of the new scene, and both FirstRoot and Watcher are
    // gone.
    EXPECT_THAT(Names(), ElementsAre("Kept", "KeptChild", "SecondRoot"));
    EXPECT_EQ(kept.sceneHandle(), Engine::keptSceneHandle);
    EXPECT_TRUE(Engine::Object::IsAlive(&keptChild));
    EXPECT_EQ(scenes().activeScene().buildIndex, 1);
}

TEST_F(SceneServiceTest, TheLastRequestOfAFrameWins) {
    scenes().LoadScene(1);
    scenes().LoadScene(0);
    engine.StepFrame();
    EXPECT_THAT(Names(), ElementsAre("FirstRoot"));
    // The second frame shows that the request for scene 1 was dropped and not put off: if it were
    // still queued, SecondRoot would be here now.
    engine.StepFrame();
    EXPECT_THAT(Names(), ElementsAre("FirstRoot"));
}

TEST_F(SceneServiceTest, EveryRootIsActiveBeforeAnyCreationStepRuns) {
    // Finder comes first in the file and looks for doors in its own Awake. It must already find
    // Late and LateChild, whose Awake has not run yet, but not Off, which is inactive and gets no
    // hooks either.
    engine.WriteAsset("Scenes/Second.json", R"({"objects": [
        {"id": 1, "name": "Early", "components": [{"type": "Finder"}]},
        {"id": 2, "name": "Off", "active": false, "components": [{"type": "Door"}]},
        {"id": 3, "name": "Late", "components": [{"type": "Door"}]},
        {"id": 4, "name": "LateChild", "parent": 3, "components": [{"type": "Door"}]}]})");
    ASSERT_TRUE(scenes().LoadSceneNow(0));
    // Drops the Awake and OnEnable of FirstRoot, so the record starts with the frame in which the
    // scenes change.
    Events().Clear();
    Engine::SceneManager::LoadScene(1);
    engine.StepFrame();
    // FirstRoot still gets its Start in this frame, since the change waits until the frame ends;
    // only then is it destroyed.
    EXPECT_THAT(Events(), ElementsAre("FirstRoot.Door.Start", "FirstRoot.Door.OnDestroy",
                                      "Early.Finder.Awake finds Late LateChild",
                                      "Early.Finder.OnEnable finds Late LateChild", "Late.Door.Awake",
                                      "Late.Door.OnEnable", "LateChild.Door.Awake", "LateChild.Door.OnEnable"));
}

TEST_F(SceneServiceTest, SubscribersAndTheFirstSceneHooksRunAfterCreationAndBeforeStart) {
    TestSupport::EventRecorder& events = Events();
    scenes().SubscribeSceneLoaded([&events](const Engine::SceneInfo& scene) { events.Record("loaded " + scene.name); });
    // The returned number is kept to unsubscribe later. The subscriber above is left in place, so
    // it reports both loads.
    const int once =
        Engine::SceneManager::SubscribeSceneLoaded([&events](const Engine::SceneInfo&) { events.Record("once"); });
    engine.runtime().AddAfterFirstSceneLoad([&events] { events.Record("first scene hook"); });
    ASSERT_TRUE(scenes().LoadSceneNow(0));
    Engine::SceneManager::UnsubscribeSceneLoaded(once);
    // This step gives FirstRoot its Start, which therefore comes after the subscribers and the
    // first scene hook.
    engine.StepFrame();
    ASSERT_TRUE(scenes().LoadSceneNow(1));
    // The second load repeats "loaded" but neither "once", which was unsubscribed, nor the first
    // scene hook, which runs for a single load.
    EXPECT_THAT(events, ElementsAre("FirstRoot.Door.Awake", "FirstRoot.Door.OnEnable", "loaded First", "once",
                                    "first scene hook", "FirstRoot.Door.Start", "FirstRoot.Door.OnDestroy",
                                    "SecondRoot.Door.Awake", "SecondRoot.Door.OnEnable", "loaded Second"));
}

TEST_F(SceneServiceTest, AFailedLoadKeepsTheOldSceneAndDoesNotCountAsTheFirst) {
    bool hookRan = false;
    engine.runtime().AddAfterFirstSceneLoad([&hookRan] { hookRan = true; });
    // Overwrites the scene behind build index 1, so that the index is valid and the content fails.
    engine.WriteAsset("Scenes/Second.json", R"({"objects": [{"name": "Broken", "components": [{"type": "Nope"}]}]})");
    TestSupport::LogCapture log;
    EXPECT_FALSE(scenes().LoadSceneNow(1));
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("Scenes/Second.json: object 'Broken' component 'Nope'")));
    EXPECT_FALSE(hookRan);
    // After the failure this is the first load that succeeds, so the hook must run now.
    ASSERT_TRUE(scenes().LoadSceneNow(0));
    EXPECT_TRUE(hookRan);
    log.Clear();
    // The same bad scene goes through the delayed path: the error appears during the frame, and
    // FirstRoot survives it.
    scenes().LoadScene(1);
    engine.StepFrame();
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_THAT(Names(), ElementsAre("FirstRoot"));
}

TEST_F(SceneServiceTest, BadIndicesAndBuildListsAreLogged) {
    {
        TestSupport::LogCapture log;
        // With two scenes the valid indices are 0 and 1, so 2 is the first one past the end.
        EXPECT_FALSE(scenes().LoadSceneNow(2));
        // No frame is stepped before the log is checked, so a bad index has to be reported when it
        // is requested and not at the frame's end.
        scenes().LoadScene(-1);
        EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("no scene with build index 2 (the build list has 2 scenes)"),
                                              HasSubstr("no scene with build index -1")));
    }
    // The build list still names this file, so the index is accepted and the failure comes from
    // reading it.
    std::filesystem::remove(engine.assetsDir() / "Scenes/Second.json");
    {
        TestSupport::LogCapture log;
        EXPECT_FALSE(scenes().LoadSceneNow(1));
        EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("cannot read the scene file 'Scenes/Second.json'")));
    }
    struct Case {
        const char* list;
        const char* error;
    };
    // Entries are counted from 0, so the 3 in the last list is entry 1.
    const Case cases[] = {{"[\"a\",", "BuildScenes.json: not valid JSON"},
                          {"{}", "BuildScenes.json: expected an array of scene paths"},
                          {"[\"Scenes/First.json\", 3]", "BuildScenes.json: entry 1 is not a scene path"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        TestSupport::EngineFixture fresh;
        fresh.WriteAsset("BuildScenes.json", c.list);
        TestSupport::LogCapture log;
        // One bad entry voids the whole list: the third case has a valid first path and still
        // counts 0.
        EXPECT_EQ(fresh.runtime().scenes().sceneCountInBuildSettings(), 0);
        EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr(c.error)));
    }
    // Without a build list the count is 0 as well, but nothing is logged: a missing list is
    // allowed, a malformed one is not.
    TestSupport::EngineFixture noList;
    TestSupport::LogCapture log;
    EXPECT_EQ(noList.runtime().scenes().sceneCountInBuildSettings(), 0);
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST(ProjectBuildList, IsValid) {
    TestSupport::EngineFixtureOptions options;
    options.assetsDir = POMVALE_ASSETS_DIR;
    TestSupport::EngineFixture engine(options);
    TestSupport::LogCapture log;
    const int count = engine.runtime().scenes().sceneCountInBuildSettings();
    // A project without scenes passes. A broken list would count 0 too, so it is the empty error
    // log below that tells the two apart.
    EXPECT_GE(count, 0);
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

}  // namespace
