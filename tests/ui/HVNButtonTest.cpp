/*
 * Sends mouse input to a button on a headless canvas and checks what its helper components do:
 * vibrate, report a missing sound system or a missing button, and grow while pressed. ButtonScene
 * builds the tree and counts vibrations through a hook shared by the whole program, so one scene
 * at a time may exist. The last test looks at the canvas, camera and alpha helpers without any
 * input.
 */
#include "ui/HVNButton.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "tests/ui/WidgetTestSupport.h"
#include "ui/ButtonScale.h"
#include "ui/UIUtils.h"
#include "ui/UiHaptics.h"

namespace {

using HalvernTools::HVNButton;

// The order of the members matters: they are initialised from top to bottom, the engine must run
// before any object is made, the rectangle needs the canvas and the button needs the rectangle.
struct ButtonScene {
    TestSupport::EngineFixture engine{WidgetTests::Options()};
    Engine::EventSystem& events = TestSupport::MakeEventSystem();
    Engine::Canvas& canvas = TestSupport::MakeCanvas();
    Engine::RectTransform& rect = TestSupport::MakeImageRect("Button", canvas.rectTransform());
    Engine::Button& button = rect.gameObject().AddComponent<Engine::Button>();
    int vibrations = 0;

    ButtonScene() {
        // The hook keeps a pointer to this scene, so the destructor has to take it out before the
        // counter is gone.
        HalvernTools::UiHaptics::SetVibrate([this] { ++vibrations; });
    }
    ~ButtonScene() { HalvernTools::UiHaptics::SetVibrate(nullptr); }
    void Click() {
        const Engine::Vector2 at = WidgetTests::ScreenOf({0.0f, 0.0f});
        engine.Click(at.x, at.y);
    }
};

TEST(HVNButton, PressVibratesWhenHaptic) {
    // Each value gets a new scene, so the count starts at zero again.
    for (const bool haptic : {true, false}) {
        SCOPED_TRACE(haptic);
        ButtonScene scene;
        auto& hvn = scene.rect.gameObject().AddComponent<HVNButton>();
        hvn.haptic = haptic;
        // The component found the button on its own object; the test never assigns it.
        EXPECT_EQ(hvn.button.Get(), &scene.button);
        scene.Click();
        EXPECT_EQ(scene.vibrations, haptic ? 1 : 0);
    }
}

TEST(HVNButton, SoundIsASetUpErrorAfterTheVibration) {
    ButtonScene scene;
    auto& hvn = scene.rect.gameObject().AddComponent<HVNButton>();
    hvn.haptic = true;
    Engine::AudioClip clip("Click");
    hvn.sound = &clip;
    TestSupport::LogCapture log;
    scene.Click();
    // The vibration comes before the sound is tried, so the error does not prevent it.
    EXPECT_EQ(scene.vibrations, 1);
    EXPECT_TRUE(log.Contains("audio is not enabled"));
}

TEST(HVNButton, WithoutAButtonTheObjectIsReported) {
    TestSupport::EngineFixture engine(WidgetTests::Options());
    TestSupport::LogCapture log;
    // Adding the component is enough to get the report; no click or frame is needed.
    Engine::GameObject::Create("Bare").AddComponent<HVNButton>();
    EXPECT_TRUE(log.Contains("HVNButton: 'Bare' has no button"));
}

TEST(ButtonScale, GrowsWhilePressedOnGameTime) {
    ButtonScene scene;
    auto& grow = scene.rect.gameObject().AddComponent<HalvernTools::ButtonScale>();
    const Engine::Vector2 at = WidgetTests::ScreenOf({0.0f, 0.0f});
    scene.engine.MouseDown(at.x, at.y);
    scene.engine.StepFrame(0.02f);
    // In 0.02 s the scale gains 0.1. At that pace another 0.1 s would lead to 1.6, so the 1.2
    // below shows the upper limit. After the release it shrinks equally fast, from 1.2 to 1.1.
    EXPECT_NEAR(grow.currScale, 1.1f, 1e-4f);
    scene.engine.StepFrame(0.1f);
    EXPECT_NEAR(scene.rect.localScale().x, 1.2f, 1e-4f);
    scene.engine.MouseUp(at.x, at.y);
    scene.engine.StepFrame(0.02f);
    EXPECT_NEAR(grow.currScale, 1.1f, 1e-4f);
}

TEST(UIUtils, RootCanvasCameraAndAlpha) {
    TestSupport::EngineFixture engine(WidgetTests::Options());
    Engine::Canvas& root = TestSupport::MakeCanvas();
    Engine::RectTransform& inner = TestSupport::MakeRect("Inner", root.rectTransform());
    // A nested canvas between leaf and root: the search must go on past the nearest one to the
    // outermost.
    inner.gameObject().AddComponent<Engine::Canvas>();
    Engine::RectTransform& leaf = TestSupport::MakeImageRect("Leaf", inner);
    EXPECT_EQ(HalvernTools::UIUtils::GetRootCanvas(leaf), &root);
    EXPECT_EQ(HalvernTools::UIUtils::GetRootCanvas(Engine::GameObject::Create("Outside").transform()), nullptr);

    // The three checks build up the order of choice: no camera at all gives null, then the one
    // tagged MainCamera serves as fallback, and a camera set on the root canvas goes before it.
    EXPECT_EQ(HalvernTools::UIUtils::GetUICamera(leaf), nullptr);
    Engine::GameObject& mainView = Engine::GameObject::Create("Main");
    mainView.SetTag("MainCamera");
    auto& mainCamera = mainView.AddComponent<Engine::Camera>();
    EXPECT_EQ(HalvernTools::UIUtils::GetUICamera(leaf), &mainCamera);
    auto& uiCamera = Engine::GameObject::Create("UiCamera").AddComponent<Engine::Camera>();
    root.worldCamera = &uiCamera;
    EXPECT_EQ(HalvernTools::UIUtils::GetUICamera(leaf), &uiCamera);

    auto& image = *leaf.gameObject().GetComponent<Engine::Image>();
    image.color = {0.2f, 0.4f, 0.6f, 1.0f};
    HalvernTools::UIUtils::SetAlpha(image, 0.25f);
    EXPECT_FLOAT_EQ(HalvernTools::UIUtils::GetAlpha(image), 0.25f);
    // The colour channels stay as they were; only alpha changes.
    EXPECT_FLOAT_EQ(image.color.g, 0.4f);
}

}  // namespace
