/*
 * Checks the link that passes a joystick's drags on to a steered object while control is switched
 * on. Control changes travel from the steered object's event to the link, which then adds or
 * removes its own listeners on the joystick. The tests watch both ends: the drags and drag ends
 * the object recorded, and the listener counts on the events.
 */
#include "kit/input/JoystickCharacterController.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "tests/kit/input/KitInputTestSupport.h"

namespace {

using Engine::Vector2;
using HcUtils::JoystickCharacterController;
using KitInputTests::JoystickScene;
using KitInputTests::RecordingControllable;

constexpr Vector2 stickStart{500.0f, 800.0f};

// The joystick scene with a steered object and the link between them.
struct LinkScene : JoystickScene {
    Engine::GameObject& player = Engine::GameObject::Create("Player");
    RecordingControllable& steered = player.AddComponent<RecordingControllable>();
    JoystickCharacterController* link = nullptr;

    explicit LinkScene(bool relativeOffset = false) {
        Engine::GameObject& holder = Engine::GameObject::Create("Link");
        // The holder stays inactive until the fields are set, so that the link finds its target
        // and mode in place when it becomes active.
        holder.SetActive(false);
        link = &holder.AddComponent<JoystickCharacterController>();
        link->target = &steered;
        link->relativeOffset = relativeOffset;
        holder.SetActive(true);
        engine.StepFrame();
    }
};

TEST(JoystickCharacterController, ForwardsDirectionOrPixelMovementWhileControlIsOn) {
    struct Case {
        bool relativeOffset;
        Vector2 expected;   // what the second frame of the drag sends
    };
    // The drag moves (30, 40) pixels. Divided by the stick's maxDistance of 100 that is (0.3,
    // 0.4); in relative mode the pixels are sent as they are.
    const Case cases[] = {{false, {0.3f, 0.4f}}, {true, {30.0f, 40.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "relativeOffset " << c.relativeOffset);
        LinkScene s(c.relativeOffset);
        EXPECT_EQ(s.link->controllable.Get(), &s.steered);
        s.Down(0, stickStart);
        EXPECT_TRUE(s.steered.drags.empty());   // control is off at first

        // Switched on with the finger already down: the link joins the running drag, and the one
        // frame stepped after this gives exactly one drag.
        s.steered.SetCanControl(true);
        EXPECT_TRUE(s.link->CanControl());
        s.Move(0, stickStart + Vector2(30.0f, 40.0f));
        ASSERT_EQ(s.steered.drags.size(), 1u);
        EXPECT_EQ(s.steered.drags[0], c.expected);
        s.Up(0, stickStart + Vector2(30.0f, 40.0f));
        EXPECT_EQ(s.steered.dragEnds, 1);
    }
}

TEST(JoystickCharacterController, SwitchingControlOffMidDragSendsNoDragEnd) {
    LinkScene s;
    s.steered.SetCanControl(true);
    s.steered.SetCanControl(true);   // the same value again adds nothing
    s.link->SetCanControl(true);
    EXPECT_EQ(s.stick.Dragged.listenerCount(), 2);   // the test's recorder and the link
    s.Down(0, stickStart);
    s.Move(0, stickStart + Vector2(10.0f, 0.0f));
    // The press frame and the move frame send one drag each. A second subscription from the
    // repeated switches would raise this number.
    EXPECT_EQ(s.steered.drags.size(), 2u);   // once per frame, not once per switch

    // Switching off removes both of the link's listeners at once, so the steered object hears
    // nothing of the later release and must not count on a drag end to stop.
    s.steered.SetCanControl(false);
    s.Move(0, stickStart + Vector2(20.0f, 0.0f));
    s.Up(0, stickStart + Vector2(20.0f, 0.0f));
    EXPECT_EQ(s.steered.drags.size(), 2u);
    EXPECT_EQ(s.steered.dragEnds, 0);
    EXPECT_EQ(s.stick.Dragged.listenerCount(), 1);
    EXPECT_EQ(s.stick.DragEnded.listenerCount(), 1);
}

TEST(JoystickCharacterController, ADestroyedLinkLeavesTheJoystickAndSteersNothing) {
    LinkScene s;
    s.steered.SetCanControl(true);
    s.engine.runtime().Destroy(&s.link->gameObject());
    s.engine.StepFrame();
    EXPECT_EQ(s.stick.Dragged.listenerCount(), 1);
    EXPECT_EQ(s.stick.DragEnded.listenerCount(), 1);
    EXPECT_EQ(s.steered.changed.listenerCount(), 0);
    s.Down(0, stickStart);
    s.Up(0, stickStart);
    // The changed event has no listeners left, so this call must reach nothing of the destroyed
    // link.
    s.steered.SetCanControl(false);
    EXPECT_TRUE(s.steered.drags.empty());
    EXPECT_EQ(s.steered.dragEnds, 0);
}

TEST(JoystickCharacterController, AGoneJoystickIsNeverTouched) {
    TestSupport::LogCapture log;
    LinkScene s;
    s.steered.SetCanControl(true);
    // The joystick goes first while the link lives on. From here the scene's stick reference must
    // not be used.
    s.engine.runtime().Destroy(&s.object);
    s.engine.StepFrame();
    s.steered.SetCanControl(false);   // nothing to unsubscribe from
    s.steered.SetCanControl(true);    // nothing to subscribe to
    EXPECT_TRUE(s.link->CanControl());
    EXPECT_TRUE(log.Contains("JoystickCharacterController: no joystick"));
    s.engine.runtime().Destroy(&s.link->gameObject());
    s.engine.StepFrame();
    EXPECT_TRUE(log.Errors().empty());
}

TEST(JoystickCharacterController, ATargetThatIsNotControllableLeavesTheLinkIdle) {
    TestSupport::LogCapture log;
    JoystickScene s;
    Engine::GameObject& holder = Engine::GameObject::Create("Link");
    holder.SetActive(false);
    auto& link = holder.AddComponent<JoystickCharacterController>();
    // The joystick is a component but not a controllable, so the link resolves its target to null.
    link.target = &s.stick;
    holder.SetActive(true);
    EXPECT_EQ(link.controllable.Get(), nullptr);
    // With no steered object to raise the change, the link is switched on directly; the drag below
    // then has nowhere to go.
    link.SetCanControl(true);
    s.Down(0, stickStart);
    s.Move(0, stickStart + Vector2(10.0f, 0.0f));
    s.Up(0, stickStart + Vector2(10.0f, 0.0f));
    EXPECT_EQ(s.ends, 1);
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
