#include "services/input/TouchesManager.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

using Engine::Vector2;
using HalvernTools::Touch;
using HalvernTools::TouchesManager;

struct Tracking {
    TestSupport::EngineFixture engine{ServicesTests::Options()};
    TouchesManager& manager = TouchesManager::instance();
    int downs = 0;

    Tracking() {
        manager.onInputDown.AddListener([this] {
            ++downs;
            seenWhenRaised = manager.touches.size();
        });
        engine.StepFrame();
    }
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const auto& touch : manager.touches) ids.push_back(touch->id);
        return ids;
    }
    std::size_t seenWhenRaised = 0;
};

TEST(TouchesManager, LiftingOneOfTwoFingersDropsEveryTouchForAFrame) {
    Tracking t;
    t.engine.FingerDown(0, 100.0f, 100.0f);
    t.engine.FingerDown(1, 500.0f, 500.0f);
    t.engine.StepFrame();
    EXPECT_EQ(t.Ids(), (std::vector<int>{0, 1}));
    EXPECT_EQ(t.downs, 2);
    EXPECT_EQ(t.seenWhenRaised, 1u);   // raised before the second touch was made

    t.engine.FingerUp(1, 500.0f, 500.0f);
    t.engine.FingerMove(0, 120.0f, 100.0f);
    t.engine.StepFrame();   // the lifted finger is still reported in its ending frame
    EXPECT_EQ(t.Ids(), (std::vector<int>{0, 1}));
    t.engine.FingerMove(0, 150.0f, 100.0f);
    t.engine.StepFrame();
    EXPECT_TRUE(t.Ids().empty());

    t.engine.FingerMove(0, 160.0f, 100.0f);
    t.engine.StepFrame();
    ASSERT_EQ(t.Ids(), std::vector<int>{0});
    const Touch& again = *t.manager.touches.front();
    EXPECT_FLOAT_EQ(again.startScreenCoo.x, 160.0f);
    EXPECT_FLOAT_EQ(again.deltaScreenCoo.x, 0.0f);
    EXPECT_FALSE(again.began) << "made again, not gone down";
    EXPECT_EQ(t.downs, 3);

    t.engine.FingerMove(0, 175.0f, 90.0f);
    t.engine.StepFrame();
    EXPECT_FLOAT_EQ(again.deltaScreenCoo.x, 15.0f);
    EXPECT_FLOAT_EQ(again.deltaScreenCoo.y, -10.0f);
    EXPECT_FLOAT_EQ(again.startScreenCoo.x, 160.0f);
    EXPECT_EQ(t.manager.GetTouch(0), &again);
    EXPECT_EQ(t.manager.GetTouch(1), nullptr);
}

TEST(TouchesManager, MouseIsMinusOneAndGivesWayToFingers) {
    Tracking t;
    t.engine.MouseDown(300.0f, 400.0f);
    t.engine.StepFrame();
    EXPECT_EQ(t.Ids(), std::vector<int>{-1});
    t.engine.FingerDown(4, 10.0f, 10.0f);
    t.engine.StepFrame();
    EXPECT_TRUE(t.Ids().empty());   // the mouse touch ends
    t.engine.StepFrame();
    EXPECT_EQ(t.Ids(), std::vector<int>{4});
    t.engine.FingerUp(4, 10.0f, 10.0f);
    t.engine.StepFrames(2);   // the finger's ending frame, then the frame it is gone in
    EXPECT_TRUE(t.Ids().empty());
    t.engine.StepFrame();
    EXPECT_EQ(t.Ids(), std::vector<int>{-1});   // the button is still held
}

// Fault caught: a pointer that went down and moved on within one frame (a quick hand, a slow
// frame) started where it was at the frame's end, so the joystick started there and read no push.
// It starts where it went down; its movement is counted from its second frame, as ever.
TEST(TouchesManager, APointerThatMovesOnInTheFrameItWentDownStartsWhereItWentDown) {
    for (const bool mouse : {true, false}) {
        SCOPED_TRACE(mouse ? "the mouse" : "finger 0");
        Tracking t;
        if (mouse) {
            t.engine.MouseDown(300.0f, 400.0f);
            t.engine.input().QueueMouseMove({360.0f, 420.0f});
        } else {
            t.engine.FingerDown(0, 300.0f, 400.0f);
            t.engine.FingerMove(0, 360.0f, 420.0f);
        }
        t.engine.StepFrame();
        ASSERT_EQ(t.manager.touches.size(), 1u);
        const Touch& touch = *t.manager.touches.front();
        EXPECT_TRUE(touch.began);
        EXPECT_EQ(touch.startScreenCoo, Vector2(300.0f, 400.0f));
        EXPECT_EQ(touch.currScreenCoo, Vector2(360.0f, 420.0f));
        EXPECT_EQ(touch.deltaScreenCoo, Vector2::zero);
        EXPECT_EQ(t.downs, 1);

        if (mouse) {
            t.engine.input().QueueMouseMove({370.0f, 420.0f});
        } else {
            t.engine.FingerMove(0, 370.0f, 420.0f);
        }
        t.engine.StepFrame();
        EXPECT_FALSE(touch.began);
        EXPECT_EQ(touch.startScreenCoo, Vector2(300.0f, 400.0f));
        EXPECT_EQ(touch.deltaScreenCoo, Vector2(10.0f, 0.0f));
    }
}

TEST(TouchesManager, DisabledInputKeepsTheListEmpty) {
    Tracking t;
    t.manager.inputEnabled = false;
    t.engine.FingerDown(0, 10.0f, 10.0f);
    t.engine.StepFrames(2);
    EXPECT_TRUE(t.Ids().empty());
    EXPECT_EQ(t.downs, 0);
    t.manager.inputEnabled = true;
    t.engine.StepFrame();
    EXPECT_EQ(t.Ids(), std::vector<int>{0});
}

TEST(TouchesManager, StartPointInTheWorldComesFromTheWorldCamera) {
    TestSupport::EngineFixture engine(ServicesTests::Options());
    Engine::GameObject& view = Engine::GameObject::Create("Main");
    view.SetTag("MainCamera");
    auto& camera = view.AddComponent<Engine::Camera>();
    camera.orthographic = true;
    view.transform().SetPosition({1.0f, 2.0f, -10.0f});
    TouchesManager& manager = TouchesManager::instance();
    engine.StepFrame();
    EXPECT_EQ(manager.worldCamera.Get(), &camera);
    engine.FingerDown(0, 540.0f, 960.0f + 192.0f);   // a tenth of the height above the centre
    engine.StepFrame();
    ASSERT_EQ(manager.touches.size(), 1u);
    const Engine::Vector3 world = manager.touches.front()->startWorldCoo;
    EXPECT_NEAR(world.x, 1.0f, 1e-4f);
    EXPECT_NEAR(world.y, 2.0f + 1.0f, 1e-4f);
    EXPECT_NEAR(world.z, -10.0f, 1e-4f);
    // A persistent singleton: one object named after the class, kept across scene loads.
    EXPECT_EQ(manager.gameObject().name(), "TouchesManager");
    EXPECT_EQ(manager.gameObject().sceneHandle(), Engine::keptSceneHandle);
}

}  // namespace
