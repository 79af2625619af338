// Level flow on a three-level scene, driven the way the player and the developer panel drive it:
// the menu's play button, the panel's win and lose, the windows' buttons.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ECSGame/levels/MetaGameTestTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/runtime/ScriptedDevices.h"

namespace MetaGame {
namespace {

using State = ECS::Level::State;
using Strings = std::vector<std::string>;

// A power of two, so adding up frame times stays exact: half a second is precisely 32 steps. The
// tolerances below are given in multiples of it.
constexpr float dt = 1.0f / 64.0f;

class LevelFlowTest : public MetaGameFixture {
protected:
    TestLevelsController& Levels() { return *MetaRoot::instance()->levels; }

    // Lists direct children only, in sibling order. Comparing the whole list also proves that no
    // other child is left beside the expected one.
    static Strings Children(const Engine::Transform& transform) {
        Strings names;
        for (const Engine::Transform* child : transform.children()) names.push_back(child->gameObject().name());
        return names;
    }
    // Keeps the recorded order but drops every entry without ":play" or ":leave", so other events
    // in the shared log do not disturb the comparisons.
    static Strings Notifications() {
        Strings result;
        for (const std::string& event : Events()) {
            if (event.find(":play") != std::string::npos || event.find(":leave") != std::string::npos) {
                result.push_back(event);
            }
        }
        return result;
    }
    // Steps until the condition holds (at most seconds); the real time at which it first held.
    float StepUntil(const std::function<bool()>& condition, float seconds = 10.0f) {
        // The deadline is in unscaled time, so the wait still ends if the game's time scale
        // changes. The condition is tested before each step: one that already holds costs no
        // frame.
        const float end = Engine::Time::unscaledTime() + seconds;
        while (!condition() && Engine::Time::unscaledTime() < end) engine.StepFrame(dt);
        // Calls the condition once more, so it must be free of side effects. A timeout is a
        // non-fatal failure: the test continues and gets the time at which the wait gave up.
        EXPECT_TRUE(condition()) << "not reached within " << seconds << " s";
        return Engine::Time::unscaledTime();
    }
    // Plays the current level from the menu and wins it; returns when the win window's buttons show.
    void WinTheLevel(LevelScene& scene) {
        // Needs the menu on screen, hence a scene, a root and one step beforehand.
        scene.playButton->onClick.Invoke();
        engine.StepFrame(dt);   // the levels view sees the level played
        Levels().DebugWin();
        // Both parts are needed. The scene builder leaves the buttons object active, so its flag
        // alone would already be true before the window opens.
        StepUntil([&] { return scene.win->shown() && scene.winButtons->activeSelf(); });
    }
};

TEST_F(LevelFlowTest, ANewGameShowsTheMenuOfTheFirstLevel) {
    LevelScene scene = BuildLevelScene(engine);
    // The root comes after the scene because it opens the menu on startup only if a Windows
    // instance already exists.
    MakeRoot();
    engine.StepFrame(dt);
    EXPECT_EQ(Levels().state(), State::inMenu);
    EXPECT_TRUE(scene.menu->shown());
    EXPECT_EQ(scene.caption->text, "LEVEL 1");
    // The levels view shows a copy of the level's template, hence the suffix. A single name also
    // means that the other two levels are not instantiated.
    EXPECT_EQ(Children(scene.levelsView->transform()), Strings{"Level1(Clone)"});
    EXPECT_FALSE(scene.win->shown());
    EXPECT_FALSE(scene.lose->shown());
}

TEST_F(LevelFlowTest, PlayTellsControllersThenViewControllersThenTheScene) {
    LevelScene scene = BuildLevelScene(engine);
    MakeRoot();
    engine.StepFrame(dt);
    // Drops what startup recorded, leaving only the notifications caused by the click.
    Events().Clear();
    scene.playButton->onClick.Invoke();
    EXPECT_EQ(Levels().state(), State::playing);
    EXPECT_FALSE(scene.menu->shown());
    EXPECT_EQ(Notifications(), (Strings{"controller:play", "view:play", "scene:play"}));
    engine.StepFrames(10, dt);
    EXPECT_FALSE(scene.win->shown()) << "starting a level opens no window";
    EXPECT_FALSE(scene.lose->shown());
}

TEST_F(LevelFlowTest, WinningShowsTheWinWindowThenItsStarsThenItsButtons) {
    LevelScene scene = BuildLevelScene(engine);
    MakeRoot();
    engine.StepFrame(dt);
    scene.playButton->onClick.Invoke();
    engine.StepFrame(dt);
    // Forgets earlier vibrations, so that the list checked at the end begins with the win.
    devices.vibration->calls.clear();

    // Taken before the win, in unscaled time, because the delay before the window is counted in
    // real time.
    const float won = Engine::Time::unscaledTime();
    Levels().DebugWin();
    EXPECT_EQ(Levels().state(), State::win);
    EXPECT_EQ(Levels().levelsPlayed(), 1);
    const float shownAt = StepUntil([&] { return scene.win->shown(); });
    // The levels view sees the end on the next frame and asks for the window after 0.5 s of real time.
    EXPECT_GE(shownAt - won, 0.5f);
    // Allows three frames of slack for noticing the win and opening the window: at most 0.5 +
    // 3/64, about 0.547 s.
    EXPECT_LE(shownAt - won, 0.5f + 3.0f * dt);
    EXPECT_EQ(scene.winCaption->text, "LEVEL 1\nCOMPLETED!");
    EXPECT_EQ(scene.caption->text, "") << "the main screen's caption is cleared";
    // The 100 is the winMoney that Reset puts back before each test.
    EXPECT_EQ(scene.rewardLabel->text, "100");
    EXPECT_FALSE(scene.winButtons->activeSelf());

    // From here the times are scaled game time, counted from the frame on which the window was
    // first seen.
    const float start = Engine::Time::time();
    // The first star comes 0.2 s after the window and the others 0.5 s apart. The buttons follow
    // the last star by another 0.5 s, which gives the 1.7 s checked after the loop.
    const float expected[] = {0.2f, 0.7f, 1.2f};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Each star must still be off when its turn comes, so stars appearing together would fail
        // here.
        EXPECT_FALSE(scene.stars[static_cast<std::size_t>(i)]->starParent->activeSelf());
        StepUntil([&] { return scene.stars[static_cast<std::size_t>(i)]->starParent->activeSelf(); });
        EXPECT_NEAR(Engine::Time::time() - start, expected[i], 2.0f * dt);
        EXPECT_FALSE(scene.winButtons->activeSelf());
    }
    StepUntil([&] { return scene.winButtons->activeSelf(); });
    EXPECT_NEAR(Engine::Time::time() - start, 1.7f, 2.0f * dt);
    // Medium when shown, light before the stars, medium after each star.
    EXPECT_EQ(Vibrations(), (std::vector<std::int64_t>{50, 40, 50, 50, 50}));
}

TEST_F(LevelFlowTest, NextPaysThroughTheCoinEffectAndMovesToTheNextLevel) {
    LevelScene scene = BuildLevelScene(engine);
    // A static, set before the root is made so that the money controller starts from it. The final
    // amount is then 10 + 100 = 110.
    TestMoneyController::startMoney = 10.0;
    MakeRoot();
    engine.StepFrame(dt);
    // The handle turns false once its object is destroyed, which lets the test check the old
    // content after the level has changed.
    const Engine::Handle<Engine::GameObject> firstContent = &scene.levelsView->shownLocationView->gameObject();
    WinTheLevel(scene);

    scene.nextButton->onClick.Invoke();
    EXPECT_FALSE(scene.winButtons->activeSelf());
    engine.StepFrame(dt);
    EXPECT_TRUE(scene.money.effect->isPlaying());
    EXPECT_TRUE(scene.win->shown()) << "the window waits while the coins fly";
    StepUntil([&] { return scene.menu->shown(); });
    EXPECT_FALSE(scene.money.effect->isPlaying());
    EXPECT_FALSE(scene.win->shown());
    EXPECT_EQ(Levels().state(), State::inMenu);
    EXPECT_EQ(Levels().currLocationInd(), 1);
    EXPECT_EQ(MetaRoot::instance()->money->amount(), 110.0);
    // The controller has already moved on; one more step lets the views replace the content and
    // the caption.
    engine.StepFrame(dt);
    EXPECT_EQ(Children(scene.levelsView->transform()), Strings{"Level2(Clone)"});
    EXPECT_FALSE(firstContent) << "the first level's content is gone";
    EXPECT_EQ(scene.caption->text, "LEVEL 2");
}

TEST_F(LevelFlowTest, LosingThenRestartingKeepsTheLevelWithFreshContent) {
    LevelScene scene = BuildLevelScene(engine);
    MakeRoot();
    engine.StepFrame(dt);
    // Indices start at 0 while captions start at 1, so this is "LEVEL 2". Using a level other than
    // the first tells keeping the level apart from falling back to index 0.
    Levels().SetLocation(1);
    engine.StepFrame(dt);
    const Engine::Handle<ECS::LevelView> before = scene.levelsView->shownLocationView;
    scene.playButton->onClick.Invoke();
    engine.StepFrame(dt);
    Levels().DebugLose();
    // A lost level counts as played, just like a won one.
    EXPECT_EQ(Levels().levelsPlayed(), 1);
    StepUntil([&] { return scene.lose->shown(); });
    EXPECT_EQ(scene.loseCaption->text, "LEVEL 2\nFAILED!");
    EXPECT_FALSE(scene.continueForAd->gameObject().activeSelf()) << "no ad offer while ads are off";

    Events().Clear();
    scene.restartButton->onClick.Invoke();
    EXPECT_FALSE(scene.lose->shown());
    EXPECT_TRUE(scene.menu->shown());
    EXPECT_EQ(Levels().state(), State::inMenu);
    EXPECT_EQ(Levels().currLocationInd(), 1);
    EXPECT_EQ(Notifications(), (Strings{"controller:leave", "view:leave", "scene:leave"}));
    engine.StepFrame(dt);
    EXPECT_EQ(Children(scene.levelsView->transform()), Strings{"Level2(Clone)"});
    // The old and the new content have the same name, so only the identity of the view shows that
    // it was created again.
    EXPECT_NE(scene.levelsView->shownLocationView.Get(), before.Get());
    EXPECT_FALSE(before) << "the old content was destroyed";
}

TEST_F(LevelFlowTest, ReloadingWhilePlayingReturnsToTheMenu) {
    BuildLevelScene(engine);
    MakeRoot();
    Levels().SetLocation(2);
    Levels().Play();
    // Saves in the middle of a level, so the next launch loads a state that says playing.
    MetaRoot::instance()->Save();
    Events().Clear();

    Relaunch();
    LevelScene scene = BuildLevelScene(engine);
    MakeRoot();
    // Fatal on purpose: if the save had not been loaded, the checks below would say nothing about
    // restoring.
    ASSERT_FALSE(MetaRoot::instance()->firstLaunch());
    EXPECT_EQ(Levels().state(), State::inMenu);
    EXPECT_EQ(Levels().currLocationInd(), 2);
    // The leave notifications were sent while the root started, since no frame has been stepped
    // yet.
    EXPECT_EQ(Notifications(), (Strings{"controller:leave", "view:leave", "scene:leave"}));
    engine.StepFrame(dt);
    EXPECT_TRUE(scene.menu->shown());
    EXPECT_EQ(scene.caption->text, "LEVEL 3");
}

TEST_F(LevelFlowTest, WithNoCoinEffectNextStillCompletes) {
    LevelSceneOptions options;
    options.withEffect = false;
    LevelScene scene = BuildLevelScene(engine, options);
    MakeRoot();
    engine.StepFrame(dt);
    WinTheLevel(scene);
    scene.nextButton->onClick.Invoke();
    // Four frames are 0.0625 s, so with no effect in the scene the window closes almost at once.
    engine.StepFrames(4, dt);
    EXPECT_TRUE(scene.menu->shown());
    EXPECT_EQ(Levels().currLocationInd(), 1);
    // The payment does not hold the window back, so the amount is read only after a further five
    // seconds.
    engine.StepSeconds(5.0f, dt);
    EXPECT_EQ(MetaRoot::instance()->money->amount(), 100.0) << "the reward is paid all the same";
}

TEST_F(LevelFlowTest, NextDoesNotWaitForARewardTheEffectCanNoLongerPickUp) {
    LevelScene scene = BuildLevelScene(engine);
    MakeRoot();
    engine.StepFrame(dt);
    WinTheLevel(scene);
    // An effect that does not run never picks the reward up; once the reward has left its
    // explosion step nothing can, and the window goes on.
    scene.money.effect->gameObject().SetActive(false);
    // The effect was switched off after the win and before this click, so the reward is created
    // with nothing running to collect it.
    scene.nextButton->onClick.Invoke();
    const float pressed = Engine::Time::unscaledTime();
    const float done = StepUntil([&] { return scene.menu->shown(); });
    // The window waits about two seconds before it goes on; the bounds leave half a second above
    // that.
    EXPECT_GE(done - pressed, 2.0f);
    EXPECT_LT(done - pressed, 2.5f);
    EXPECT_EQ(Levels().currLocationInd(), 1);
    engine.StepSeconds(3.0f, dt);
    EXPECT_EQ(MetaRoot::instance()->money->amount(), 100.0);
}

TEST_F(LevelFlowTest, NextPressedWhileTheEffectIsBusyWaitsForItToBeFree) {
    LevelScene scene = BuildLevelScene(engine);
    MakeRoot();
    engine.StepFrame(dt);
    WinTheLevel(scene);
    // Occupies the effect with a reward of 50 that has nothing to do with the level.
    MetaRoot::instance()->money->AddMoneySoaked(50.0, 1.0, Money::CurrencyType::Soft);
    engine.StepFrame(dt);
    ASSERT_TRUE(scene.money.effect->isPlaying());
    // Three seconds leave the first animation still running when Next is pressed.
    engine.StepSeconds(3.0f, dt);
    scene.nextButton->onClick.Invoke();
    // The first animation ends while the level's reward still explodes, so the effect plays that
    // one next; the window goes on once the effect is free.
    const float pressed = Engine::Time::unscaledTime();
    const float done = StepUntil([&] { return scene.menu->shown(); });
    EXPECT_FALSE(scene.money.effect->isPlaying());
    EXPECT_GT(done - pressed, 4.0f);
    EXPECT_EQ(Levels().currLocationInd(), 1);
    // Both rewards are in by the time the menu shows: 50 + 100.
    EXPECT_EQ(MetaRoot::instance()->money->amount(), 150.0);
}

}  // namespace
}  // namespace MetaGame
