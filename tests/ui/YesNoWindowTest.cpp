/*
 * Tests the yes/no question window from call to answer, with real clicks sent through the event
 * system. The fixture loads a canvas scene and a window template; Show opens a copy of the
 * template and returns a task, and a click on a button completes it. The window is reused between
 * questions and keeps its last answer, which several tests depend on. The click positions are
 * screen points that match the layout of the template.
 */
#include "ui/YesNoWindow.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/ResourceService.h"
#include "engine/ui/Label.h"
#include "foundation/Errors.h"
#include "support/LogCapture.h"
#include "tests/ui/PopupTestScene.h"
#include "tests/ui/WindowsTestSupport.h"
#include "ui/UI.h"

namespace {

using Engine::Task;
using HalvernTools::Windows;
using HalvernTools::YesNoWindow;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class YesNoWindowTest : public ::testing::Test {
protected:
    // The asset has to be written before it is loaded. A failed ASSERT here keeps the test body
    // from running, so the tests can use the template without checking it.
    void SetUp() override {
        engine.WriteAsset("Resources/YesNo.json", PopupTests::yesNoTemplate);
        ASSERT_TRUE(engine.LoadScene(PopupTests::canvasScene));
        yesNoTemplate = Engine::Resources::Load<YesNoWindow>("YesNo");
        ASSERT_NE(yesNoTemplate, nullptr);
        engine.StepFrame();
    }

    TestSupport::EngineFixture engine{WindowTests::Options()};
    YesNoWindow* yesNoTemplate = nullptr;
};

TEST_F(YesNoWindowTest, TheAnswerComesFromTheButtonPressedThroughTheEventSystem) {
    struct Case {
        const char* name;
        float x;
        float y;
        bool expected;
    };
    // The last case asks for no after a yes, so an answer left over from the question before would
    // show.
    const Case cases[] = {{"no", 340.0f, 760.0f, false},
                          {"yes", 740.0f, 760.0f, true},
                          {"no again", 340.0f, 760.0f, false}};
    YesNoWindow* first = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Task<bool> answer = YesNoWindow::Show("Leave the garden?", yesNoTemplate);
        // Passing no template makes this a pure lookup: it finds the window that Show opened and
        // cannot create one.
        YesNoWindow* window = Windows::instance()->Get<YesNoWindow>(nullptr, false);
        ASSERT_NE(window, nullptr);
        if (first == nullptr) first = window;
        EXPECT_EQ(window, first);   // made once from the template, then reused
        EXPECT_TRUE(window->shown());
        EXPECT_EQ(window->question->text, "Leave the garden?");
        engine.StepFrame();
        // A frame without a click must leave the question open.
        EXPECT_FALSE(answer.IsCompleted());
        engine.Click(c.x, c.y);
        ASSERT_TRUE(answer.IsCompletedSuccessfully());
        EXPECT_EQ(answer.Result(), c.expected);
        EXPECT_FALSE(window->shown());
    }
}

TEST_F(YesNoWindowTest, WhileThePressGateIsClosedTheSameClickReachesNothing) {
    Task<bool> answer = YesNoWindow::Show("Leave the garden?", yesNoTemplate);
    engine.StepFrame();
    // A click takes two frames, so the click and the single step together use up the three frames
    // of the delay. The same click then works, which shows that the gate and not the position
    // stopped the first one.
    HalvernTools::UI::DelayPressing(3);
    engine.Click(340.0f, 760.0f);   // frames 1 and 2 of the delay
    engine.StepFrame();             // frame 3
    EXPECT_FALSE(answer.IsCompleted());
    EXPECT_TRUE(Windows::instance()->Get<YesNoWindow>(nullptr, false)->shown());
    engine.Click(340.0f, 760.0f);
    ASSERT_TRUE(answer.IsCompletedSuccessfully());
    EXPECT_FALSE(answer.Result());
}

TEST_F(YesNoWindowTest, ClosingWithoutAnAnswerGivesTheLastAnswer) {
    Task<bool> first = YesNoWindow::Show("First?", yesNoTemplate);
    // This point closes the window without pressing yes or no.
    engine.Click(540.0f, 1460.0f);
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_FALSE(first.Result());   // never answered: false

    Task<bool> second = YesNoWindow::Show("Second?", yesNoTemplate);
    engine.Click(740.0f, 760.0f);
    ASSERT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_TRUE(second.Result());

    Task<bool> third = YesNoWindow::Show("Third?", yesNoTemplate);
    // The reused window still holds the yes from the second question, and closing it gives that
    // value back.
    engine.Click(540.0f, 1460.0f);
    ASSERT_TRUE(third.IsCompletedSuccessfully());
    EXPECT_TRUE(third.Result());
}

TEST_F(YesNoWindowTest, WithNoWindowAndNoTemplateItFailsClearly) {
    // The failure is carried by the returned task and not thrown from Show; asking for the result
    // below throws it.
    Task<bool> answer = YesNoWindow::Show("Anyone?", nullptr);
    ASSERT_TRUE(answer.IsFaulted());
    try {
        static_cast<void>(answer.Result());
        FAIL() << "no error";
    } catch (const HalvernTools::ToolkitError& error) {
        EXPECT_THAT(error.what(), HasSubstr("YesNoWindow"));
    }
}

TEST_F(YesNoWindowTest, AWindowDestroyedWhileOpenAnswersNo) {
    TestSupport::LogCapture capture;
    Task<bool> answer = YesNoWindow::Show("Still there?", yesNoTemplate);
    YesNoWindow* window = Windows::instance()->Get<YesNoWindow>(nullptr, false);
    // With yes set, a plain read of the last answer would give true, so the false below can only
    // come from the handling of a destroyed window.
    window->yes = true;
    engine.runtime().Destroy(&window->gameObject());
    engine.StepFrames(2);
    ASSERT_TRUE(answer.IsCompletedSuccessfully());
    EXPECT_FALSE(answer.Result());
    EXPECT_THAT(capture.Errors(), IsEmpty());
}

}  // namespace
