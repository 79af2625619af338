#include "kit/input/HCJoystick.h"

#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "support/LogCapture.h"
#include "support/UiTestTree.h"
#include "tests/kit/input/KitInputTestSupport.h"

namespace {

using Engine::Vector2;
using HcUtils::HCJoystick;
using KitInputTests::JoystickScene;

constexpr Vector2 start{500.0f, 800.0f};

TEST(HCJoystick, DirectionAndAngleFollowTheOffsetFromTheStart) {
    struct Case {
        const char* name;
        Vector2 offset;
        Vector2 dir;
        float angle;
    };
    const Case cases[] = {
        {"50 right", {50.0f, 0.0f}, {0.5f, 0.0f}, -90.0f},
        {"300 up, clipped to the disc", {0.0f, 300.0f}, {0.0f, 1.0f}, 0.0f},
        {"30 left", {-30.0f, 0.0f}, {-0.3f, 0.0f}, 90.0f},
        {"200 down", {0.0f, -200.0f}, {0.0f, -1.0f}, -180.0f},
        {"diagonal inside", {60.0f, 80.0f}, {0.6f, 0.8f}, -36.869898f},
        {"diagonal outside", {-300.0f, 400.0f}, {-0.6f, 0.8f}, 36.869898f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JoystickScene s;
        s.Down(0, start);
        s.Move(0, start + c.offset);
        EXPECT_TRUE(s.stick.isDragging());
        EXPECT_NEAR(s.stick.dragDir.x, c.dir.x, 1e-5f);
        EXPECT_NEAR(s.stick.dragDir.y, c.dir.y, 1e-5f);
        EXPECT_NEAR(s.stick.angle, c.angle, 1e-3f);
        EXPECT_NEAR(s.stick.DragDeltaScreen.x, c.offset.x, 1e-4f);
        EXPECT_NEAR(s.stick.DragDeltaScreen.y, c.offset.y, 1e-4f);
    }
}

TEST(HCJoystick, DragStartsWherePointerWentDownAndReportsEachFramesMovement) {
    JoystickScene s;
    s.Down(0, {100.0f, 200.0f});
    ASSERT_EQ(s.starts.size(), 1u);
    EXPECT_EQ(s.starts[0], Vector2(100.0f, 200.0f));
    EXPECT_EQ(s.stick.startPosition, Vector2(100.0f, 200.0f));
    EXPECT_EQ(s.stick.touchId(), 0);
    ASSERT_EQ(s.drags.size(), 1u);   // the start frame runs a drag step too
    EXPECT_EQ(s.drags[0], Vector2::zero);

    s.Move(0, {130.0f, 200.0f});
    s.Move(0, {130.0f, 250.0f});
    s.engine.StepFrame();   // the finger rests
    ASSERT_EQ(s.drags.size(), 4u);
    EXPECT_EQ(s.drags[1], Vector2(30.0f, 0.0f));
    EXPECT_EQ(s.drags[2], Vector2(0.0f, 50.0f));
    EXPECT_EQ(s.drags[3], Vector2::zero);
    EXPECT_EQ(s.stick.dragDir, Vector2(0.3f, 0.5f));
    EXPECT_EQ(s.starts.size(), 1u);
    EXPECT_EQ(s.ends, 0);

    s.Up(0, {130.0f, 250.0f});
    EXPECT_EQ(s.ends, 1);
    EXPECT_FALSE(s.stick.isDragging());
    EXPECT_EQ(s.stick.dragDir, Vector2::zero);
    EXPECT_EQ(s.stick.dragDelta, Vector2::zero);
    s.engine.StepFrames(2);
    EXPECT_EQ(s.ends, 1);   // idle frames end nothing
}

// Fault caught: a pointer that went down and moved on within one frame (a quick hand, a slow frame)
// started the drag where it already was, so the push it made was lost and the drag gave no
// direction until the pointer moved again: the gardener stood still under a pushed stick. The drag
// starts where the pointer went down and pushes at once; a press on the UI still starts nothing.
TEST(HCJoystick, APressMovedOnInItsFrameStartsWhereItWentDownAndPushesAtOnce) {
    struct Case {
        const char* name;
        bool mouse;
        bool onTheUi;   // the press lands on a button, the pointer ends off it
    };
    const Case cases[] = {
        {"the mouse", true, false},
        {"finger 0", false, false},
        {"the mouse from a button", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JoystickScene s;
        if (c.onTheUi) {
            TestSupport::MakeEventSystem();
            Engine::Canvas& canvas = TestSupport::MakeCanvas();
            // A 200 x 200 button in the middle of the screen: screen x 440..640, y 860..1060.
            TestSupport::MakeImageRect("Button", canvas.rectTransform(), {}, {200.0f, 200.0f});
            s.engine.StepFrame();
        }
        const Vector2 down = c.onTheUi ? Vector2(540.0f, 960.0f) : start;
        const Vector2 to = down + Vector2(-60.0f, 80.0f) * 2.0f;
        if (c.mouse) {
            s.engine.MouseDown(down.x, down.y);
            s.engine.input().QueueMouseMove(to);
        } else {
            s.engine.FingerDown(0, down.x, down.y);
            s.engine.FingerMove(0, to.x, to.y);
        }
        s.engine.StepFrame();
        if (c.onTheUi) {
            EXPECT_FALSE(s.stick.isDragging()) << "the press is the button's";
            s.engine.StepFrame();
            ASSERT_TRUE(s.stick.isDragging()) << "off the button the drag starts";
            EXPECT_EQ(s.stick.startPosition, to);
            EXPECT_EQ(s.stick.dragDir, Vector2::zero);
            continue;
        }
        ASSERT_TRUE(s.stick.isDragging());
        ASSERT_EQ(s.starts.size(), 1u);
        EXPECT_EQ(s.starts[0], down);
        EXPECT_NEAR(s.stick.dragDir.x, -0.6f, 1e-5f);
        EXPECT_NEAR(s.stick.dragDir.y, 0.8f, 1e-5f);
        ASSERT_EQ(s.drags.size(), 1u);
        EXPECT_EQ(s.drags[0], to - down);

        s.engine.StepFrame();   // held still: the push stays
        EXPECT_NEAR(s.stick.dragDir.x, -0.6f, 1e-5f);
        EXPECT_EQ(s.starts.size(), 1u);
    }
}

TEST(HCJoystick, OnlyTheMouseOrFingerZeroSteers) {
    struct Case {
        const char* name;
        bool mouse;
        bool finger0;
        bool finger1;
        int steeringId;   // HCJoystick::noTouchId: no drag
    };
    const Case cases[] = {
        {"finger 1 alone", false, false, true, HCJoystick::noTouchId},
        {"fingers 0 and 1", false, true, true, 0},
        {"finger 0 alone", false, true, false, 0},
        {"the mouse", true, false, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JoystickScene s;
        if (c.mouse) s.engine.MouseDown(300.0f, 300.0f);
        if (c.finger1) s.engine.FingerDown(1, 300.0f, 300.0f);
        if (c.finger0) s.engine.FingerDown(0, 700.0f, 700.0f);
        s.engine.StepFrame();
        if (c.mouse) s.engine.MouseDown(350.0f, 300.0f);
        if (c.finger1) s.engine.FingerMove(1, 350.0f, 300.0f);
        if (c.finger0) s.engine.FingerMove(0, 650.0f, 700.0f);
        s.engine.StepFrame();
        if (c.steeringId == HCJoystick::noTouchId) {
            EXPECT_FALSE(s.stick.isDragging());
            EXPECT_TRUE(s.starts.empty());
            EXPECT_EQ(s.stick.dragDir, Vector2::zero);
            continue;
        }
        ASSERT_TRUE(s.stick.isDragging());
        EXPECT_EQ(s.stick.touchId(), c.steeringId);
        EXPECT_EQ(s.stick.ActiveTouch->id, c.steeringId);
        EXPECT_EQ(s.stick.dragDir, Vector2(c.mouse ? 0.5f : -0.5f, 0.0f));
    }
}

TEST(HCJoystick, PressOnTheUiStartsNoDragUntilThePointerLeavesIt) {
    JoystickScene s;
    TestSupport::MakeEventSystem();
    Engine::Canvas& canvas = TestSupport::MakeCanvas();
    // A 200 x 200 button in the middle of the screen: screen x 440..640, y 860..1060.
    TestSupport::MakeImageRect("Button", canvas.rectTransform(), {}, {200.0f, 200.0f});
    s.engine.StepFrame();

    s.engine.MouseDown(540.0f, 960.0f);
    s.engine.StepFrame();
    s.engine.MouseDown(600.0f, 1000.0f);   // still over the button
    s.engine.StepFrame();
    EXPECT_FALSE(s.stick.isDragging());
    EXPECT_TRUE(s.starts.empty());

    s.engine.MouseDown(700.0f, 1000.0f);   // off the button
    s.engine.StepFrame();
    ASSERT_TRUE(s.stick.isDragging());
    ASSERT_EQ(s.starts.size(), 1u);
    EXPECT_EQ(s.starts[0], Vector2(700.0f, 1000.0f));
    EXPECT_EQ(s.stick.dragDir, Vector2::zero);

    // Once dragging, passing back over the UI keeps the drag.
    s.engine.MouseDown(600.0f, 1000.0f);
    s.engine.StepFrame();
    EXPECT_TRUE(s.stick.isDragging());
    EXPECT_EQ(s.stick.dragDir, Vector2(-1.0f, 0.0f));
}

TEST(HCJoystick, LiftingASecondFingerEndsTheDragForAFrameAndRestartsItFromFingerZero) {
    JoystickScene s;
    s.engine.FingerDown(0, 100.0f, 100.0f);
    s.engine.FingerDown(1, 900.0f, 900.0f);
    s.engine.StepFrame();
    s.Move(0, {150.0f, 100.0f});
    EXPECT_EQ(s.stick.dragDir, Vector2(0.5f, 0.0f));

    s.engine.FingerUp(1, 900.0f, 900.0f);
    s.engine.StepFrame();   // finger 1's ending frame still counts
    EXPECT_TRUE(s.stick.isDragging());
    s.Move(0, {160.0f, 100.0f});   // the touch list is dropped this frame
    EXPECT_FALSE(s.stick.isDragging());
    EXPECT_EQ(s.ends, 1);

    s.Move(0, {170.0f, 100.0f});
    ASSERT_TRUE(s.stick.isDragging());
    ASSERT_EQ(s.starts.size(), 2u);
    EXPECT_EQ(s.starts[1], Vector2(170.0f, 100.0f));
    EXPECT_EQ(s.stick.dragDir, Vector2::zero);
}

TEST(HCJoystick, DisablingEndsTheDragAndAlwaysRaisesDragEnded) {
    JoystickScene s;
    s.object.SetActive(false);
    EXPECT_EQ(s.ends, 1);   // even with no drag running
    s.object.SetActive(true);

    s.Down(0, start);
    s.Move(0, start + Vector2(40.0f, 0.0f));
    s.object.SetActive(false);
    EXPECT_EQ(s.ends, 2);
    EXPECT_FALSE(s.stick.isDragging());
    EXPECT_EQ(s.stick.dragDir, Vector2::zero);
    EXPECT_EQ(s.stick.dragDelta, Vector2::zero);
}

TEST(HCJoystick, ForgettingThePointerOrChangingItsIdEndsQuietly) {
    JoystickScene s;
    s.Down(0, start);
    s.Move(0, start + Vector2(40.0f, 0.0f));
    s.stick.SetTouchId(7);   // a drag is running: the direction stays
    EXPECT_EQ(s.stick.dragDir, Vector2(0.4f, 0.0f));
    s.Up(0, start + Vector2(40.0f, 0.0f));
    // The pointer went away, but it was not the one of touchId: no DragEnded, no reset.
    EXPECT_FALSE(s.stick.isDragging());
    EXPECT_EQ(s.ends, 0);
    EXPECT_EQ(s.stick.dragDir, Vector2(0.4f, 0.0f));
    s.stick.SetTouchId(HCJoystick::noTouchId);   // idle: the direction is zeroed
    EXPECT_EQ(s.stick.dragDir, Vector2::zero);

    s.Down(0, start);
    s.stick.SetIsMoving(true);   // any value forgets the pointer, raising nothing
    EXPECT_FALSE(s.stick.isMoving());
    EXPECT_EQ(s.ends, 0);
    s.Move(0, start + Vector2(10.0f, 0.0f));   // the pointer is still down: a new drag starts here
    ASSERT_EQ(s.starts.size(), 3u);
    EXPECT_EQ(s.starts[2], start + Vector2(10.0f, 0.0f));
}

TEST(HCJoystick, WithoutAPositiveRadiusADragGivesNoDirection) {
    TestSupport::LogCapture log;
    JoystickScene s;
    s.stick.maxDistance = 0.0f;
    s.Down(0, start);
    s.Move(0, start + Vector2(40.0f, 30.0f));
    EXPECT_TRUE(s.stick.isDragging());
    EXPECT_EQ(s.stick.dragDir, Vector2::zero);
    EXPECT_FALSE(std::isnan(s.stick.angle));
    EXPECT_EQ(s.drags.back(), Vector2(40.0f, 30.0f));   // the movement is still reported

    Engine::GameObject& other = Engine::GameObject::Create("Zero");
    other.AddComponent<HCJoystick>().maxDistance = 0.0f;
    s.engine.StepFrame();
    EXPECT_TRUE(log.Contains("HCJoystick: maxDistance 0 is not above 0"));
}

}  // namespace
