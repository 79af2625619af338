// The two spinning tweens turn at their speed whatever the progress, on game time only.

#include "ui/TweenSpinning.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"
#include "ui/TransformRotation.h"

namespace {

TEST(TweenSpinning, BothSpinnersTurnAtTheirSpeedAndStopWhileThePauseHolds) {
    for (const bool local : {true, false}) {
        SCOPED_TRACE(local ? "TransformRotation" : "TweenSpinning");
        TestSupport::EngineFixture engine;
        auto& object = Engine::GameObject::Create("Spinner");
        HalvernTools::TweenInTime* tween = nullptr;
        if (local) {
            auto& rotation = object.AddComponent<HalvernTools::TransformRotation>();
            rotation.tgt = &object.transform();
            rotation.angleSpeed = {0.0f, 0.0f, 40.0f};
            tween = &rotation;
        } else {
            auto& spinning = object.AddComponent<HcUtils::TweenSpinning>();
            spinning.target = &object.transform();
            spinning.rotation = {0.0f, 0.0f, 40.0f};
            tween = &spinning;
        }
        tween->duration = 0.1f;   // the progress swings fast; the turning must not follow it
        tween->realtime = true;   // real time drives the clock, but the turn follows game time
        tween->PlayLooped();
        engine.StepFrames(4, 0.25f);
        EXPECT_NEAR(object.transform().eulerAngles().z, 40.0f, 1e-2f);
        Engine::Time::SetTimeScale(0.0f);
        engine.StepFrames(4, 0.25f);
        EXPECT_NEAR(object.transform().eulerAngles().z, 40.0f, 1e-2f);
        EXPECT_GT(tween->elapsed, 1.0f);
    }
}

}  // namespace
