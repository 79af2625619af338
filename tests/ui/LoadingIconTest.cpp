/*
 * Steps a loading icon through nine quarter-second frames and checks the image's fill and the
 * object's rotation after each one.
 */
#include "ui/LoadingIcon.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "tests/ui/WindowsTestSupport.h"

namespace {

TEST(LoadingIcon, TheFillSwingsOverASecondAndTheIconTurnsWhileItFalls) {
    TestSupport::EngineFixture engine(WindowTests::Options());
    auto& object = Engine::GameObject::Create("Loading");
    auto& image = object.AddComponent<Engine::Image>();
    object.AddComponent<RZQ::UI::LoadingIcon>();
    struct Row {
        float fill;
        float angle;   // about z, degrees; 0 while rising
    };
    // While the fill falls the angle is fill * 360, so 0.75 gives 270 and 0.25 gives 90. The last
    // row, at 2.25 seconds, shows the cycle starting over with a rise and no turn.
    const Row rows[] = {{0.25f, 0.0f},  {0.5f, 0.0f},   {0.75f, 0.0f}, {1.0f, 0.0f}, {0.75f, 270.0f},
                        {0.5f, 180.0f}, {0.25f, 90.0f}, {0.0f, 0.0f},  {0.25f, 0.0f}};
    for (const Row& row : rows) {
        engine.StepFrame(0.25f);
        SCOPED_TRACE(engine.runtime().time().time);
        EXPECT_FLOAT_EQ(image.fillAmount(), row.fill);
        EXPECT_NEAR(object.transform().eulerAngles().z, row.angle, 1e-3f);
    }
}

}  // namespace
