/*
 * Loads kit input components from scene JSON and checks that the registered types, fields and
 * references are enough to make them work together. One finger drag then runs through the
 * joystick, the link and the swipe detector at the same time. A second test reads the swipe enum
 * straight from a type registry, without an engine.
 */
#include "kit/input/KitInputTypes.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "kit/input/HCJoystickView.h"
#include "kit/input/InputProcessor.h"
#include "kit/input/JoystickCharacterController.h"
#include "tests/kit/input/KitInputTestSupport.h"

namespace {

using Engine::Vector2;
using HcUtils::HCJoystick;
using HcUtils::HCJoystickView;
using HcUtils::InputProcessor;
using HcUtils::JoystickCharacterController;
using KitInputTests::RecordingControllable;

// Callers dereference the result at once, so a name passed here has to match an object in the
// scene text.
Engine::GameObject* Named(const std::string& name) { return Engine::GameObject::Find(name); }

TEST(KitInputTypes, AJoystickSceneLoadsFromItsSceneFieldsAndSteers) {
    TestSupport::EngineFixture engine(KitInputTests::Options());
    // References name component ids, not object ids: 2 and 3 are the two RectTransforms, and 40 is
    // the player's recording component, while 4 is the player object itself.
    ASSERT_TRUE(engine.LoadScene(R"({"objects": [
        {"id": 1, "name": "Joystick", "components": [
            {"type": "HcUtils.HCJoystick", "fields": {"isFixed": true, "maxDistance": 40}},
            {"type": "HcUtils.HCJoystickView",
             "fields": {"originView": {"ref": 2}, "pointerView": {"ref": 3}, "uiCamera": null}}]},
        {"name": "Base", "parent": 1, "components": [{"id": 2, "type": "Engine.RectTransform"}]},
        {"name": "Knob", "parent": 1, "components": [{"id": 3, "type": "Engine.RectTransform"}]},
        {"id": 4, "name": "Player", "components": [{"id": 40, "type": "RecordingControllable"}]},
        {"name": "Link", "components": [
            {"type": "HcUtils.JoystickCharacterController", "fields": {"target": {"ref": 40}, "relativeOffset": true}}]},
        {"name": "Swipes", "components": [{"type": "HcUtils.InputProcessor", "fields": {"minDistance": 25}}]}
    ]})"));
    HCJoystick& stick = *Named("Joystick")->GetComponent<HCJoystick>();
    const HCJoystickView& view = *Named("Joystick")->GetComponent<HCJoystickView>();
    RecordingControllable& steered = *Named("Player")->GetComponent<RecordingControllable>();
    const InputProcessor& swipes = *Named("Swipes")->GetComponent<InputProcessor>();
    EXPECT_EQ(HCJoystick::instance(), &stick);
    EXPECT_EQ(InputProcessor::instance(), &swipes);
    EXPECT_TRUE(stick.isFixed);
    // The scene text sets no joystick on the view, so the view has to find the one it uses by
    // itself.
    EXPECT_EQ(view.joystick.Get(), &stick);
    EXPECT_EQ(view.pointerView.Get(), Engine::AsRectTransform(&Named("Knob")->transform()));
    EXPECT_EQ(Named("Link")->GetComponent<JoystickCharacterController>()->controllable.Get(), &steered);

    // The recorder starts with control off, so without this call the link would forward none of
    // the drag below.
    steered.SetCanControl(true);
    engine.FingerDown(0, 100.0f, 100.0f);
    engine.StepFrames(2);
    engine.FingerMove(0, 120.0f, 100.0f);
    engine.StepFrames(2);
    EXPECT_EQ(stick.dragDir, Vector2(0.5f, 0.0f));   // 20 pixels on a 40-pixel radius
    EXPECT_TRUE(Named("Base")->activeSelf());
    // Relative: the link sends the pixels moved, not the direction.
    EXPECT_THAT(steered.drags, testing::Contains(Vector2(20.0f, 0.0f)));
    // With a limit of 10, as in the swipe tests, these 20 pixels would already be a swipe, so None
    // shows that minDistance was read from the scene.
    EXPECT_EQ(swipes.lastSwipe, HcUtils::SwipeType::None);   // 20 pixels in a frame fall short of 25

    // From 120 to 150 is 30 pixels in one frame, more than 25. The touch can still swipe because
    // its first move fell short and did not use it up.
    engine.FingerMove(0, 150.0f, 100.0f);
    engine.StepFrames(2);
    EXPECT_EQ(swipes.lastSwipe, HcUtils::SwipeType::Right);
}

TEST(KitInputTypes, SwipeTypeIsRegisteredWithItsValues) {
    Engine::TypeRegistry registry;
    HcUtils::RegisterKitInputTypes(registry);
    const Engine::TypeInfo* type = registry.FindByName("HcUtils.SwipeType", true);
    ASSERT_NE(type, nullptr);
    std::vector<std::pair<std::string, std::int64_t>> values;
    for (const auto& value : type->enumValues) values.emplace_back(value.name, value.value);
    const std::vector<std::pair<std::string, std::int64_t>> expected = {
        {"None", 0}, {"Up", 1}, {"Down", 2}, {"Right", 3}, {"Left", 4}};
    // Comparing whole lists checks names, numbers and order together, and fails on an extra value
    // as well as on a missing one.
    EXPECT_EQ(values, expected);
}

}  // namespace
