#include "services/settings/InternetProgressView.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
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

TEST(InternetProgressView, WithoutAPictureDoesNothing) {
    ServicesTests::DeviceFixture fixture;
    Engine::GameObject::Create("Progress").AddComponent<HalvernTools::InternetProgressView>();
    fixture.engine.StepFrames(3);
    SUCCEED();
}

}  // namespace
