/*
 * Drives the levels controller through its menu, playing, win and lose states, and checks how it
 * polls for a result, picks looping templates, pays win money and captions levels. Inputs are the
 * static fields of TestLevelsController, such as salt and winMoney, and nextResult on the live
 * instance. Where a test needs scene objects, it creates them before MakeRoot(), and only then
 * reaches the controller. Transitions are checked through state(), levelsPlayed() and the shared
 * Events() log.
 */
#include "ECSGame/levels/WinnableLocationsController.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ECSGame/levels/MetaGameTestTypes.h"
#include "engine/core/GameObject.h"

namespace MetaGame {
namespace {

using State = ECS::Level::State;
using Strings = std::vector<std::string>;

class WinnableLocationsControllerTest : public MetaGameFixture {
protected:
    // Valid only after MakeRoot(), as it dereferences the current root. Looking the root up on
    // each call keeps it right after a Relaunch() within a test.
    TestLevelsController& Levels() { return *MetaRoot::instance()->levels; }
    // The leave and play notifications recorded since the last call.
    static Strings TakeNotifications() {
        Strings result;
        for (const std::string& event : Events()) {
            if (event.find(":play") != std::string::npos || event.find(":leave") != std::string::npos) {
                result.push_back(event);
            }
        }
        // Empties the whole log, including the set and changed entries filtered out above, so the
        // next call sees only newer events.
        Events().Clear();
        return result;
    }
};

TEST_F(WinnableLocationsControllerTest, TheStateMachine) {
    // Source of the "scene:" entries; without this component the play and leave lists below would
    // not match.
    Engine::GameObject::Create("Listener").AddComponent<RecordingSceneComponent>();
    MakeRoot();
    TestLevelsController& levels = Levels();
    EXPECT_EQ(levels.state(), State::inMenu);
    EXPECT_EQ(levels.levelsPlayed(), 0);
    EXPECT_EQ(levels.data().state, State::inMenu);

    struct Step {
        const char* name;
        void (*call)(TestLevelsController&);
        State state;
        int played;
        Strings notifications;
    };
    const Strings play = {"controller:play", "view:play", "scene:play"};
    const Strings leave = {"controller:leave", "view:leave", "scene:leave"};
    // The steps share one controller, so each starts in the state the previous one left, and
    // reordering them breaks the expectations. The played count rises on entering win or lose, not
    // on play: lose, continue, lose makes 2. Continuing after a loss sends no play notification.
    const Step steps[] = {
        {"win in the menu does nothing", [](TestLevelsController& c) { c.DoWin(); }, State::inMenu, 0, {}},
        {"menu from the menu tells nothing", [](TestLevelsController& c) { c.GoToMenu(); }, State::inMenu, 0, {}},
        {"continue in the menu does nothing",
         [](TestLevelsController& c) { c.ContinueAfterLose(); },
         State::inMenu,
         0,
         {}},
        {"play", [](TestLevelsController& c) { c.Play(); }, State::playing, 0, play},
        {"play while playing does nothing", [](TestLevelsController& c) { c.Play(); }, State::playing, 0, {}},
        {"lose", [](TestLevelsController& c) { c.DebugLose(); }, State::lose, 1, {}},
        {"continue after a loss", [](TestLevelsController& c) { c.ContinueAfterLose(); }, State::playing, 1, {}},
        {"lose again counts again", [](TestLevelsController& c) { c.DoLose(); }, State::lose, 2, {}},
        {"menu from lose", [](TestLevelsController& c) { c.GoToMenu(); }, State::inMenu, 2, leave},
        {"play", [](TestLevelsController& c) { c.Play(); }, State::playing, 2, play},
        {"win", [](TestLevelsController& c) { c.DebugWin(); }, State::win, 3, {}},
        {"play while won does nothing", [](TestLevelsController& c) { c.Play(); }, State::win, 3, {}},
        {"lose while won does nothing", [](TestLevelsController& c) { c.DoLose(); }, State::win, 3, {}},
        {"menu from win", [](TestLevelsController& c) { c.GoToMenu(); }, State::inMenu, 3, leave},
    };
    // Drops what creating the root logged, so the first step is compared with its own
    // notifications only.
    Events().Clear();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.call(levels);
        EXPECT_EQ(levels.state(), step.state);
        EXPECT_EQ(levels.levelsPlayed(), step.played);
        EXPECT_EQ(TakeNotifications(), step.notifications);
    }
}

TEST_F(WinnableLocationsControllerTest, PollingEndsAPlayedLevelALossWinsOverAWin) {
    struct Case {
        bool win;
        bool lose;
        State expected;
    };
    const Case cases[] = {{false, false, State::playing},
                          {true, false, State::win},
                          {false, true, State::lose},
                          {true, true, State::lose}};
    MakeRoot();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "win " << c.win << " lose " << c.lose);
        // Play() works only from the menu, and the previous case may have ended in playing, win or
        // lose.
        Levels().GoToMenu();
        Levels().nextResult = {c.win, c.lose};
        // The result is already set here, so a controller that polled in the menu would leave it
        // for win or lose.
        engine.StepFrame();
        EXPECT_EQ(Levels().state(), State::inMenu) << "no polling outside a played level";
        Levels().Play();
        engine.StepFrame();
        EXPECT_EQ(Levels().state(), c.expected);
    }
}

