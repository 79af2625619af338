/*
 * Tests delayed showing and the close handler of windows, each on a fresh engine with a registry
 * made by RegistryBuilder. Windows are added first and Create() then activates the registry, so
 * the lookups have a list to search. Frames are stepped by hand with set lengths, so the point at
 * which a wait ends is known.
 */
#include "ui/Window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/runtime/Runtime.h"
#include "support/LogCapture.h"
#include "tests/ui/WindowsTestSupport.h"

namespace {

using Engine::GameObject;
using HalvernTools::Window;
using ::testing::IsEmpty;
using namespace WindowTests;

TEST(Window, ShowWithDelayWaitsRealTimeThenShowsTheWindowFoundAtTheCall) {
    TestSupport::EngineFixture engine(Options());
    RegistryBuilder builder;
    auto& derived = AddWindow<DerivedWindow>(builder.root, "Derived");
    auto& other = AddWindow<OtherWindow>(builder.root, "Other", true);
    builder.Create();
    int asked = 0;
    auto& probe = GameObject::Create("Probe").AddComponent<Probe>();
    // The call is made inside a frame step, and clearing onUpdate first makes it happen once.
    // Probe runs a copy of the function, so the lambda survives clearing its own holder.
    probe.onUpdate = [&] {
        probe.onUpdate = nullptr;
        Window::ShowWithDelay<PlainWindow>([&](PlainWindow& window) {
            ++asked;
            EXPECT_EQ(&window, &derived);   // found with inheritance
            return 0.5f;
        });
    };
    engine.StepFrame(0.25f);   // the call; the wait counts from the next frame
    EXPECT_EQ(asked, 1);
    Engine::Time::SetTimeScale(0.0f);   // the wait is on real time
    // 0.25 s of the 0.5 s have passed here, so the window stays hidden; the next step reaches 0.5
    // s.
    engine.StepFrame(0.25f);
    EXPECT_FALSE(derived.shown());
    engine.StepFrame(0.25f);
    EXPECT_TRUE(derived.shown());
    EXPECT_FALSE(other.shown());
}

TEST(Window, ShowWithDelayWithoutAMatchingWindowDoesNotAskForTheDelay) {
    TestSupport::EngineFixture engine(Options());
    TestSupport::LogCapture capture;
    RegistryBuilder builder;
    AddWindow<OtherWindow>(builder.root, "Other");
    builder.Create();
    bool asked = false;
    Window::ShowWithDelay<PlainWindow>([&](PlainWindow&) {
        asked = true;
        return 0.0f;
    });
    // The overload with a fixed delay must be just as quiet when nothing matches.
    Window::ShowWithDelay<PlainWindow>(0.0f);
    engine.StepFrames(3);
    EXPECT_FALSE(asked);
    EXPECT_THAT(capture.Errors(), IsEmpty());
}

TEST(Window, AWindowDestroyedDuringTheDelayIsNotShown) {
    TestSupport::EngineFixture engine(Options());
    TestSupport::LogCapture capture;
    RegistryBuilder builder;
    auto& window = AddWindow<PlainWindow>(builder.root, "A");
    builder.Create();
    Window::ShowWithDelay<PlainWindow>(0.5f);
    engine.StepFrame(0.25f);
    engine.runtime().Destroy(&window.gameObject());
    // With the 0.25 s before the destruction this makes 1.25 s, well past the 0.5 s delay, so the
    // wait surely ends with its window gone.
    engine.StepFrames(4, 0.25f);
    EXPECT_THAT(capture.Errors(), IsEmpty());
}

TEST(Window, OnClosePressedHidesTheWindow) {
    TestSupport::EngineFixture engine(Options());
    RegistryBuilder builder;
    auto& window = AddWindow<PlainWindow>(builder.root, "A", true);
    builder.Create();
    window.OnClosePressed();
    EXPECT_FALSE(window.shown());
}

}  // namespace
