#include "ECSGame/tutorial/TutorialAssistantView.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Label.h"
#include "services/input/TouchesManager.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "TutorialTestScene.h"

namespace {

using HalvernTools::TouchesManager;
using HalvernTools::ECSGame::Tutorial::TutorialAssistantView;

// The assistant on an overlay canvas, its animator with a "show" clip of 0.25 s and a "hide" clip
// of 0.5 s, one frame after it was made.
struct AssistantScene {
    AssistantScene() : engine(TutorialTests::Options()) {
        TutorialTests::WriteTemplates(engine);
        if (!engine.LoadScene(TutorialTests::canvasScene)) ADD_FAILURE() << "the canvas scene loads";
        controller = std::make_unique<Engine::RuntimeAnimatorController>();
        controller->AddStateWithClip("idle", 1.0f, true);
        controller->AddStateWithClip("show", 0.25f);
        controller->AddStateWithClip("hide", 0.5f);
        assistant = &TutorialTests::AddAssistant(engine);
        assistant->anim->SetRuntimeAnimatorController(controller.get());
        engine.StepFrame();
    }
    ~AssistantScene() { Engine::Time::SetTimeScale(1.0f); }

    TestSupport::EngineFixture engine;
    std::unique_ptr<Engine::RuntimeAnimatorController> controller;
    TutorialAssistantView* assistant = nullptr;
};

class TutorialAssistantViewTest : public testing::Test {
protected:
    [[nodiscard]] std::string Text() const { return assistant->textLabel->text; }
    [[nodiscard]] bool PanelActive() const { return assistant->parent->activeSelf(); }
    [[nodiscard]] bool HintActive() const { return assistant->canCloseParent->activeSelf(); }
    [[nodiscard]] std::string AnimatorState() const { return assistant->anim->GetCurrentAnimatorStateInfo(0).name; }

    AssistantScene scene;
    TestSupport::EngineFixture& engine = scene.engine;
    TutorialAssistantView* assistant = scene.assistant;
};

// Whether every "<" in the text is closed by a ">" after it.
bool TagsComplete(const std::string& text) {
    const auto open = text.rfind('<');
    return open == std::string::npos || text.find('>', open) != std::string::npos;
}

TEST_F(TutorialAssistantViewTest, TypesOneVisibleCharacterPerLetterDelayOfRealTime) {
    struct Row {
        const char* name;
        const char* text;
        std::vector<std::string> afterEachFrame;   // frames of 0.1 s of real time, the game paused
    };
    const Row rows[] = {
        {"eight letters with a bold pair",
         "ab<b>cdef</b>gh",
         {"a", "ab<b>", "ab<b>c", "ab<b>cd", "ab<b>cde", "ab<b>cdef</b>", "ab<b>cdef</b>g", "ab<b>cdef</b>gh"}},
        {"letters of two bytes each", "\xC3\xA9t\xC3\xA9", {"\xC3\xA9", "\xC3\xA9t", "\xC3\xA9t\xC3\xA9"}},
        {"a tag that is never closed", "ok<b", {"o", "ok<b"}},
    };
    Engine::Time::SetTimeScale(0.0f);   // real time: typing goes on while the game is paused
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TutorialAssistantView::Show(row.text);
        EXPECT_TRUE(TutorialAssistantView::shown());
        // A wait begun between frames sits the next frame out; one that takes no time lets the
        // first delay start counting, as it does for a Show called during a frame.
        engine.StepFrame(0.0f);
        EXPECT_EQ(Text(), "");
        for (std::size_t frame = 0; frame < row.afterEachFrame.size(); ++frame) {
            SCOPED_TRACE(testing::Message() << "frame " << frame + 1);
            EXPECT_FALSE(HintActive());
            engine.StepFrame(0.1f);
            EXPECT_EQ(Text(), row.afterEachFrame[frame]);
            EXPECT_TRUE(TagsComplete(Text()) || frame + 1 == row.afterEachFrame.size());
        }
        // Typed to the end without a tap: the close hint shows at once.
        EXPECT_TRUE(HintActive());
        EXPECT_TRUE(TutorialAssistantView::okShown());
        EXPECT_FALSE(TutorialAssistantView::isBlocking());
    }
}

