#include "services/settings/InternetProgressView.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "support/LogCapture.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

TEST(InternetProgressView, TurnsAndWindsOnRealTimeEvenWhenTheGameIsPaused) {
    ServicesTests::DeviceFixture fixture;
    Engine::GameObject& picture = Engine::GameObject::Create("Spinner");
    auto& image = picture.AddComponent<Engine::Image>();
    image.SetFillAmount(0.5f);
    auto& view = Engine::GameObject::Create("Progress").AddComponent<HalvernTools::InternetProgressView>();
    view.pic = &image;
    view.speed1 = 90.0f;
    view.speed2 = 180.0f;
    Engine::Time::SetTimeScale(0.0f);
    fixture.engine.StepFrame(0.5f);
    EXPECT_NEAR(picture.transform().localEulerAngles().z, 45.0f, 1e-3f);
    EXPECT_NEAR(image.fillAmount(), 0.75f, 1e-6f);
    fixture.engine.StepFrame(1.0f);
    EXPECT_NEAR(picture.transform().localEulerAngles().z, 135.0f, 1e-3f);
    EXPECT_NEAR(image.fillAmount(), 0.25f, 1e-6f);   // wound past full, back round to a quarter
}

// The engine logs an exception from a hook and goes on, so "nothing" is asserted: no line in the
// log, the view's settings and its own object as they were, and a picture it was not given left alone.
TEST(InternetProgressView, WithoutAPictureDoesNothing) {
    ServicesTests::DeviceFixture fixture;
    Engine::GameObject& other = Engine::GameObject::Create("OtherPicture");
    auto& image = other.AddComponent<Engine::Image>();
    image.SetFillAmount(0.5f);
    Engine::GameObject& object = Engine::GameObject::Create("Progress");
    auto& view = object.AddComponent<HalvernTools::InternetProgressView>();
    view.speed1 = 90.0f;
    view.speed2 = 180.0f;
    TestSupport::LogCapture log;
    fixture.engine.StepFrames(3);
    EXPECT_TRUE(log.Entries().empty()) << testing::PrintToString(log.Errors());
    EXPECT_EQ(view.pic.Get(), nullptr);
    EXPECT_EQ(view.speed1, 90.0f);
    EXPECT_EQ(view.speed2, 180.0f);
    EXPECT_EQ(object.transform().localEulerAngles().z, 0.0f);
    EXPECT_EQ(other.transform().localEulerAngles().z, 0.0f);
    EXPECT_EQ(image.fillAmount(), 0.5f);
}

}  // namespace
