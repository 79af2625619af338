/*
 * The view draws a joystick drag: a base where the drag began and a knob that follows the pointer
 * within the joystick's radius. The tests send pointer events to the scene and read the two
 * rectangles, whose anchored positions are relative to the screen centre. Between drags both are
 * hidden, and a removed view must leave them untouched while the joystick goes on working.
 */
#include "kit/input/HCJoystickView.h"

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/ui/Canvas.h"
#include "support/UiTestTree.h"
#include "tests/kit/input/KitInputTestSupport.h"

namespace {

using Engine::Quaternion;
using Engine::Vector2;
using HcUtils::HCJoystick;
using HcUtils::HCJoystickView;

// A screen-sized joystick rectangle on an overlay canvas at scale 1, so a local point is the
// screen point minus the screen centre (540, 960); its base and knob are children of it.
struct ViewScene : KitInputTests::PointerScene {
    // Members are built in this order, and each needs an earlier one: the area hangs under the
    // canvas, the base and knob under the area, and both components sit on the area's object.
    Engine::Canvas& canvas = TestSupport::MakeCanvas();
    Engine::RectTransform& area = TestSupport::MakeRect("Joystick", canvas.rectTransform(), {}, {1080.0f, 1920.0f});
    Engine::RectTransform& base = TestSupport::MakeRect("Base", area, {}, {200.0f, 200.0f});
    Engine::RectTransform& knob = TestSupport::MakeRect("Knob", area, {}, {80.0f, 80.0f});
    HCJoystick& stick = area.gameObject().AddComponent<HCJoystick>();
    HCJoystickView& view = area.gameObject().AddComponent<HCJoystickView>();

    ViewScene() {
        stick.maxDistance = 100.0f;
        view.originView = &base;
        view.pointerView = &knob;
        base.gameObject().SetActive(false);
        knob.gameObject().SetActive(false);
        engine.StepFrame();
    }
};

TEST(HCJoystickView, ShowsTheBaseAtTheStartAndKeepsTheKnobOnTheDrag) {
    ViewScene s;
    // The scene never assigns this field; the view finds the joystick on its own object.
    EXPECT_EQ(s.view.joystick.Get(), &s.stick);
    EXPECT_FALSE(s.view.IsDragging());

    s.Down(0, {640.0f, 900.0f});
    EXPECT_TRUE(s.view.IsDragging());
    EXPECT_TRUE(s.base.gameObject().activeSelf());
    EXPECT_TRUE(s.knob.gameObject().activeSelf());
    // (640 - 540, 900 - 960) = (100, -60).
    EXPECT_EQ(s.base.anchoredPosition(), Vector2(100.0f, -60.0f));

    struct Step {
        Vector2 screen;
        Vector2 knob;
        float angle;
    };
    // Each offset is taken from the start (640, 900), not from the step before. The last is 300
    // down, cut to 100, so the knob stops at y = -60 - 100 = -160.
    const Step steps[] = {
        {{640.0f, 950.0f}, {100.0f, -10.0f}, 0.0f},      // 50 up: half-way up
        {{590.0f, 900.0f}, {50.0f, -60.0f}, 90.0f},      // 50 left
        {{640.0f, 600.0f}, {100.0f, -160.0f}, -180.0f},  // 300 down: clipped to the radius
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "to " << step.screen.x << ", " << step.screen.y);
        s.Move(0, step.screen);
        EXPECT_EQ(s.base.anchoredPosition(), Vector2(100.0f, -60.0f));
        EXPECT_EQ(s.knob.anchoredPosition(), step.knob);
        EXPECT_TRUE(s.base.localRotation() == Quaternion::Euler(0.0f, 0.0f, step.angle));
    }

    s.Up(0, {640.0f, 600.0f});
    EXPECT_FALSE(s.view.IsDragging());
    EXPECT_FALSE(s.base.gameObject().activeSelf());
    EXPECT_FALSE(s.knob.gameObject().activeSelf());

    // The next drag puts the base where it starts.
    s.Down(0, {340.0f, 1160.0f});
    // (340 - 540, 1160 - 960) = (-200, 200), with nothing left over from the first drag.
    EXPECT_EQ(s.base.anchoredPosition(), Vector2(-200.0f, 200.0f));
    EXPECT_TRUE(s.base.gameObject().activeSelf());
}

TEST(HCJoystickView, ARemovedViewNoLongerMovesAnything) {
    ViewScene s;
    s.engine.runtime().Destroy(&s.view);
    // Destroy takes effect by the end of a frame, so one passes before the press.
    s.engine.StepFrame();
    s.Down(0, {640.0f, 900.0f});
    s.Move(0, {700.0f, 900.0f});
    // The drag really runs, so the hidden base and unmoved knob come from the view being gone, not
    // from missing input.
    EXPECT_TRUE(s.stick.isDragging());
    EXPECT_FALSE(s.base.gameObject().activeSelf());
    EXPECT_EQ(s.base.anchoredPosition(), Vector2::zero);
    EXPECT_EQ(s.knob.anchoredPosition(), Vector2::zero);
}

}  // namespace
