#include "debug/DebugStopTime.h"

#include <gtest/gtest.h>

#include "ECSGame/GameTime.h"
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

}  // namespace
