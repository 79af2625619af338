/*
 * Checks the tutorial's ties to the game's life cycle: progress kept in the save file and a new
 * game started in mid-press. The first test runs a chapter that never ends, relaunches the engine
 * on the same data folder and compares the answers its steps get in each run. The second drives a
 * highlighter directly, resets the world through the root and expects the waiting press to end and
 * clean up.
 */
#include "ECSGame/tutorial/TutorialController.h"

#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "ECSGame/GameRoot.h"
#include "ECSGame/tutorial/Highlighter.h"
#include "ECSGame/tutorial/TutorialButton.h"
#include "ECSGame/tutorial/TutorialManager.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Registration.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "TutorialTestScene.h"

namespace {

namespace ECS = HalvernTools::ECSGame;
using ECS::Tutorial::Highlighter;
using ECS::Tutorial::TutorialButton;
using ECS::Tutorial::TutorialChapter;
using ECS::Tutorial::TutorialSettings;

// A root with the default save service: the save file in the data folder.
class TutorialTestRoot final : public ECS::GameRoot<TutorialTestRoot> {};

// A chapter of three steps that stops for good after the third has begun; it records what each
// Step call answered.
class ThreeStepChapter final : public TutorialChapter {
public:
    // Static, so the answers can be read without reaching the chapter that the scene creates, and
    // they outlast it. The test must clear them before each load, or the second run's answers
    // would be appended to the first's.
    static inline std::vector<bool> answers;

    bool condition() override { return true; }
    Engine::Task<void> Showing() override {
        // Starting step 2 marks step 1 as done, while step 2 itself stays open. A later run
        // therefore skips 0 and 1 and repeats 2.
        for (int step = 0; step < 3; ++step) answers.push_back(Step(step));
        // Never true, so the chapter is never counted as completed; a completed chapter would not
        // be chosen again after the relaunch.
        co_await Engine::WaitUntil([] { return false; });
    }
};

// The names given here are the ones the scene uses in its "type" entries, so the types must be
// registered before the scene is loaded.
void RegisterTestTypes(Engine::TypeRegistry& registry) {
    registry.Class<TutorialTestRoot, ECS::GameRoot<>>("TutorialTestRoot", "Test.TutorialTestRoot");
    registry.Class<ThreeStepChapter, TutorialChapter>("ThreeStepChapter", "Test.ThreeStepChapter");
}

// The manager with its one chapter in the list, then the root, which starts or loads the game
// when it is created.
constexpr const char* gameScene = R"({"objects": [
  {"id": 1, "name": "Canvas", "components": [
    {"id": 2, "type": "RectTransform"},
    {"id": 3, "type": "Canvas"}]},
  {"id": 10, "name": "Tutorial", "parent": 1, "components": [
    {"id": 11, "type": "RectTransform"},
    {"id": 12, "type": "TutorialManager", "fields": {"chapters": [{"ref": 13}]}},
    {"id": 13, "type": "ThreeStepChapter"}]},
  {"id": 20, "name": "Root", "components": [{"id": 21, "type": "TutorialTestRoot"}]}
]})";

TEST(TutorialController, AChapterResumesAtItsRunningStepAfterARelaunchThroughTheSaveFile) {
    TestSupport::EngineFixture engine(TutorialTests::Options(RegisterTestTypes));
    ThreeStepChapter::answers.clear();
    TutorialSettings::instance().setEnabled(true);
    ASSERT_TRUE(engine.LoadScene(gameScene));
    engine.StepFrame();
    EXPECT_EQ(ThreeStepChapter::answers, (std::vector<bool>{true, true, true}));

    engine.Relaunch();   // the quit step writes SaveWorld.dat
    ASSERT_TRUE(std::filesystem::exists(engine.dataDir() / "SaveWorld.dat"));
    ThreeStepChapter::answers.clear();
    TutorialSettings::instance().setEnabled(true);
    ASSERT_TRUE(engine.LoadScene(gameScene));
    // Proves that the root loaded the saved game; with a new game the answers below would say
    // nothing about resuming.
    ASSERT_FALSE(TutorialTestRoot::instance()->firstLaunch());
    engine.StepFrame();
    EXPECT_EQ(ThreeStepChapter::answers, (std::vector<bool>{false, false, true}));
}

TEST(TutorialController, ANewGameCancelsARunningHighlight) {
    TestSupport::EngineFixture engine(TutorialTests::Options(RegisterTestTypes));
    TutorialTests::WriteTemplates(engine);
    TutorialSettings::instance().setEnabled(false);   // no chapter runs: the test drives the button
    ASSERT_TRUE(engine.LoadScene(TutorialTests::buttonScene));
    TutorialTestRoot& root = Engine::GameObject::Create("Root").AddComponent<TutorialTestRoot>();
    auto* button = Engine::GameObject::Find("Button")->GetComponent<TutorialButton>();
    engine.StepFrame();

    // Goes past the button's own PressingButton, which would destroy its copy at the end. This
    // instance is still there after the cancel, so its hole can be checked.
    Highlighter& made = button->highlighterTemplate->CreateInstance();
    Engine::Task<void> pressing = made.PressingButton(*button, "Tap here", false, Highlighter::Side::bottom);
    engine.StepFrames(5);
    ASSERT_TRUE(made.dimMaskRect->gameObject().activeSelf());
    // The highlighter waits for the press through this callback. It must be gone after the cancel,
    // or a later click would call into a press that has ended.
    ASSERT_TRUE(static_cast<bool>(button->onPressed));

    root.ResetWorld();
    // The reset asks for the cancel; this frame gives the waiting routine the chance to resume and
    // undo its changes.
    engine.StepFrame();
    EXPECT_TRUE(pressing.IsCompletedSuccessfully());
    EXPECT_FALSE(made.dimMaskRect->gameObject().activeSelf());
    EXPECT_FALSE(static_cast<bool>(button->onPressed));
    EXPECT_FALSE(Highlighter::shown());
}

}  // namespace
