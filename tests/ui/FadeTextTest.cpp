/*
 * Plays floating texts and follows the copy, not the template, until it is gone. PlayInstance puts
 * a copy with the given text under the parent and returns a task that completes once the copy has
 * ended, whether by itself or because something else destroyed it. The log must stay free of
 * errors in both cases.
 */
#include "ui/FadeText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/ui/Label.h"
#include "support/LogCapture.h"
#include "tests/ui/WindowsTestSupport.h"

namespace {

using Engine::GameObject;
using Engine::Task;
using Engine::Vector3;
using HalvernTools::FadeText;
using ::testing::IsEmpty;

FadeText& MakeTemplate() {
    GameObject& object = GameObject::Create("FloatingText");
    auto& text = object.AddComponent<FadeText>();
    text.label = &object.AddComponent<Engine::Label>();
    return text;
}

TEST(FadeText, ACopyDriftsAndFadesOutThenDestroysItself) {
    TestSupport::EngineFixture engine(WindowTests::Options());
    TestSupport::LogCapture capture;
    FadeText& floating = MakeTemplate();
    GameObject& parent = GameObject::Create("Parent");
    Task<void> playing = floating.PlayInstance("+25", {0.0f, 100.0f, 0.0f}, &parent.transform());
    // The template is off by now, so that just the copy can be seen.
    EXPECT_FALSE(floating.gameObject().activeSelf());
    ASSERT_EQ(parent.transform().childCount(), 1);
    GameObject& copy = parent.transform().GetChild(0).gameObject();
    const Engine::Handle<GameObject> copyHandle(&copy);
    auto* label = copy.GetComponent<Engine::Label>();
    EXPECT_TRUE(copy.activeSelf());
    EXPECT_EQ(label->text, "+25");
    EXPECT_EQ(label->alpha(), 1.0f);
    EXPECT_EQ(copy.transform().position(), Vector3(0.0f, 100.0f, 0.0f));

    float lastAlpha = 1.0f;
    Vector3 lastPosition;
    int frames = 0;
    while (copyHandle && frames < 100) {
        // Read before each step, because the step may destroy the copy and its label with it.
        // After the loop these hold the values of the last frame the copy was alive.
        lastAlpha = label->alpha();
        lastPosition = copy.transform().position();
        EXPECT_LE(lastAlpha, 1.0f);
        engine.StepFrame(0.05f);
        ++frames;
    }
    EXPECT_FALSE(copyHandle);
    // The values fit a life of one second seen at 0.95 s: alpha is 1 - 0.95 = 0.05, x is 10 x 0.95
    // = 9.5 and y is 100 + 30 x 0.95 = 128.5.
    EXPECT_NEAR(lastAlpha, 0.05f, 1e-4f);   // the last shown frame is just before the end
    EXPECT_NEAR(lastPosition.x, 9.5f, 1e-3f);
    EXPECT_NEAR(lastPosition.y, 128.5f, 1e-3f);
    EXPECT_TRUE(playing.IsCompletedSuccessfully());
    EXPECT_THAT(capture.Errors(), IsEmpty());
}

TEST(FadeText, ACopyDestroyedFromOutsideEndsThePlayingQuietly) {
    TestSupport::EngineFixture engine(WindowTests::Options());
    TestSupport::LogCapture capture;
    FadeText& floating = MakeTemplate();
    GameObject& parent = GameObject::Create("Parent");
    Task<void> playing = floating.PlayInstance("-3", Vector3::zero, &parent.transform());
    // One short step leaves the copy in the middle of its life, so the destruction hits a playing
    // that is still running.
    engine.StepFrame(0.1f);
    engine.runtime().Destroy(&parent.transform().GetChild(0).gameObject());
    engine.StepFrames(3, 0.1f);
    EXPECT_TRUE(playing.IsCompletedSuccessfully());
    EXPECT_THAT(capture.Errors(), IsEmpty());
}

}  // namespace
