/*
 * Drives a Joystick with simulated fingers and keys and checks who holds it, where its base and
 * knob sit, and what direction and angle it reports. A helper struct sets up the engine, canvas
 * and widget, and its listeners record the drags and count the drag ends. Positions are given in
 * units of the stick area and turned into screen points before they are sent. Input is followed by
 * a stepped frame before the checks, so the order is always send, step, check.
 */
#include "ui/Joystick.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Input.h"
#include "tests/ui/WidgetTestSupport.h"

namespace {

using Engine::KeyCode;
using Engine::Vector2;
using HalvernTools::Joystick;

// A 600 x 600 stick area in the middle of the screen with its base and knob; maxDistance 100.
struct Stick {
    // Members are initialised in the order they are declared. The engine comes first because the
    // event system, canvas and rects below are created inside it.
    TestSupport::EngineFixture engine{WidgetTests::Options()};
    Engine::EventSystem& events = TestSupport::MakeEventSystem();
    Engine::Canvas& canvas = TestSupport::MakeCanvas();
    Engine::RectTransform& area = TestSupport::MakeImageRect("Stick", canvas.rectTransform(), {}, {600.0f, 600.0f});
    Engine::RectTransform& base = TestSupport::MakeRect("Base", area, {}, {200.0f, 200.0f});
    Engine::RectTransform& knob = TestSupport::MakeRect("Knob", area, {}, {80.0f, 80.0f});
    Joystick* stick = nullptr;
    std::vector<Vector2> drags;
    int ends = 0;

