/*
 * Checks the windows and small views around a level: stars, ad offer, play on touch, reward
 * counter, in-game interface and scroll arrows. Tests that need a game build a level scene, attach
 * any extra objects, make the root, and then alternate an action with a frame step, because the
 * views react to the level's state on frames. The reward and arrow tests create their few objects
 * by hand and run without a root. Values held in statics have to be set before the root is made.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ECSGame/levels/CoreGameView.h"
#include "ECSGame/levels/GainedRewardView.h"
#include "ECSGame/levels/MetaGameTestTypes.h"
#include "ECSGame/levels/ScrollArrowsView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "support/UiTestTree.h"

namespace MetaGame {
namespace {

using State = ECS::Level::State;

constexpr float stepDelta = 1.0f / 64.0f;

class LevelWindowsTest : public MetaGameFixture {
protected:
    TestLevelsController& Levels() { return *MetaRoot::instance()->levels; }
    // The fatal assertion leaves only this helper; the calling test carries on after a timeout.
    void StepUntil(const std::function<bool()>& condition, float seconds = 10.0f) {
        const float end = Engine::Time::unscaledTime() + seconds;
        while (!condition() && Engine::Time::unscaledTime() < end) engine.StepFrame(stepDelta);
        ASSERT_TRUE(condition());
    }
};

TEST_F(LevelWindowsTest, TheStarsFollowTheStarCount) {
    for (const int stars : {0, 2, 3}) {
        SCOPED_TRACE(stars);
        // Each star count gets a newly launched game. The previous scene is gone after this, so
        // the scene and the root are built again.
        Relaunch();
        TestLevelsController::stars = stars;
        LevelScene scene = BuildLevelScene(engine);
        MakeRoot();
        engine.StepFrame(stepDelta);
        scene.playButton->onClick.Invoke();
        engine.StepFrame(stepDelta);   // the levels view sees the level played
        Levels().DebugWin();
        // The buttons appear after the last star, so from here on the number of lit stars is
        // final.
        StepUntil([&] { return scene.win->shown() && scene.winButtons->activeSelf(); });
        // Stars light up from the left: with a count of 2, stars 0 and 1 are on and star 2 is off;
        // with 0 all three stay off.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(scene.stars[static_cast<std::size_t>(i)]->starParent->activeSelf(), i < stars);
    }
}

TEST_F(LevelWindowsTest, TheWinWindowHidesItsAdOffer) {
    LevelScene scene = BuildLevelScene(engine);
    Engine::GameObject& adButton = Engine::GameObject::Create("XAd", &scene.win->transform());
    // The standard scene has no ad button on the win window, so one is attached here, before the
    // window is first shown.
    scene.win->xAdRewardForButton = &adButton.AddComponent<HalvernTools::Ads::WatchAdButtonView>();
    MakeRoot();
    engine.StepFrame(stepDelta);
    scene.playButton->onClick.Invoke();
    engine.StepFrame(stepDelta);
    Levels().DebugWin();
    StepUntil([&] { return scene.win->shown(); });
    EXPECT_FALSE(adButton.activeSelf());
    // Nothing in the scene sets this multiplier, so the check pins its default.
    EXPECT_EQ(scene.win->xRewardForAd, 2);
    EXPECT_FALSE(ECS::EndLevelWindow::proposeAds());
}

TEST_F(LevelWindowsTest, ThePlayButtonCanStartOnTouchDown) {
    LevelSceneOptions options;
    // The scene builder copies this flag to the menu window before that window becomes active.
    options.playOnButtonDown = true;
    LevelScene scene = BuildLevelScene(engine, options);
    MakeRoot();
    engine.StepFrame(stepDelta);
    scene.playButton->onClick.Invoke();
    EXPECT_EQ(Levels().state(), State::inMenu) << "a click does not start it";
    // The scene builder adds no such trigger, so finding one shows that the option put it on the
    // button. The assertion guards the direct call below.
    auto* trigger = scene.playButton->GetComponent<ECS::PointerDownTrigger>();
    ASSERT_NE(trigger, nullptr);
    Engine::PointerEventData press;
    // Calls the handler directly, without going through the input system. The level starts within
    // the call, so no step is needed before the checks.
    trigger->OnPointerDown(press);
    EXPECT_EQ(Levels().state(), State::playing);
    EXPECT_FALSE(scene.menu->shown());
}

TEST_F(LevelWindowsTest, TheLevelsViewOpensWindowsOnlyWhenAPlayedLevelEnds) {
    LevelScene scene = BuildLevelScene(engine);
    MakeRoot();
    engine.StepFrame(stepDelta);
    // Play, win and menu all happen between two frames, so the view finds the level in the menu on
    // both sides and has no end to react to.
    Levels().Play();
    Levels().DoWin();
    Levels().GoToMenu();   // win then the menu before the view saw the win
    // One second is twice the half-second delay of the win window, long enough for a wrongly
    // requested one to appear.
    engine.StepSeconds(1.0f, stepDelta);
    EXPECT_FALSE(scene.win->shown());
    EXPECT_TRUE(scene.menu->shown());
}

TEST_F(LevelWindowsTest, TheRewardCountsUpAndEndsOnTheReward) {
    struct Case {
        double reward;
        const char* text;
    };
    // The first amount is written in full, while the second is shortened to thousands with two
    // decimals.
    for (const Case c : {Case{1500.0, "1500"}, Case{12345.0, "12.34K"}}) {
        SCOPED_TRACE(c.text);
        Engine::GameObject& object = Engine::GameObject::Create("Reward");
        auto& label = object.AddComponent<Engine::Label>();
        auto& view = object.AddComponent<ECS::GainedRewardView>();
        view.rewardText = &label;
        // The task runs up to its first wait inside the call, so the label already reads "0"
        // before any frame.
        Engine::Task<void> counting = view.ShowingReward(c.reward);
        EXPECT_EQ(label.text, "0");
        // Sampled in the middle: after 0.25 s it is still counting, and after 0.55 s in total it
        // must have finished, on the exact text of the reward.
        engine.StepSeconds(0.25f, stepDelta);
        EXPECT_FALSE(counting.IsCompleted());
        EXPECT_NE(label.text, c.text);
        engine.StepSeconds(0.3f, stepDelta);
        EXPECT_TRUE(counting.IsCompletedSuccessfully());
        EXPECT_EQ(label.text, c.text);
        // Setting the reward directly, without the animation, has to give the same text.
        view.SetReward(c.reward);
        EXPECT_EQ(label.text, c.text);
    }
}

TEST_F(LevelWindowsTest, TheCoreGameInterfaceShowsOnlyWhilePlaying) {
    LevelScene scene = BuildLevelScene(engine);
    Engine::GameObject& object = Engine::GameObject::Create("CoreGame");
    Engine::GameObject& shown = Engine::GameObject::Create("Shown", &object.transform());
    shown.SetActive(false);
    // Attached before the root is made, so the view is in place when the game starts.
    object.AddComponent<ECS::CoreGameView>().shownParent = &shown;
    MakeRoot();
    engine.StepFrame(stepDelta);
    EXPECT_FALSE(shown.activeSelf());
    EXPECT_EQ(scene.caption->text, "LEVEL 1");
    scene.playButton->onClick.Invoke();
    engine.StepFrame(stepDelta);
    EXPECT_TRUE(shown.activeSelf());
    EXPECT_EQ(scene.caption->text, "") << "showing the interface clears the caption";
    Levels().DebugLose();
    // One frame after the loss the interface is already off; it does not wait for the lose window.
    engine.StepFrame(stepDelta);
    EXPECT_FALSE(shown.activeSelf());
}

TEST_F(LevelWindowsTest, ScrollArrowsFollowTheHorizontalPosition) {
    Engine::Canvas& canvas = TestSupport::MakeCanvas();
    auto& scroll = TestSupport::MakeImageRect("Scroll", canvas.rectTransform(), {}, {200.0f, 200.0f})
                       .gameObject()
                       .AddComponent<Engine::ScrollView>();
    scroll.vertical = false;
    // 600 units of content behind a 200-unit viewport leave 400 to scroll, so a normalized
    // position of 0.5 is an offset of 200 units.
    Engine::RectTransform& content = TestSupport::MakeRect("Content", scroll.transform(), {}, {600.0f, 200.0f});
    // With the pivot on the left edge, the horizontal position places that edge and not the middle
    // of the content.
    content.SetPivot({0.0f, 0.5f});
    content.SetAnchoredPosition({-100.0f, 0.0f});
    scroll.content = &content;
    Engine::GameObject& arrowsObject = Engine::GameObject::Create("Arrows");
    auto& left = Engine::GameObject::Create("Left", &arrowsObject.transform()).AddComponent<Engine::Button>();
    auto& right = Engine::GameObject::Create("Right", &arrowsObject.transform()).AddComponent<Engine::Button>();
    auto& arrows = arrowsObject.AddComponent<ECS::ScrollArrowsView>();
    arrows.scrollRect = &scroll;
    arrows.arrowLeft = &left;
    arrows.arrowRight = &right;

    struct Case {
        float position;
        bool left;
        bool right;
    };
    // At either end the arrow pointing past the end is disabled; in between both can be pressed.
    for (const Case c : {Case{0.0f, false, true}, Case{0.5f, true, true}, Case{1.0f, true, false}}) {
        SCOPED_TRACE(c.position);
        scroll.SetHorizontalNormalizedPosition(c.position);
        engine.StepFrame(stepDelta);
        EXPECT_EQ(left.interactable, c.left);
        EXPECT_EQ(right.interactable, c.right);
    }
    // Disabling acts at once, without a step, and hides the arrow objects entirely instead of only
    // making them non-interactable.
    arrows.SetEnabled(false);
    EXPECT_FALSE(scroll.enabled());
    EXPECT_FALSE(left.gameObject().activeSelf());
    EXPECT_FALSE(right.gameObject().activeSelf());
}

}  // namespace
}  // namespace MetaGame
