#include "services/input/TouchMovedRecently.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

using HalvernTools::TouchMovedRecently;

TEST(TouchMovedRecently, HoldsAtStartAndAfterADragOnly) {
    TestSupport::EngineFixture engine(ServicesTests::Options());
    auto& moved = Engine::GameObject::Create("Moved").AddComponent<TouchMovedRecently>();
    engine.StepFrame(0.1f);
    EXPECT_TRUE(moved.movedRecently());   // the first 0.2 s of game clock
    // 3% of the 1080-pixel side: 32.4 pixels.
    EXPECT_NEAR(moved.dragThresholdPxSqr, 32.4f * 32.4f, 1e-2f);
    engine.StepFrame(0.15f);
    EXPECT_FALSE(moved.movedRecently());

    // A press that stays within the threshold never counts.
    engine.MouseDown(100.0f, 100.0f);
    engine.StepFrame(0.1f);
    engine.input().QueueMouseMove({130.0f, 100.0f});
    engine.StepFrame(0.1f);
    engine.MouseUp(130.0f, 100.0f);
    engine.StepFrame(0.1f);
    EXPECT_FALSE(moved.movedRecently());

    engine.MouseDown(100.0f, 100.0f);
    engine.StepFrame(0.1f);
    engine.input().QueueMouseMove({140.0f, 100.0f});
    engine.StepFrame(0.1f);
    EXPECT_TRUE(moved.movedRecently());
    engine.MouseUp(140.0f, 100.0f);
    engine.StepFrame(0.1f);   // released in this frame: 0.2 s from now on
    EXPECT_TRUE(moved.movedRecently());
    engine.StepFrame(0.15f);
    EXPECT_TRUE(moved.movedRecently());
    engine.StepFrame(0.1f);
    EXPECT_FALSE(moved.movedRecently());

    // Game clock: at time scale 0 the delay does not run out.
    engine.MouseDown(100.0f, 100.0f);
    engine.StepFrame(0.1f);
    engine.input().QueueMouseMove({200.0f, 100.0f});
    engine.StepFrame(0.1f);
    engine.MouseUp(200.0f, 100.0f);
    engine.StepFrame(0.1f);
    engine.runtime().time().timeScale = 0.0f;
    engine.StepFrames(10, 0.1f);
    EXPECT_TRUE(moved.movedRecently());
}

}  // namespace
