/*
 * Drives a multiplier badge through UpdateView and checks its label, its time fill and the clips
 * it plays while appearing and disappearing. The fixture builds the badge inactive with a clip
 * player and two clips of known length, and the tests then step the engine by chosen times.
 * Showing takes effect at once, whereas hiding lasts until the deactivation clip has run out. A
 * show that arrives in between cancels the hiding.
 */
#include "ui/MultiplierButtonView.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "tests/ui/WindowsTestSupport.h"

namespace {

using HalvernTools::MultiplierButtonView;

class MultiplierButtonViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::GameObject& object = Engine::GameObject::Create("Badge");
        // SetUp leaves the badge inactive, so it is the first UpdateView(true, ...) that has to
        // activate it.
        object.SetActive(false);
        view = &object.AddComponent<MultiplierButtonView>();
        player = &object.AddComponent<Engine::ClipPlayer>();
        // With automatic play off, a clip that is running was started by the view, which is what
        // Playing() is meant to tell.
        player->playAutomatically = false;
        player->clips = {activate.get(), deactivate.get()};
        view->animator = player;
        view->deactivationClip = deactivate.get();
        view->multiplier = &Engine::GameObject::Create("Text", &object.transform()).AddComponent<Engine::Label>();
        view->remainingTimeFill =
            &Engine::GameObject::Create("Fill", &object.transform()).AddComponent<Engine::Image>();
    }
    // The null check covers the time when no clip is playing, so a failed comparison prints a
    // message and does not crash the test.
    [[nodiscard]] std::string Playing() const {
        const Engine::AnimationClip* clip = player->playingClip();
        return clip != nullptr ? clip->name() : "";
    }

    // Members are built before SetUp runs, so the engine and both clips exist by the time it
    // creates objects and hands out clip pointers.
    TestSupport::EngineFixture engine{WindowTests::Options()};
    std::unique_ptr<Engine::AnimationClip> activate = std::make_unique<Engine::AnimationClip>("activate", 0.3f);
    std::unique_ptr<Engine::AnimationClip> deactivate = std::make_unique<Engine::AnimationClip>("deactivate", 0.5f);
    MultiplierButtonView* view = nullptr;
    Engine::ClipPlayer* player = nullptr;
};

TEST_F(MultiplierButtonViewTest, TheLabelRoundsHalvesToEven) {
    // Exact halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and 0.5 gives 0. Other
    // values go to the nearest whole number. The fill is 3 / 12 = 0.25 whatever the multiplier is.
    const struct {
        double multiplier;
        const char* text;
    } rows[] = {{2.5, "x2"}, {3.5, "x4"}, {2.4, "x2"}, {2.6, "x3"}, {10.0, "x10"}, {0.5, "x0"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.multiplier);
        view->UpdateView(true, row.multiplier, 3.0f, 12.0f);
        EXPECT_EQ(view->multiplier->text, row.text);
        EXPECT_FLOAT_EQ(view->remainingTimeFill->fillAmount(), 0.25f);
    }
}

TEST_F(MultiplierButtonViewTest, ShownThenHiddenPlaysBothAnimationsAndHidesAfterTheClip) {
    view->UpdateView(true, 2.0, 0.0f, 10.0f);
    EXPECT_TRUE(view->gameObject().activeSelf());
    EXPECT_EQ(Playing(), "activate");
    // 0.4 seconds outlast the 0.3-second activation clip, so the hiding below starts from a
    // finished appearance.
    engine.StepFrame(0.4f);

    view->UpdateView(false, 2.0, 0.0f, 10.0f);
    EXPECT_TRUE(view->isHiding);
    EXPECT_TRUE(view->gameObject().activeSelf());
    EXPECT_EQ(Playing(), "deactivate");
    EXPECT_EQ(view->multiplier->text, "x2");   // a hidden badge keeps its last text
    // The deactivation clip lasts 0.5 seconds. After 0.3 the badge must still be active, and after
    // 0.6 it must be gone.
    engine.StepFrame(0.3f);
    EXPECT_TRUE(view->gameObject().activeSelf());
    engine.StepFrame(0.3f);
    EXPECT_FALSE(view->gameObject().activeSelf());
    EXPECT_FALSE(view->isHiding);
}

TEST_F(MultiplierButtonViewTest, ShowingDuringTheHidingCancelsItAtOnce) {
    view->UpdateView(true, 2.0, 0.0f, 10.0f);
    view->UpdateView(false, 2.0, 0.0f, 10.0f);
    engine.StepFrame(0.2f);
    view->UpdateView(true, 3.0, 1.0f, 10.0f);
    EXPECT_FALSE(view->isHiding);
    EXPECT_EQ(Playing(), "activate");
    // Five steps add up to one second, well past the moment when the cancelled hiding would have
    // ended, so a leftover hide would show up here.
    engine.StepFrames(5, 0.2f);
    EXPECT_TRUE(view->gameObject().activeSelf());
    EXPECT_EQ(view->multiplier->text, "x3");
}

}  // namespace
