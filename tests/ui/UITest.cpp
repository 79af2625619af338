/*
 * Checks the press gate, which keeps the event system off for a number of frames or until it is
 * told otherwise. The gate's state changes at once, but the event system follows during a frame,
 * so the tests step the engine before looking at it. The last test sends real clicks to a popup to
 * show that a closed gate holds back its answer.
 */
#include "ui/UI.h"

#include <gtest/gtest.h>

#include "engine/scene/ResourceService.h"
#include "engine/tasks/Task.h"
#include "engine/ui/EventSystem.h"
#include "tests/ui/PopupTestScene.h"
#include "tests/ui/WidgetTestSupport.h"
#include "ui/Windows.h"
#include "ui/YesNoWindow.h"

namespace {

using HalvernTools::UI;

TEST(UI, DelayPressingKeepsTheEventSystemOffForThatManyGateFrames) {
    TestSupport::EngineFixture engine(WidgetTests::Options());
    Engine::EventSystem& events = TestSupport::MakeEventSystem();
    UI::EnsureInited();
    ASSERT_NE(UI::instance(), nullptr);
    EXPECT_EQ(UI::instance()->gameObject().name(), "UI");
    engine.StepFrame();
    EXPECT_TRUE(events.enabled());

    const int start = UI::currFrame();
    UI::DelayPressing(UI::FramesDelay);
    EXPECT_FALSE(UI::pressEnabled());
    for (int frame = 1; frame <= 4; ++frame) {
        SCOPED_TRACE(frame);
        engine.StepFrame();
        EXPECT_EQ(UI::currFrame(), start + frame);
        // The event system is back on in frame FramesDelay itself, not in the one after it.
        EXPECT_EQ(events.enabled(), frame >= UI::FramesDelay);
    }

    // Unlike DelayPressing, this has no frame limit: ten frames do not reopen the gate, the
    // opposite call does.
    UI::SetPressEnabled(false);
    engine.StepFrames(10);
    EXPECT_FALSE(events.enabled());
    UI::SetPressEnabled(true);
    engine.StepFrame();
    EXPECT_TRUE(events.enabled());
}

TEST(UI, GateStateBelongsToTheRunningEngine) {
    {
        // The inner block ends this engine before the next one starts, so a closed gate surviving
        // in static state would show up in the second.
        TestSupport::EngineFixture engine(WidgetTests::Options());
        UI::SetPressEnabled(false);
        EXPECT_FALSE(UI::pressEnabled());
    }
    TestSupport::EngineFixture engine(WidgetTests::Options());
    EXPECT_TRUE(UI::pressEnabled());
    // Asking for pressEnabled must not create the instance.
    EXPECT_EQ(UI::instance(), nullptr);
}

TEST(UI, DelayedPressingKeepsAPopupUnansweredUntilTheGateOpens) {
    TestSupport::EngineFixture engine(WidgetTests::Options());
    engine.WriteAsset("Resources/YesNo.json", PopupTests::yesNoTemplate);
    ASSERT_TRUE(engine.LoadScene(PopupTests::canvasScene));
    auto* yesNoTemplate = Engine::Resources::Load<HalvernTools::YesNoWindow>("YesNo");
    ASSERT_NE(yesNoTemplate, nullptr);
    engine.StepFrame();

    Engine::Task<bool> answer = HalvernTools::YesNoWindow::Show("Leave the garden?", yesNoTemplate);
    engine.StepFrame();
    UI::DelayPressing(3);
    // The "no" button's centre: clicks (press, then release a frame later) while the gate counts.
    engine.Click(340.0f, 760.0f);
    engine.Click(340.0f, 760.0f);
    EXPECT_FALSE(answer.IsCompleted());
    // The same click on the same spot now gets through, which shows that the gate, not a missed
    // button, held back the first two.
    engine.Click(340.0f, 760.0f);
    ASSERT_TRUE(answer.IsCompletedSuccessfully());
    EXPECT_FALSE(answer.Result());
}

}  // namespace
