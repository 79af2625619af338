#include "debug/DebugStopTime.h"

#include <gtest/gtest.h>

#include "ECSGame/GameTime.h"
#include "engine/ui/InputField.h"
#include "tests/debug/DebugTestScene.h"

namespace {

using HalvernTools::ECSGame::GameTime;

TEST(DebugStopTime, EachReleaseOfTheKeyTogglesThePause) {
    TestSupport::EngineFixture engine{DebugTests::Options()};
    auto& stop = Engine::GameObject::Create("Stop").AddComponent<HalvernTools::DebugTools::DebugStopTime>();
    engine.PressKey(Engine::KeyCode::Space);
    EXPECT_TRUE(GameTime::paused());
    engine.PressKey(Engine::KeyCode::A);
    EXPECT_TRUE(GameTime::paused()) << "other keys do nothing";
    engine.PressKey(Engine::KeyCode::Space);
    EXPECT_FALSE(GameTime::paused());

    stop.button = Engine::KeyCode::P;
    engine.PressKey(Engine::KeyCode::P);
    EXPECT_TRUE(GameTime::paused());
}

// A space typed into a text field is a letter of its text: the pause key leaves the game as it is
// while a field takes the keys, and works again once the edit ends.
TEST(DebugStopTime, TheKeyTypedIntoATextFieldDoesNotToggleThePause) {
    TestSupport::EngineFixture engine{DebugTests::Options()};
    Engine::GameObject::Create("Stop").AddComponent<HalvernTools::DebugTools::DebugStopTime>();
    TestSupport::MakeEventSystem();
    Engine::Canvas& canvas = TestSupport::MakeCanvas();
    auto& field =
        TestSupport::MakeImageRect("Field", canvas.rectTransform()).gameObject().AddComponent<Engine::InputField>();
    field.ActivateInputField();
    engine.StepFrame();
    ASSERT_TRUE(field.isFocused());

    engine.input().QueueText(" ");
    engine.PressKey(Engine::KeyCode::Space);
    EXPECT_FALSE(GameTime::paused());
    EXPECT_EQ(field.text(), " ");

    field.DeactivateInputField();
    engine.StepFrame();
    engine.PressKey(Engine::KeyCode::Space);
    EXPECT_TRUE(GameTime::paused());
}

}  // namespace