TEST_F(TutorialAssistantViewTest, FirstTapShowsTheTextSecondTheHintAndItsReleaseHides) {
    for (const bool finger : {false, true}) {
        SCOPED_TRACE(finger ? "finger" : "mouse");
        const auto down = [&] {
            if (finger) {
                engine.FingerDown(0, 100.0f, 100.0f);
            } else {
                engine.MouseDown(100.0f, 100.0f);
            }
            engine.StepFrame();
        };
        const auto up = [&] {
            if (finger) {
                engine.FingerUp(0, 100.0f, 100.0f);
            } else {
                engine.MouseUp(100.0f, 100.0f);
            }
            engine.StepFrame();
        };
        TutorialAssistantView::Show("Hello there, gardener");
        // The trigger takes effect at once, without waiting for the animator's next update.
        EXPECT_EQ(AnimatorState(), "show");
        engine.StepFrames(3);
        ASSERT_NE(Text(), "Hello there, gardener");
        EXPECT_TRUE(TutorialAssistantView::isBlocking());

        down();
        up();
        engine.StepSeconds(0.1f);   // the letter being waited for still takes its delay
        EXPECT_EQ(Text(), "Hello there, gardener");
        EXPECT_FALSE(HintActive());
        EXPECT_TRUE(PanelActive());

        down();
        EXPECT_TRUE(HintActive());
        EXPECT_TRUE(TutorialAssistantView::okShown());
        EXPECT_TRUE(PanelActive());
        up();
        EXPECT_EQ(AnimatorState(), "hide");
        EXPECT_TRUE(assistant->isHiding);
        EXPECT_TRUE(PanelActive());   // until the hide clip has played
        engine.StepSeconds(0.6f);
        EXPECT_FALSE(PanelActive());
        EXPECT_FALSE(assistant->isHiding);
        EXPECT_FALSE(TutorialAssistantView::shown());
    }
}

TEST_F(TutorialAssistantViewTest, EmptyTextChangesNothing) {
    TutorialAssistantView::Show("");
    EXPECT_FALSE(PanelActive());
    TutorialAssistantView::Show("Hi");
    engine.StepSeconds(0.5f);
    TutorialAssistantView::Show("");
    EXPECT_EQ(Text(), "Hi");
    EXPECT_TRUE(HintActive());
}

TEST_F(TutorialAssistantViewTest, ANewerShowTakesTheLabelOverFromTheOlderTyping) {
    TutorialAssistantView::Show("A rather long first message");
    engine.StepSeconds(0.35f);
    TutorialAssistantView::Show("Second");
    engine.StepSeconds(1.0f);
    EXPECT_EQ(Text(), "Second");
    EXPECT_TRUE(HintActive());
    engine.StepSeconds(3.0f);
    EXPECT_EQ(Text(), "Second");
}

TEST_F(TutorialAssistantViewTest, ShowingWaitsItsDurationOfRealTimeThenHides) {
    Engine::Task<void> showing = TutorialAssistantView::Showing("Hi", 1.0f);
    engine.StepSeconds(0.9f);
    EXPECT_TRUE(PanelActive());
    EXPECT_FALSE(showing.IsCompleted());
    engine.StepSeconds(0.2f);
    EXPECT_EQ(AnimatorState(), "hide");
    EXPECT_FALSE(showing.IsCompleted());
    engine.StepSeconds(0.6f);
    EXPECT_TRUE(showing.IsCompletedSuccessfully());
    EXPECT_FALSE(PanelActive());
}

TEST_F(TutorialAssistantViewTest, AnAnimatorThatCannotPlayDoesNotHoldTheHide) {
    assistant->anim->SetRuntimeAnimatorController(nullptr);
    TestSupport::LogCapture log;   // the animator warns that it has no "show" state
    TutorialAssistantView::Show("Hi");
    engine.StepFrame();
    TutorialAssistantView::Hide();
    EXPECT_FALSE(PanelActive());
}

// Destroyed in the middle of each wait of its routines: nothing touches the freed panel (the
// sanitizer build checks it) and the routines end.
TEST(TutorialAssistantView, DestroyedWhileTypingOrHidingEndsItsRoutines) {
    struct Row {
        const char* name;
        bool cutTyping;   // wait for the second tap instead of a letter
        bool hiding;      // wait for the hide clip instead
    };
    const Row rows[] = {{"waiting for a letter", false, false},
                        {"waiting for the closing tap", true, false},
                        {"waiting for the hide clip", false, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AssistantScene fresh;
        TouchesManager* touches = TouchesManager::existing();
        ASSERT_NE(touches, nullptr);
        EXPECT_EQ(touches->onInputDown.listenerCount(), 1);

        Engine::Task<void> hiding;
        TutorialAssistantView::Show("Hello there");
        fresh.engine.StepFrame();
        if (row.cutTyping) fresh.engine.Click(10.0f, 10.0f);
        if (row.hiding) hiding = TutorialAssistantView::Hiding();
        Engine::Runtime::Current().Destroy(&fresh.assistant->gameObject());
        fresh.engine.StepSeconds(2.0f);
        fresh.engine.Click(10.0f, 10.0f);
        fresh.engine.Click(10.0f, 10.0f);
        EXPECT_EQ(TutorialAssistantView::instance(), nullptr);
        EXPECT_EQ(touches->onInputDown.listenerCount(), 0);
        if (row.hiding) {
            EXPECT_TRUE(hiding.IsCompletedSuccessfully());
        }
    }
}

TEST_F(TutorialAssistantViewTest, WithoutTapSkippingTapsAreNotListenedTo) {
    Engine::GameObject& object = Engine::GameObject::Create("Quiet");
    object.SetActive(false);
    object.AddComponent<TutorialAssistantView>().skipTextAnimationOnTap = false;
    const int before = TouchesManager::instance().onInputDown.listenerCount();
    object.SetActive(true);
    EXPECT_EQ(TouchesManager::instance().onInputDown.listenerCount(), before);
}

}  // namespace
