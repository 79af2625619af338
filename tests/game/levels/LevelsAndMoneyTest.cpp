/*
 * Checks level flow, money and skins through the controllers of a freshly made root. Level tests
 * drive Play, DoWin, DoLose and GoToMenu and compare the calls recorded by the fixture's analytics
 * device; money and skin tests listen to the controllers' announcements or read their values back.
 * Random results are drawn many times and held to a range or a share. Skin views follow the active
 * skin across frames, so those checks step the game after each change.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ECSGame/levels/Level.h"
#include "engine/runtime/Runtime.h"
#include "game/levels/PomvaleLevelsController.h"
#include "game/levels/PomvaleMoneyController.h"
#include "game/levels/PomvaleMoneySkinController.h"
#include "game/levels/PomvaleProgressSkinController.h"
#include "game/levels/PomvaleSkinViews.h"
#include "tests/game/GameFixture.h"

namespace GameTests {
namespace {

using HalvernTools::ECSGame::Level;
using Strings = std::vector<std::string>;

// A hundred frames pass with no win or loss called, and the level must still be playing. After
// that the test ends it by hand, once each way.
TEST(PomvaleLevelsController, ALevelNeverEndsByItselfAndItsFlowIsReported) {
    GameFixture game;
    Pomvale::PomvaleRoot& root = game.MakeRoot();
    game.mainMenu().OnPlayPressed();
    game.Step(100);
    EXPECT_EQ(root.levels->state(), Level::State::playing);
    EXPECT_EQ(root.levels->levelWinMoney(), 50);

    root.levels->DoWin();
    EXPECT_TRUE(root.levels->LastGameIsWin);
    // The return to the menu is needed for the second "GameStarted": Play() straight after a win
    // reports no start.
    root.levels->GoToMenu();
    root.levels->Play();
    root.levels->DoLose();
    EXPECT_FALSE(root.levels->LastGameIsWin);

    const Strings& calls = game.devices.analytics->calls;
    // An ASSERT, because the lines below index into the list and must not run past a shorter one.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], "GameStarted 0");
    // The first number tells a win from a loss and the second is the star count, which is drawn at
    // random for a win, so both 3 and 2 are accepted.
    EXPECT_TRUE(calls[1] == "GameFinished 1 3 0" || calls[1] == "GameFinished 1 2 0") << calls[1];
    EXPECT_EQ(calls[2], "GameStarted 0");
    EXPECT_EQ(calls[3], "GameFinished 0 0 0");
}

// Each case starts from a playing level, moves it on with its own step and calls Play() again. Of
// the four, the case that went back to the menu reports a new start; the win and the loss report
// just their finish.
TEST(PomvaleLevelsController, OnlyAPlayThatLeavesTheMenuReportsALevelStart) {
    struct Case {
        const char* name;
        std::vector<std::string> calls;
        void (*before)(Pomvale::PomvaleLevelsController&);   // then Play() once more
    };
    const Case cases[] = {
        {"from the menu", {"GameStarted 0"}, [](Pomvale::PomvaleLevelsController& levels) { levels.GoToMenu(); }},
        {"while playing", {}, [](Pomvale::PomvaleLevelsController&) {}},
        {"after a win", {"GameFinished 1 3 0"}, [](Pomvale::PomvaleLevelsController& levels) { levels.DoWin(); }},
        {"after a loss", {"GameFinished 0 0 0"}, [](Pomvale::PomvaleLevelsController& levels) { levels.DoLose(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFixture game;
        Pomvale::PomvaleRoot& root = game.MakeRoot();
        root.levels->Play();
        ASSERT_EQ(root.levels->state(), Level::State::playing);
        Strings& calls = game.devices.analytics->calls;
        // Drops the "GameStarted" of the first Play(). The name is a reference to the device's own
        // list, so later calls land in it as well.
        calls.clear();
        c.before(*root.levels);
        root.levels->Play();
        // A win's star count is drawn at random: 2 is as good as 3.
        if (!calls.empty() && calls.front() == "GameFinished 1 2 0") calls.front() = "GameFinished 1 3 0";
        EXPECT_EQ(calls, c.calls);
    }
}

// With 4000 draws the share's standard deviation is sqrt(0.7 x 0.3 / 4000), about 0.007, so the
// allowed 0.03 is roughly four of them and a chance failure is rare.
TEST(PomvaleLevelsController, AWinGivesThreeStarsSevenTimesInTenAndOtherwiseTwo) {
    GameFixture game;
    Pomvale::PomvaleRoot& root = game.MakeRoot();
    int three = 0;
    constexpr int draws = 4000;
    for (int i = 0; i < draws; ++i) {
        const int stars = root.levels->winStarsCount();
        ASSERT_TRUE(stars == 2 || stars == 3) << stars;
        three += stars == 3 ? 1 : 0;
    }
    EXPECT_NEAR(static_cast<double>(three) / draws, 0.7, 0.03);
}

// The listener gets a whole number while the controller keeps the fraction: 10.5 is announced as
// 10, yet adding 0.6 gives 11.1, not 10.6. A change that leaves the rounded amount the same is
// still announced, as the first 10 and the second 8 show.
TEST(PomvaleMoneyController, AmountChangedCarriesTheRoundedAmountAfterEveryChange) {
    GameFixture game;
    Pomvale::PomvaleRoot& root = game.MakeRoot();
    std::vector<int> announced;
    root.money->AmountChanged.AddListener([&announced](int amount) { announced.push_back(amount); });
    root.money->AddMoney(0.5, false);   // 10.5: halves go to the even neighbour
    root.money->AddMoney(0.6, false);   // 11.1
    root.money->PayMoney(2.6);          // 8.5
    root.money->PayMoney(0.1);          // 8.4
    root.money->DebugMultiply(10.0);    // 84, the developer panel's x10
    root.money->DebugMultiply(0.1);     // 8.4
    // The listener stays attached through a reset, so the new game's amount is announced too.
    root.ResetWorld();                  // a new game's 10
    EXPECT_EQ(announced, (std::vector<int>{10, 11, 8, 8, 84, 8, 10}));
}

// A new game holds 10. Setting 25 adds 15 and lengthens the income history; setting 4 pays 6, and
// setting 10 changes nothing, so neither of those does.
TEST(PomvaleMoneyController, SettingTheMoneyAddsOrPaysTheDifference) {
    struct Case {
        double set;
        int amount;
        bool regularIncome;   // counted in the income history
    };
    const Case cases[] = {{25, 25, true}, {4, 4, false}, {10, 10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        GameFixture game;
        Pomvale::PomvaleRoot& root = game.MakeRoot();
        // The history is static and may already hold entries from an earlier case, so its growth
        // is compared rather than its size.
        const std::size_t history = Pomvale::PomvaleMoneyController::currSessionHistory.size();
        root.money->SetMoney(c.set);
        EXPECT_EQ(root.money->amount(), c.amount);
        EXPECT_EQ(Pomvale::PomvaleMoneyController::currSessionHistory.size() > history, c.regularIncome);
    }
}

TEST(PomvaleMoneySkinController, PricesDoubleAndIteratingWraps) {
    GameFixture game;
    Pomvale::PomvaleRoot& root = game.MakeRoot();
    auto* skins = root.Get<Pomvale::PomvaleMoneySkinController>();
    ASSERT_NE(skins, nullptr);
    EXPECT_EQ(skins->GetSkinPrice(1), 200);
    EXPECT_EQ(skins->GetSkinPrice(2), 400);
    EXPECT_EQ(skins->GetSkinPrice(3), 800);
    // Doubling from 200 would give 200 x 2^39, about 1.1e14, far beyond an int, so the price stops
    // at the largest int.
    EXPECT_EQ(skins->GetSkinPrice(40), 2147483647);   // saturates, never wraps

    std::vector<int> activated;
    // Subscribing does not report the current skin: the first index recorded is the 2 activated
    // next.
    const int id = skins->Subscribe([&activated](int index) { activated.push_back(index); });
    skins->ActivateSkin(2);
    // Moving on from 2 leads to 0, so the skins in turn are 0, 1 and 2.
    skins->IterateSkin();
    EXPECT_EQ(skins->GetSkinInd(), 0);
    skins->IterateSkin();
    skins->Unsubscribe(id);
    // Still moves the skin from 1 to 2, but the removed listener no longer records it.
    skins->IterateSkin();
    EXPECT_EQ(activated, (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(skins->GetSkinInd(), 2);
}

// Both ends belong to the range, and each must turn up at least once. Were the 21 values equally
// likely, missing one of the ends in 2000 draws would have a chance of about (20/21)^2000,
// practically none.
TEST(PomvaleProgressSkinController, AWonLevelGivesTwentyToFortyPercents) {
    GameFixture game;
    Pomvale::PomvaleRoot& root = game.MakeRoot();
    auto* skins = root.Get<Pomvale::PomvaleProgressSkinController>();
    ASSERT_NE(skins, nullptr);
    bool sawMin = false;
    bool sawMax = false;
    for (int i = 0; i < 2000; ++i) {
        const int percents = skins->GetPercentsPerLevel();
        ASSERT_GE(percents, 20);
        ASSERT_LE(percents, 40);
        sawMin = sawMin || percents == 20;
        sawMax = sawMax || percents == 40;
    }
    EXPECT_TRUE(sawMin && sawMax);
}

// Two views share one selector, so a skin change has to reach both. One view is then destroyed to
// check that the next change still reaches the other.
TEST(PomvaleSelectorView, EveryStartedSkinViewShowsTheActiveSkin) {
    GameFixture game;
    Pomvale::PomvaleRoot& root = game.MakeRoot();
    Engine::GameObject::Create("Selector").AddComponent<Pomvale::PomvaleSelectorView>();
    auto makeView = [](const std::string& name) -> Pomvale::PomvaleSkinView& {
        Engine::GameObject& object = Engine::GameObject::Create(name);
        auto& view = object.AddComponent<Pomvale::PomvaleSkinView>();
        for (int k = 0; k < 3; ++k) {
            // Added in index order, so skins[k] is the object expected to show for skin k.
            view.skins.emplace_back(&Engine::GameObject::Create(name + std::to_string(k), &object.transform()));
        }
        return view;
    };
    Pomvale::PomvaleSkinView& first = makeView("A");
    Pomvale::PomvaleSkinView& second = makeView("B");
    // Lets the selector and both views start before the first change.
    game.Step(2);
    root.Get<Pomvale::PomvaleMoneySkinController>()->ActivateSkin(1);
    game.Step();
    for (const Pomvale::PomvaleSkinView* view : {&first, &second}) {
        EXPECT_FALSE(view->skins[0]->activeSelf());
        EXPECT_TRUE(view->skins[1]->activeSelf());
        EXPECT_FALSE(view->skins[2]->activeSelf());
    }
    // A destroyed view drops out at the next change.
    Engine::Runtime::Current().Destroy(&second.gameObject());
    // Gives the destruction a frame to take effect before the skin changes again.
    game.Step();
    root.Get<Pomvale::PomvaleMoneySkinController>()->ActivateSkin(2);
    game.Step();
    EXPECT_TRUE(first.skins[2]->activeSelf());
    // One entry is left, for the first view; one kept for the destroyed view would make it two.
    EXPECT_EQ(Pomvale::PomvaleSelectorView::ActiveSkins.size(), 1u);
}

}  // namespace
}  // namespace GameTests
