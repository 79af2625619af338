/*
 * Checks what income, payments, timed multipliers and soaked rewards do to the balance, and how
 * the income figure is computed from the session history. A soaked reward is an entity that waits
 * out an explosion step and then pays in chunks, one per coin of the effect, on game time.
 * StepThroughRewards() runs frames until no such entity is left and returns the balance changes it
 * saw. Static settings such as startMoney are set before MakeRoot(), since a new game takes its
 * balance from them there, and the money scene is built before it too.
 */
#include "ECSGame/money/PlayerMoneyController.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ECSGame/DurableProcess.h"
#include "ECSGame/ECSUtils.h"
#include "ECSGame/GameTime.h"
#include "ECSGame/levels/MetaGameTestTypes.h"
#include "ECSGame/money/IncomeMultiplierView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/LogCapture.h"

namespace MetaGame {
namespace {

using Money::CurrencyType;
using Money::MoneySoaking;

// Exact in binary, so that game time adds up without rounding.
constexpr float frameDelta = 1.0f / 64.0f;

class PlayerMoneyControllerTest : public MetaGameFixture {
protected:
    TestMoneyController& Money() { return *MetaRoot::instance()->money; }
    double Balance() { return Money().amount(); }

    // The balance changes seen while stepping until no reward is left (at most seconds of time),
    // each with the game time at which it landed.
    struct Chunk {
        double amount;
        float time;
    };
    // The limit counts game time, so call this only while game time runs. With no reward in the
    // store it returns an empty list at once.
    std::vector<Chunk> StepThroughRewards(float seconds = 10.0f) {
        std::vector<Chunk> chunks;
        double before = Balance();
        const float end = ECS::GameTime::time() + seconds;
        while (ECS::GameTime::time() < end && store().CountEntitiesWith<MoneySoaking>() > 0) {
            engine.StepFrame(frameDelta);
            const double now = Balance();
            // Only the balance is compared, frame by frame: two chunks paid in one frame would
            // show up as one, and amounts include the multipliers in force.
            if (now != before) chunks.push_back({now - before, ECS::GameTime::time()});
            before = now;
        }
        return chunks;
    }
};

TEST_F(PlayerMoneyControllerTest, NewGameStartsWithTheStartMoney) {
    TestMoneyController::startMoney = 50.0;
    MakeRoot();
    EXPECT_EQ(Balance(), 50.0);
    EXPECT_EQ(ECS::Controller::money(), 50.0);
    EXPECT_EQ(Money::PlayerMoneyController::instance(), &Money());
    EXPECT_EQ(Money().GetData().income, 0.0);

    // The money controller updates after the player controller, and game time after it.
    std::vector<std::string> order;
    for (const ECS::Controller* controller : MetaRoot::instance()->controllers()) {
        order.push_back(controller->GetTypeInfo()->shortName);
    }
    const auto player = std::find(order.begin(), order.end(), "PlayerController");
    const auto money = std::find(order.begin(), order.end(), "TestMoneyController");
    ASSERT_NE(money, order.end());
    // A missing player controller would leave its iterator at end() and fail this check as well.
    EXPECT_LT(player, money);
    EXPECT_EQ(order.end() - money, 2) << "the game time comes right after the money, last";
    EXPECT_EQ(order.back(), "TestGameTime");
}

TEST_F(PlayerMoneyControllerTest, TimedMultipliersMultiplyIncomeAndExpire) {
    MakeRoot();
    Engine::GameObject& badgeObject = Engine::GameObject::Create("Badge");
    Engine::GameObject& active = Engine::GameObject::Create("Active", &badgeObject.transform());
    active.SetActive(false);
    auto& multiplierLabel = Engine::GameObject::Create("X", &active.transform()).AddComponent<Engine::Label>();
    auto& remainingLabel = Engine::GameObject::Create("T", &active.transform()).AddComponent<Engine::Label>();
    auto& badge = badgeObject.AddComponent<Money::IncomeMultiplierView>();
    badge.activeParent = &active;
    badge.multiplierLabel = &multiplierLabel;
    badge.remainingTime = &remainingLabel;

    const Engine::Entity x2 = Money().AddMultiplier(2.0, 10.0f);
    const Engine::Entity x3 = Money().AddMultiplier(3.0, 4.0f);
    Money().AddMoney(10.0, true);
    // Running multipliers multiply each other and do not add up: 10 x 2 x 3 = 60. The history
    // below records that multiplied amount, not the 10 passed in.
    EXPECT_EQ(Balance(), 60.0);
    const auto running = Money().GetIncomeMultiplierDuration();
    EXPECT_EQ(running.multiplier, 6.0);
    // The product holds only until the first of its multipliers ends, so the shorter of 10 and 4 s
    // is reported.
    EXPECT_EQ(running.remaining, 4.0f);
    ASSERT_EQ(Money::PlayerMoneyController::currSessionHistory.size(), 4u) << "three seeded items and the income";
    EXPECT_EQ(Money::PlayerMoneyController::currSessionHistory.back().amount, 60.0);

    // The frame's fixed step comes before the processes tick.
    engine.StepFrame(0.02f);
    EXPECT_TRUE(active.activeSelf());
    EXPECT_EQ(multiplierLabel.text, "x6");
    EXPECT_EQ(remainingLabel.text, "(4 s)");

    // About 4.5 s in all: past the 4 s of the first to end, well within the 10 s of the other.
    engine.StepSeconds(4.5f, frameDelta);
    EXPECT_FALSE(store().Exists(x3)) << "a finished multiplier's entity is destroyed by the next query";
    EXPECT_TRUE(store().Exists(x2));
    EXPECT_EQ(multiplierLabel.text, "x2");

    // Now at about 10.5 s, the second multiplier has run out too and the badge hides.
    engine.StepSeconds(6.0f, frameDelta);
    EXPECT_FALSE(store().Exists(x2));
    EXPECT_EQ(store().CountEntitiesWith<Money::IncomeMultiplier>(), 0u);
    EXPECT_FALSE(active.activeSelf());
    EXPECT_EQ(multiplierLabel.text, "x2") << "labels are left as they were";
    const double balance = Balance();
    Money().AddMoney(10.0, false);
    EXPECT_EQ(Balance(), balance + 10.0);
}

TEST_F(PlayerMoneyControllerTest, IncomeFigureFromTheSeededHistoryAgesOut) {
    // Split evenly over the three seeded items, this gives 300 / 3 = 100 each, dated 0, 10 and 20
    // s back.
    TestMoneyController::startMoney = 300.0;
    MakeRoot();
    // A reference, so the later checks see the live list as items leave it.
    const auto& history = Money::PlayerMoneyController::currSessionHistory;
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(history[0].time, 0.0f);
    EXPECT_EQ(history[1].time, -10.0f);
    EXPECT_EQ(history[2].time, -20.0f);
    for (const auto& item : history) EXPECT_EQ(item.amount, 100.0);

    // Weighed 30, 20 and 10 whatever the real income: 100 x 60 x 60 / 15 / 30.
    engine.StepFrame(frameDelta);
    // An item weighs 30 less its age in seconds, so the weights add up to 60: 100 x 60 = 6000, and
    // 6000 x 60 / 15 / 30 = 800.
    EXPECT_EQ(Money().income(), 800.0);
    // Each computation sets the countdown back to 10 s; until it runs out, the figure stands even
    // if the history changes.
    EXPECT_EQ(Money().GetData().remainingToUpdate, 10.0f);

    engine.StepSeconds(31.0f, frameDelta);
    EXPECT_TRUE(history.empty()) << "the seeded items age out after 30 s";
    // One more full interval makes sure that a computation falls after the list has emptied.
    engine.StepSeconds(10.0f, frameDelta);
    EXPECT_EQ(Money().income(), 0.0);
}

TEST_F(PlayerMoneyControllerTest, AfterARestartTheIncomeFigureComesFromTheBalance) {
    MakeRoot();
    // The app closes with 300 and the next income computation less than a second away.
    while (Money().GetData().remainingToUpdate == 0.0f || Money().GetData().remainingToUpdate > 0.5f) {
        // The first frame computes the figure and starts the countdown at 10 s. The loop therefore
        // skips the initial 0 and runs on until half a second or less is left.
        engine.StepFrame(frameDelta);
    }
    // Without start money the balance is now 300, which seeds the next session with three items of
    // 100.
    Money().AddMoney(300.0, false);
    MetaRoot::instance()->Save();
    Relaunch();
    MakeRoot();
    // Makes sure that the balance came from the save and not from a new game.
    ASSERT_FALSE(MetaRoot::instance()->firstLaunch());
    ASSERT_EQ(Money::PlayerMoneyController::currSessionHistory.size(), 3u);
    EXPECT_EQ(Money::PlayerMoneyController::currSessionHistory.front().amount, 100.0);
    while (Money().GetData().remainingToUpdate < 9.9f) engine.StepFrame(frameDelta);
    // The loop above ended when the countdown jumped back to 10 s. That this took less than a
    // second shows that the short remaining countdown was saved, as a fresh interval would have
    // taken far longer.
    EXPECT_LT(ECS::GameTime::time(), 1.0f);
    EXPECT_EQ(Money().income(), 800.0) << "weighed 30, 20 and 10 whatever the real income";
}

TEST_F(PlayerMoneyControllerTest, IncomeIsRecomputedEveryIntervalOnly) {
    MakeRoot();
    // The first computation happens here, with nothing earned yet, so the figure is 0 and a 10 s
    // interval begins.
    engine.StepFrame(frameDelta);
    // Regular income of 5 per second for 9 s: the figure stays until the next computation.
    for (int i = 0; i < 9 * 64; ++i) {
        Money().AddMoney(5.0 * frameDelta, true);
        engine.StepFrame(frameDelta);
    }
    EXPECT_EQ(Money().income(), 0.0);
    // Two more seconds make 11 in all, which carries the test over the 10 s mark and into the next
    // computation.
    for (int i = 0; i < 2 * 64; ++i) {
        Money().AddMoney(5.0 * frameDelta, true);
        engine.StepFrame(frameDelta);
    }
    // A steady r per second weighs in at 60 r per minute once the history is full; after 10 s
    // it is at a third of that plus the truncation of ages to whole seconds.
    EXPECT_GT(Money().income(), 100.0);
    // At 5 per second a full history would give 60 x 5 = 300, which some 10 s of income cannot
    // reach.
    EXPECT_LT(Money().income(), 300.0);
}

TEST_F(PlayerMoneyControllerTest, ChunksAddUpToTheRoundedRewardHalvesToEven) {
    struct Case {
        double reward;
        int coins;
        std::vector<double> chunks;
    };
    // The chunks are the steps of the rounded running total. For 7 in 3 the totals 2.33, 4.67 and
    // 7 round to 2, 5 and 7, which gives 2, 3, 2. For 10 in 4 the totals 2.5, 5, 7.5 and 10 round
    // to 2, 5, 8 and 10. A single chunk of 2.5 pays 2, so a fraction may be lost.
    const Case cases[] = {{7.0, 3, {2.0, 3.0, 2.0}},
                          {5.0, 2, {2.0, 3.0}},
                          {2.5, 1, {2.0}},
                          {10.0, 4, {2.0, 3.0, 3.0, 2.0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reward << " in " << c.coins);
        Relaunch();
        // Drops any saved game, so that each case begins as a new one and not with the balance of
        // the case before.
        FrameworkTest::MemorySave::saved.reset();
        BuildMoneyScene(c.coins, false);
        MakeRoot();
        Money().AddMoneySoaked(c.reward, 1.0, CurrencyType::Soft);
        std::vector<double> amounts;
        for (const Chunk& chunk : StepThroughRewards()) amounts.push_back(chunk.amount);
        EXPECT_EQ(amounts, c.chunks);
        EXPECT_EQ(store().CountEntitiesWith<MoneySoaking>(), 0u);
    }
}

TEST_F(PlayerMoneyControllerTest, ChunksLandWithTheCoins) {
    constexpr int coins = 5;
    BuildMoneyScene(coins, false);
    MakeRoot();
    engine.StepFrame(frameDelta);
    const float start = ECS::GameTime::time();
    Money().AddMoneySoaked(50.0, 1.0, CurrencyType::Soft);
    const std::vector<Chunk> chunks = StepThroughRewards();
    ASSERT_EQ(chunks.size(), static_cast<std::size_t>(coins));
    const float between = (2.0f - 0.3f) / coins;
    for (int k = 1; k <= coins; ++k) {
        SCOPED_TRACE(k);
        // The first chunk comes after the 2 s explosion and the 0.3 s flight, the others 1.7 / 5 =
        // 0.34 s apart: the third is due at 2.3 + 0.68 = 2.98 s. The small tolerance below is for
        // float rounding only, as a chunk may be late but not early.
        const float expected = start + 2.3f + static_cast<float>(k - 1) * between;
        // Each step drops what its process overshot and takes a frame to notice: a few frames per
        // step so far.
        EXPECT_GE(chunks[static_cast<std::size_t>(k - 1)].time, expected - 0.0001f);
        // The allowance grows with each step: 5 frames for the first chunk, 13 frames or about 0.2
        // s for the fifth.
        EXPECT_LE(chunks[static_cast<std::size_t>(k - 1)].time, expected + static_cast<float>(2 * k + 3) * frameDelta);
        EXPECT_EQ(chunks[static_cast<std::size_t>(k - 1)].amount, 10.0);
    }
}

TEST_F(PlayerMoneyControllerTest, ChunksPassThroughTheRunningMultipliers) {
    BuildMoneyScene(2, false);
    MakeRoot();
    Money().AddMoneySoaked(10.0, 1.0, CurrencyType::Soft);
    // With two coins the flight is shorter than the spacing: the first chunk lands at 2 + 0.85 s.
    engine.StepSeconds(3.0f, frameDelta);
    EXPECT_EQ(Balance(), 5.0);
    // A chunk takes the multipliers that run when it is paid, not those that ran when the reward
    // was added, so the second chunk is still raised.
    Money().AddMultiplier(3.0, 100.0f);
    StepThroughRewards();
    EXPECT_EQ(Balance(), 20.0) << "5, then 5 x 3";
}

TEST_F(PlayerMoneyControllerTest, AHardRewardRunsItsStepsAndAddsNothing) {
    BuildMoneyScene(3, false);
    TestMoneyController::startMoney = 40.0;
    MakeRoot();
    Money().AddMoneySoaked(70.0, 1.0, CurrencyType::Hard);
    // True while a reward entity exists, whatever its currency; it turns false once the reward has
    // run its steps and its entity is gone.
    EXPECT_TRUE(Money().shouldSoak());
    EXPECT_TRUE(StepThroughRewards().empty());
    EXPECT_EQ(store().CountEntitiesWith<MoneySoaking>(), 0u);
    EXPECT_FALSE(Money().shouldSoak());
    EXPECT_EQ(Balance(), 40.0);
}

TEST_F(PlayerMoneyControllerTest, ABoostedRewardIsMarkedAsBonus) {
    BuildMoneyScene(1, false);
    MakeRoot();
    struct Case {
        double timed;
        double location;
        double additional;
        bool bonus;
    };
    // Compared with the single-precision 1.001 in double precision.
    const Case cases[] = {{1.0, 1.0, 1.0, false},
                          {2.0, 1.0, 1.0, true},
                          {2.0, 2.0, 1.0, false},
                          {1.0, 1.0, 1.001, false},
                          {1.0, 1.0, 1.0011, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.timed << " / " << c.location << " x " << c.additional);
        // GetSingleEntity() below needs exactly one reward, and a multiplier left from the case
        // before would distort the ratio.
        for (Engine::Entity e : store().GetEntitiesWith<MoneySoaking>()) store().DestroyEntity(e);
        for (Engine::Entity e : store().GetEntitiesWith<Money::IncomeMultiplier>()) store().DestroyEntity(e);
        // A new game stands at location 0, so this entry is the one in force.
        TestLevelsController::multipliers[0] = c.location;
        if (c.timed != 1.0) Money().AddMultiplier(c.timed, 100.0f);
        Money().AddMoneySoaked(10.0, c.additional, CurrencyType::Soft);
        const Engine::Entity reward = ECS::ECSUtils::GetSingleEntity<MoneySoaking>(false);
        EXPECT_EQ(ECS::ECSUtils::GetComponentData<MoneySoaking>(reward).bonus, c.bonus);
        // The reward stores its income unmultiplied, because the multipliers are applied as the
        // chunks are paid; storing the product would apply them twice.
        EXPECT_EQ(ECS::ECSUtils::GetComponentData<MoneySoaking>(reward).totalIncome, 10.0) << "the income as given";
    }
}

TEST_F(PlayerMoneyControllerTest, TwoRewardsAtOnceRunSideBySide) {
    BuildMoneyScene(2, false);
    MakeRoot();
    Money().AddMoneySoaked(10.0, 1.0, CurrencyType::Soft);
    Money().AddMoneySoaked(20.0, 1.0, CurrencyType::Soft);
    {
        TestSupport::LogCapture log;
        // This query expects at most one reward and throws on two. Paying has no such limit, so
        // both rewards still arrive in full.
        EXPECT_THROW(static_cast<void>(Money().shouldSoak()), HalvernTools::ToolkitError);
    }
    StepThroughRewards();
    EXPECT_EQ(Balance(), 30.0);
}

TEST_F(PlayerMoneyControllerTest, SaveAndLoadInTheMiddleOfARewardResumesAtTheSavedChunk) {
    BuildMoneyScene(3, false);
    TestMoneyController::startMoney = 100.0;
    MakeRoot();
    Money().AddMoneySoaked(7.0, 1.0, CurrencyType::Soft);
    while (Balance() == 100.0) engine.StepFrame(frameDelta);
    // For 7 in three chunks the first one is 2, so the save is made with one chunk paid and two to
    // come.
    EXPECT_EQ(Balance(), 102.0);
    MetaRoot::instance()->Save();

    Relaunch();
    // The scene has to be built again after the relaunch, with the same number of coins, for the
    // rest of the reward to split as before.
    BuildMoneyScene(3, false);
    MakeRoot();
    ASSERT_FALSE(MetaRoot::instance()->firstLaunch());
    EXPECT_EQ(Balance(), 102.0);
    const Engine::Entity reward = ECS::ECSUtils::GetSingleEntity<MoneySoaking>(false);
    EXPECT_EQ(ECS::ECSUtils::GetComponentData<MoneySoaking>(reward).moneyChunksCompleted, 1);
    EXPECT_EQ(ECS::ECSUtils::GetComponentData<MoneySoaking>(reward).state, MoneySoaking::State::AddingMoney);
    std::vector<double> amounts;
    for (const Chunk& chunk : StepThroughRewards()) amounts.push_back(chunk.amount);
    // Only the remaining chunks are paid, so nothing is paid twice or lost: 102 + 3 + 2 = 107.
    EXPECT_EQ(amounts, (std::vector<double>{3.0, 2.0}));
    EXPECT_EQ(Balance(), 107.0);
}

TEST_F(PlayerMoneyControllerTest, PauseFreezesTheChunksWhileTheCoinsFlyOn) {
    MoneyScene scene = BuildMoneyScene(4);
    MakeRoot();
    Money().AddMoneySoaked(40.0, 1.0, CurrencyType::Soft);
    // Four coins 0.425 s apart: the first landed at 2.3 s, the first chunk at about 2.43 s.
    engine.StepSeconds(2.6f, frameDelta);
    // One chunk of 40 / 4 is in. The second is due only at about 2.85 s, so the pause falls
    // between two chunks.
    ASSERT_EQ(Balance(), 10.0);
    const std::size_t bumps = Vibrations().size();

    ECS::GameTime::Pause();
    // Two seconds of real time are enough for the other coins, the last of which lands at about
    // 3.58 s.
    engine.StepSeconds(2.0f, frameDelta);
    EXPECT_EQ(Balance(), 10.0) << "no chunk while paused";
    EXPECT_EQ(Vibrations().size(), bumps + 3) << "the other three coins landed on real time";
    EXPECT_FALSE(scene.effect->isPlaying());

    ECS::GameTime::Unpause();
    // The reward goes on from where game time stopped, and the three chunks held back arrive.
    StepThroughRewards();
    EXPECT_EQ(Balance(), 40.0);
}

TEST_F(PlayerMoneyControllerTest, DebugMultiply) {
    struct Case {
        double balance;
        double multiplier;
        double expected;
    };
    // The result never falls below 1 here: 0 x 0.1 = 0 and -5 x 10 = -50 both end at 1, so a
    // balance of zero can still be multiplied up afterwards.
    const Case cases[] = {{0.0, 0.1, 1.0}, {100.0, 0.1, 10.0}, {50.0, 10.0, 500.0}, {-5.0, 10.0, 1.0}};
    MakeRoot();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.balance << " x " << c.multiplier);
        // Sets the balance directly, so that one root serves all the cases.
        Money().SetStartMoney(c.balance);
        Money().DebugMultiply(c.multiplier);
        EXPECT_DOUBLE_EQ(Balance(), c.expected);
    }
}

TEST_F(PlayerMoneyControllerTest, PayingTellsTheOldBalanceAndMayGoNegative) {
    TestMoneyController::startMoney = 30.0;
    MakeRoot();
    std::vector<std::string> seen;
    // Listeners run before the money is taken, so the balance they read equals the old one they
    // are given. A payment without a reason passes an empty optional.
    Money().onMoneySpent.AddListener([&](double pay, double before, const std::optional<std::string>& reason) {
        seen.push_back(std::to_string(static_cast<int>(pay)) + " of " + std::to_string(static_cast<int>(before)) + " " +
                       reason.value_or("none") + " now " + std::to_string(static_cast<int>(Balance())));
    });
    Money().PayMoney(20.0, "seed");
    // Paying does not check the funds: 10 - 25 leaves -15, so a caller who wants no debt has to
    // compare first.
    Money().PayMoney(25.0);
    EXPECT_EQ(seen, (std::vector<std::string>{"20 of 30 seed now 30", "25 of 10 none now 10"}));
    EXPECT_EQ(Balance(), -15.0);
}

TEST_F(PlayerMoneyControllerTest, WithoutACoinEffectRewardsArePaidInOneChunk) {
    MakeRoot();
    // No money scene was built, so there is no coin count to split by and the reward counts as one
    // chunk.
    Money().AddMoneySoaked(9.0, 1.0, CurrencyType::Soft);
    const std::vector<Chunk> chunks = StepThroughRewards();
    ASSERT_EQ(chunks.size(), 1u);
    EXPECT_EQ(chunks[0].amount, 9.0);
}

TEST_F(PlayerMoneyControllerTest, ACoinEffectWithoutCoinsPaysInOneChunk) {
    // Has to exist before the scene is built, because the message is logged during the effect's
    // creation step.
    TestSupport::LogCapture log;
    MoneyScene scene = BuildMoneyScene(0, false);
    EXPECT_TRUE(log.Contains("has no coins"));
    // The count is raised from 0 to 1, which keeps the division by the number of coins defined for
    // both the spacing and the chunks.
    EXPECT_EQ(scene.effect->particlesCount, 1);
    MakeRoot();
    Money().AddMoneySoaked(7.0, 1.0, CurrencyType::Soft);
    const std::vector<Chunk> chunks = StepThroughRewards();
    ASSERT_EQ(chunks.size(), 1u);
    EXPECT_EQ(chunks[0].amount, 7.0);
}

}  // namespace
}  // namespace MetaGame
