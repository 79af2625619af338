#include "kit/scene/FogDisabler.h"

#include <gtest/gtest.h>

#include "engine/render/RenderSettings.h"
#include "engine/render/SceneFrame.h"
#include "support/LogCapture.h"
#include "tests/kit/scene/KitSceneTestSupport.h"

namespace {

using Engine::GameObject;
using Engine::RenderSettings;

class FogDisablerTest : public KitSceneTests::KitSceneTest {
protected:
    FogDisablerTest() {
        GameObject::Create("World camera").AddComponent<Engine::Camera>().depth = 0.0f;
        GameObject& uiObject = GameObject::Create("UI camera");
        uiObject.AddComponent<Engine::Camera>().depth = 1.0f;
        disabler = &uiObject.AddComponent<HcUtils::FogDisabler>();
    }

    // The fog switch each camera drew with, in drawing order.
    static std::vector<bool> FogPerCamera() {
        Engine::SceneFrame frame;
        Engine::BuildSceneFrame(frame);
        std::vector<bool> fog;
        for (const Engine::CameraPass& pass : frame.cameras) fog.push_back(pass.settings.fog);
        return fog;
    }

    HcUtils::FogDisabler* disabler = nullptr;
};

// Faults caught: fog switched off for every camera, not restored after the camera drew (or
// restored to on when it was off), still switched off after the disabler is disabled.
TEST_F(FogDisablerTest, OnlyItsCameraDrawsWithoutFog) {
    struct Case {
        bool fog;
        bool enabled;
        std::vector<bool> drawn;
    };
    const Case cases[] = {{true, true, {true, false}},
                          {false, true, {false, false}},
                          {true, false, {true, true}},
                          {true, true, {true, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fog " << c.fog << " enabled " << c.enabled);
        RenderSettings::SetFog(c.fog);
        disabler->SetEnabled(c.enabled);
        EXPECT_EQ(FogPerCamera(), c.drawn);
        EXPECT_EQ(RenderSettings::fog(), c.fog);
        if (c.enabled) {
            EXPECT_EQ(disabler->previousFogState, c.fog);
        }
    }
}

// Fault caught: a disabler on an object without a camera going unnoticed.
TEST(FogDisabler, WithoutACameraItWarns) {
    HcUtils::ThemeSet::activeSet = 0;
    TestSupport::EngineFixture engine(KitSceneTests::Options());
    TestSupport::LogCapture log;
    GameObject::Create("Lamp").AddComponent<HcUtils::FogDisabler>();
    EXPECT_TRUE(log.Contains("FogDisabler: no camera on 'Lamp'"));
}

}  // namespace