    explicit Stick(bool isFixed = false) {
        // The object stays inactive while the component is added and filled in, so that the
        // activation below finds the distance, both views and the listeners already in place.
        area.gameObject().SetActive(false);
        stick = &area.gameObject().AddComponent<Joystick>();
        stick->isFixed = isFixed;
        stick->maxDistance = 100.0f;
        stick->originView = &base;
        stick->pointerView = &knob;
        // Both lambdas capture this, so a Stick has to stay at one address. The tests build it in
        // place as a local and never copy it.
        stick->Dragged.AddListener([this](Vector2 delta) { drags.push_back(delta); });
        stick->DragEnded.AddListener([this] { ++ends; });
        area.gameObject().SetActive(true);
        engine.StepFrame();
    }
    // Screen point of a point of the stick area.
    static Vector2 At(float x, float y) { return WidgetTests::ScreenOf({x, y}); }
    // The fixture method comes in as a pointer to member, so down, move and up share one path. The
    // single frame at the end lets the stick handle each action before the next one is sent.
    void Finger(void (TestSupport::EngineFixture::*action)(int, float, float), int id, float x, float y) {
        const Vector2 at = At(x, y);
        (engine.*action)(id, at.x, at.y);
        engine.StepFrame();
    }
};

TEST(Joystick, DragFarToTheRightGivesFullDeflection) {
    Stick s;
    EXPECT_EQ(Joystick::instance(), s.stick);
    EXPECT_FALSE(s.knob.gameObject().activeSelf());
    EXPECT_FALSE(s.base.gameObject().activeSelf());
    s.Finger(&TestSupport::EngineFixture::FingerDown, 0, 0.0f, 0.0f);
    s.Finger(&TestSupport::EngineFixture::FingerMove, 0, 20.0f, 0.0f);  // past the drag threshold: the base jumps here
    EXPECT_EQ(s.stick->touchId(), 0);
    EXPECT_TRUE(s.stick->isDragging());
    EXPECT_TRUE(s.knob.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(s.base.anchoredPosition().x, 20.0f);
    // The base sits at x = 20, so the finger is 300 away from it, three times maxDistance. The
    // direction is capped at length 1 and the knob stops at 20 + 100 = 120, while the recorded
    // drag keeps the full 300.
    s.Finger(&TestSupport::EngineFixture::FingerMove, 0, 20.0f + 300.0f, 0.0f);

    EXPECT_NEAR(s.stick->dragDir.x, 1.0f, 1e-5f);
    EXPECT_NEAR(s.stick->dragDir.y, 0.0f, 1e-5f);
    // The angle is counted from straight up and grows counter-clockwise: up is 0, right is -90,
    // and up-right is -45.
    EXPECT_NEAR(s.stick->angle, -90.0f, 1e-4f);
    EXPECT_NEAR(s.knob.anchoredPosition().x, 120.0f, 1e-4f);
    ASSERT_FALSE(s.drags.empty());
    EXPECT_NEAR(s.drags.back().x, 300.0f, 1e-4f);

    s.Finger(&TestSupport::EngineFixture::FingerUp, 0, 320.0f, 0.0f);
    EXPECT_EQ(s.stick->touchId(), Joystick::noTouchId);
    EXPECT_EQ(s.ends, 1);
    EXPECT_FLOAT_EQ(s.stick->dragDir.x, 0.0f);
    EXPECT_FALSE(s.knob.gameObject().activeSelf());
}

TEST(Joystick, SecondPointerIsIgnored) {
    Stick s;
    s.Finger(&TestSupport::EngineFixture::FingerDown, 0, 0.0f, 0.0f);
    // This move starts the drag and puts the base under the finger at (0, 20), so the direction is
    // still zero when the second finger arrives.
    s.Finger(&TestSupport::EngineFixture::FingerMove, 0, 0.0f, 20.0f);
    // The point lies inside the area, which reaches 300 units from its centre, so the second
    // finger is refused because finger 0 holds the stick and not because it missed.
    s.Finger(&TestSupport::EngineFixture::FingerDown, 1, -200.0f, -200.0f);
    s.Finger(&TestSupport::EngineFixture::FingerMove, 1, -200.0f, -150.0f);
    EXPECT_EQ(s.stick->touchId(), 0);
    EXPECT_FLOAT_EQ(s.base.anchoredPosition().y, 20.0f);
    EXPECT_NEAR(s.stick->dragDir.y, 0.0f, 1e-5f);
    s.Finger(&TestSupport::EngineFixture::FingerUp, 1, -200.0f, -150.0f);
    EXPECT_EQ(s.stick->touchId(), 0);
    EXPECT_EQ(s.ends, 0);
    // The base is still at y = 20, so the offset is 70 - 20 = 50, and 50 / 100 gives 0.5.
    s.Finger(&TestSupport::EngineFixture::FingerMove, 0, 0.0f, 70.0f);
    EXPECT_NEAR(s.stick->dragDir.y, 0.5f, 1e-5f);
    EXPECT_NEAR(s.stick->angle, 0.0f, 1e-4f);
}

TEST(Joystick, KeysDriveTheFreeStick) {
    Stick s;
    // An arrow and a letter key are mixed on purpose. Up gives (0, 1) and D gives (1, 0); their
    // sum is scaled to length 1, so each part is 1 / sqrt(2), about 0.7071.
    s.engine.input().QueueKey(KeyCode::UpArrow, true);
    s.engine.input().QueueKey(KeyCode::D, true);
    s.engine.StepFrame();
    EXPECT_EQ(s.stick->touchId(), Joystick::keyboardTouchId);
    EXPECT_NEAR(s.stick->dragDir.x, 0.70710678f, 1e-5f);
    EXPECT_NEAR(s.stick->dragDir.y, 0.70710678f, 1e-5f);
    EXPECT_NEAR(s.stick->angle, -45.0f, 1e-4f);
    EXPECT_TRUE(s.stick->isMoving());
    EXPECT_FALSE(s.stick->isDragging());

    // A pointer cannot take the stick while keys hold it.
    s.Finger(&TestSupport::EngineFixture::FingerDown, 0, 0.0f, 0.0f);
    s.Finger(&TestSupport::EngineFixture::FingerMove, 0, 50.0f, 0.0f);
    EXPECT_EQ(s.stick->touchId(), Joystick::keyboardTouchId);

    s.engine.input().QueueKey(KeyCode::UpArrow, false);
    s.engine.input().QueueKey(KeyCode::D, false);
    s.engine.StepFrame();
    EXPECT_EQ(s.stick->touchId(), Joystick::noTouchId);
    EXPECT_FLOAT_EQ(s.stick->dragDir.x, 0.0f);
    EXPECT_FALSE(s.knob.gameObject().activeSelf());
    EXPECT_EQ(s.ends, 0);
    EXPECT_TRUE(s.drags.empty());
    EXPECT_NEAR(s.stick->angle, -45.0f, 1e-4f);  // a zero direction keeps the last angle
}

TEST(Joystick, FixedBaseStaysVisibleAndReleaseRules) {
    Stick fixed(true);
    EXPECT_TRUE(fixed.base.gameObject().activeSelf());
    EXPECT_FALSE(fixed.knob.gameObject().activeSelf());
    fixed.Finger(&TestSupport::EngineFixture::FingerDown, 0, 30.0f, 0.0f);
    // The offset is measured from the fixed base at the origin and not from where the finger
    // landed: (30, 40) / 100 gives (0.3, 0.4).
    fixed.Finger(&TestSupport::EngineFixture::FingerMove, 0, 30.0f, 40.0f);
    EXPECT_FLOAT_EQ(fixed.base.anchoredPosition().x, 0.0f);  // a fixed base does not jump
    EXPECT_NEAR(fixed.stick->dragDir.x, 0.3f, 1e-5f);
    EXPECT_NEAR(fixed.stick->dragDir.y, 0.4f, 1e-5f);

    fixed.stick->SetIsMoving(true);  // any assignment releases
    EXPECT_EQ(fixed.stick->touchId(), Joystick::noTouchId);
    EXPECT_TRUE(fixed.base.gameObject().activeSelf());

    Stick held;
    held.Finger(&TestSupport::EngineFixture::FingerDown, 0, 0.0f, 0.0f);
    held.Finger(&TestSupport::EngineFixture::FingerMove, 0, 20.0f, 0.0f);
    // Disabling the stick in the middle of a drag ends that drag as a lifted finger would: the
    // touch is freed and DragEnded is raised once.
    held.stick->SetEnabled(false);
    EXPECT_EQ(held.stick->touchId(), Joystick::noTouchId);
    EXPECT_EQ(held.ends, 1);

    held.stick->SetEnabled(true);
    // No frame is stepped from here on, so Hide and Show have to switch the views at once. Show
    // brings up the knob although the touch was freed above.
    held.stick->Hide();
    EXPECT_FALSE(held.base.gameObject().activeSelf());
    held.stick->Show();
    EXPECT_TRUE(held.knob.gameObject().activeSelf());
}

}  // namespace