TEST_F(WinnableLocationsControllerTest, LoopingLevelsPickTheirTemplateByHash) {
    struct Case {
        int authored;
        std::vector<int> indices;
        std::vector<int> templates;
    };
    // Indices below the authored count map to themselves; later ones are hashed with the salt, so
    // with 3 templates index 3 gives 2 and index 5 gives 0. Changing the default salt changes
    // these values. With no templates, -1 is expected.
    const Case cases[] = {{3, {0, 1, 2, 3, 4, 5}, {0, 1, 2, 2, 1, 0}},
                          {10, {9, 10, 11, 12, 13, 14}, {9, 8, 3, 6, 9, 2}},
                          {0, {-1}, {-1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.authored);
        Relaunch();
        BuildLevelScene(engine, {c.authored, false});
        MakeRoot();
        for (std::size_t i = 0; i < c.indices.size(); ++i) {
            EXPECT_EQ(Levels().GetTemplateInd(c.indices[i]), c.templates[i]) << c.indices[i];
        }
    }
}

TEST_F(WinnableLocationsControllerTest, TheLowestHashDoesNotOverflow) {
    // levelsSalt + 3 hashes to a value whose low 32 bits are 0x80000000.
    TestLevelsController::salt = 1899591506909920979 - 3;
    BuildLevelScene(engine, {3, false});
    MakeRoot();
    // Index 3 is the first past the three templates, so it is hashed. The magnitude 2147483648
    // does not fit a 32-bit int, and its remainder by 3 is 2.
    EXPECT_EQ(Levels().GetTemplateInd(3), 2) << "2^31 mod 3, in 64 bits";
    // Salt and index still add up to the same sum, so index 5 gets the same hash and template.
    TestLevelsController::salt = 1899591506909920979 - 5;
    EXPECT_EQ(Levels().GetTemplateInd(5), 2);
}

TEST_F(WinnableLocationsControllerTest, TheWinMoneyIsASoakedSoftReward) {
    TestLevelsController::winMoney = 40;
    MakeRoot();
    Levels().GiveWinMoney(2);
    // The reward first exists as an entity carrying MoneySoaking, with 40 x 2 = 80 as its income.
    const Engine::Entity reward = ECS::ECSUtils::GetSingleEntity<Money::MoneySoaking>(false);
    const Money::MoneySoaking soaking = ECS::ECSUtils::GetComponentData<Money::MoneySoaking>(reward);
    EXPECT_EQ(soaking.totalIncome, 80.0);
    EXPECT_EQ(soaking.currency, Money::CurrencyType::Soft);
    // The balance is checked only after the soaking has had time to run; with start money 0 it
    // equals the reward.
    engine.StepSeconds(5.0f);
    EXPECT_EQ(MetaRoot::instance()->money->amount(), 80.0);
}

TEST_F(WinnableLocationsControllerTest, ALevelCaptionWithoutANameIsLevelAndItsNumber) {
    LevelScene scene = BuildLevelScene(engine);
    MakeRoot();
    engine.StepFrame();
    EXPECT_EQ(scene.levelsView->LocationName(), "LEVEL 1");
    Levels().SetLocation(4);
    EXPECT_EQ(scene.levelsView->LocationName(), "LEVEL 5");
    // The name belongs to the template, not the index: with three templates and the default salt,
    // index 4 hashes to template 1, so its name replaces "LEVEL 5".
    scene.levelsView->locations[1]->_locationName = "Meadow";
    EXPECT_EQ(scene.levelsView->LocationName(), "Meadow") << "index 4 uses template 1";
}

}  // namespace
}  // namespace MetaGame
