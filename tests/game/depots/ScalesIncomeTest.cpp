#include "game/depots/ScalesIncome.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Label.h"
#include "game/GameConfig.h"
#include "game/PomvaleRoot.h"
#include "game/levels/PomvaleMoneyController.h"
#include "game/plants/TreesConfig.h"
#include "game/player/PlayerCharacterController.h"
#include "game/player/PlayerConfig.h"
#include "kit/depots/TransferPair.h"
#include "kit/resources/BaseResource.h"
#include "kit/resources/Coin.h"
#include "kit/resources/FruitResource.h"
#include "support/LogCapture.h"
#include "tests/game/depots/ScalesScene.h"

namespace GameTests {
namespace {

using HcUtils::ResourceType;
using testing::Each;
using testing::Eq;

constexpr ResourceType apple = ResourceType::Apple;    // 1
constexpr ResourceType lemon = ResourceType::Lemon;    // 10
constexpr ResourceType cherry = ResourceType::Cherry;  // 100

// Every payout through real transfers: the income of the fruit that landed, doubled beyond 85 % of
// the basket's volume (not at exactly 85 %), cut into at most 22 coins of income / 15 from 30 on;
// what the coins do not carry is paid when the last of them lands, so the money rises by exactly
// the income.
TEST(ScalesIncome, PaysTheFruitThatLandedInCoins) {
    struct Case {
        const char* name;
        std::vector<ResourceType> fruit;
        int basketVolume;
        bool doubled;
        int income, coins, coinValue;
    };
    const std::vector<Case> cases = {
        {"20 apples of 30", Fruit(20, apple), 30, false, 20, 20, 1},
        {"26 apples of 30: 52", Fruit(26, apple), 30, true, 52, 17, 3},
        {"3 cherries: 300", Fruit(3, cherry), 30, false, 300, 15, 20},
        {"31", Fruit(3, lemon) + Fruit(1, apple), 30, false, 31, 15, 2},
        {"44", Fruit(4, lemon) + Fruit(4, apple), 30, false, 44, 22, 2},
        {"45", Fruit(4, lemon) + Fruit(5, apple), 30, false, 45, 15, 3},
        {"17 of 20: exactly 0.85", Fruit(17, apple), 20, false, 17, 17, 1},
        {"29: the most in coins of 1", Fruit(2, lemon) + Fruit(9, apple), 30, false, 29, 29, 1},
        {"239: 14 left over, the most below 240", Fruit(2, cherry) + Fruit(3, lemon) + Fruit(9, apple), 30, false, 239,
         15, 15},
        {"a full basket of cherries: 6000, the largest payout", Fruit(30, cherry), 30, true, 6000, 15, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScalesScene scene;
        Pomvale::PlayerConfig::instance()->FruitsBasketVolume = c.basketVolume;
        scene.game.Step();
        int coinsLanded = 0;
        scene.coinTarget->ValuesChanged.AddListener([&] { coinsLanded += scene.coinTarget->Amount() > 0 ? 1 : 0; });
        const ScalesScene::Payout payout = scene.Pay(c.fruit);
        ASSERT_TRUE(payout.settled);
        EXPECT_EQ(payout.doubled, c.doubled);
        EXPECT_EQ(coinsLanded, c.coins);
        EXPECT_EQ(payout.paid(), c.income);
        // Each coin at its value, then what is left over once the last has landed.
        const int leftOver = c.income - c.coins * c.coinValue;
        std::vector<int> expected(static_cast<std::size_t>(c.coins), c.coinValue);
        if (leftOver > 0) expected.push_back(leftOver);
        std::vector<int> steps;
        int previous = payout.moneyBefore;
        for (int money : payout.moneySteps) {
            steps.push_back(money - previous);
            previous = money;
        }
        EXPECT_EQ(steps, expected);
        EXPECT_EQ(scene.coinTarget->Amount(), 0) << "the coin target starts every payout empty";
        EXPECT_EQ(scene.pan->Amount(), 0);
        EXPECT_EQ(scene.income->text->text, "0");
    }
}

// Faults caught: the last fruit's landing fired the first coin in the same frame, so the label,
// read after every frame, counted up to one fruit short of the income and then counted down; a
// doubled sale showed "x2" over a number already falling. The whole income, doubled where it is,
// stands on the label for a readable time before the first coin leaves, and the money then rises
// by exactly that.
TEST(ScalesIncome, TheWholeIncomeStandsOnTheLabelBeforeTheFirstCoinLeaves) {
    struct Case {
        const char* name;
        std::vector<ResourceType> fruit;
        int income;
    };
    const Case cases[] = {
        {"25 apples", Fruit(25, apple), 25},           {"31 apples of a basket of 40", Fruit(31, apple), 31},
        {"26 apples, doubled", Fruit(26, apple), 52},  {"2 cherries", Fruit(2, cherry), 200},
        {"26 lemons, doubled", Fruit(26, lemon), 520},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScalesScene scene;
        Pomvale::PlayerConfig::instance()->FruitsBasketVolume = c.fruit.size() == 31 ? 40 : 30;
        scene.game.Step();
        Pomvale::PomvaleMoneyController& money = *scene.game.root().money;
        const int before = money.amount();
        for (ResourceType kind : c.fruit) scene.basket->Add(kind);
        ASSERT_NE(scene.basket->Transfer(*scene.pan, ResourceType::Default), nullptr);
        int peak = 0;
        int framesShowingAll = 0;
        bool coinLeft = false;
        for (int frame = 0; frame < 1200 && !scene.Settled(); ++frame) {
            scene.game.Step();
            coinLeft = coinLeft || !scene.coinTarget->UnitsOnTheWay().empty() || money.amount() != before;
            if (coinLeft) continue;
            const Engine::Label& label = *scene.income->text;
            const int shown = label.gameObject().activeInHierarchy() ? std::stoi(label.text) : 0;
            peak = std::max(peak, shown);
            framesShowingAll += shown == c.income ? 1 : 0;
        }
        ASSERT_TRUE(scene.Settled());
        EXPECT_EQ(peak, c.income) << "the most the label showed before the first coin left";
        EXPECT_GE(static_cast<float>(framesShowingAll) * GameFixture::frame, 0.8f)
            << "seconds the whole income stood before the first coin left";
        EXPECT_EQ(money.amount() - before, c.income);
    }
}

// From the end of the sale to the last landing, the save owes exactly what the money has not got
// yet, and a quit at any of those moments pays the rest at the next start: the money ends with
// exactly the income, whether the quit comes before the first coin lands, in the middle, as the
// last lands, or once all is over.
TEST(ScalesIncome, AQuitDuringAPayoutSavesWhatIsNotPaidYet) {
    struct Case {
        const char* name;
        std::vector<ResourceType> fruit;
        int income;
        int quitAfterCoins;   // the coins landed when the app quits; -1: the payout runs to its end
    };
    const Case cases[] = {
        {"52, no coin landed yet", Fruit(26, apple), 52, 0},
        {"52, 8 of 17 coins landed", Fruit(26, apple), 52, 8},
        {"52, the last coin landing", Fruit(26, apple), 52, 17},
        {"239, 14 left over, 10 of 15 coins landed", Fruit(2, cherry) + Fruit(3, lemon) + Fruit(9, apple), 239, 10},
        {"239, to the end", Fruit(2, cherry) + Fruit(3, lemon) + Fruit(9, apple), 239, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScalesScene scene;
        Pomvale::PomvaleRoot* root = &scene.game.root();
        const int before = root->money->amount();
        int coinsLanded = 0;
        scene.coinTarget->ValuesChanged.AddListener([&] { coinsLanded += scene.coinTarget->Amount() > 0 ? 1 : 0; });
        for (ResourceType kind : c.fruit) scene.basket->Add(kind);
        ASSERT_NE(scene.basket->Transfer(*scene.pan, ResourceType::Default), nullptr);
        bool paying = false;
        const bool reached = scene.game.StepUntil(
            [&] {
                paying = paying || scene.income->Locked();
                if (paying) {
                    EXPECT_EQ(root->character->UnpaidIncome(), c.income - (root->money->amount() - before))
                        << "after " << coinsLanded << " coins";
                }
                if (c.quitAfterCoins < 0) return scene.Settled();
                return paying && coinsLanded == c.quitAfterCoins;
            },
            600);
        ASSERT_TRUE(reached);
        scene.Restart();
        root = &scene.game.root();
        EXPECT_EQ(root->money->amount() - before, c.income);
        EXPECT_EQ(root->character->UnpaidIncome(), 0);
        scene.game.Step(60);
        EXPECT_EQ(root->money->amount() - before, c.income) << "paid once";
    }
}

// Interrupted after 5 fruit, the basket's transfer still ends on the scales, and the 5 are paid.
TEST(ScalesIncome, InterruptedBasketStillPaysWhatLanded) {
    ScalesScene scene;
    const ScalesScene::Payout payout = scene.Pay(Fruit(20, lemon), 5);
    ASSERT_TRUE(payout.settled);
    EXPECT_EQ(scene.basket->Amount(), 15);
    EXPECT_EQ(payout.moneySteps.size(), 17u);   // 5 lemons, 50: 16 coins of 3, then the 2 left over
    EXPECT_EQ(payout.paid(), 50);
}

// The label counts the income as fruit land, shows the doubled income once the payout starts (52:
// 17 coins of 3 and 1 left over), and counts down as the coins leave, to what they leave over;
// holding nothing, it is hidden.
TEST(ScalesIncome, LabelShowsTheMoneyInTheCounter) {
    ScalesScene scene;
    std::vector<std::string> shown;
    auto look = [&] {
        const std::string& text = scene.income->text->text;
        if (shown.empty() || shown.back() != text) shown.push_back(text);
    };
    scene.income->ValuesChanged.AddListener(look);
    bool shownDuringTheSale = false;
    scene.income->ValuesChanged.AddListener(
        [&] { shownDuringTheSale = shownDuringTheSale || scene.income->text->gameObject().activeSelf(); });
    scene.game.root().money->AmountChanged.AddListener([&look](int /*amount*/) { look(); });
    const ScalesScene::Payout payout = scene.Pay(Fruit(26, apple));
    ASSERT_TRUE(payout.settled);
    ASSERT_GE(shown.size(), 26u + 17u);
    EXPECT_EQ(shown[0], "1");
    EXPECT_EQ(shown[25], "26");
    EXPECT_EQ(shown[26], "52") << "the doubled income, all of it";
    EXPECT_EQ(shown[shown.size() - 2], "1") << "what the coins leave over is owed until the last lands";
    EXPECT_EQ(shown.back(), "0");
    EXPECT_EQ(scene.income->text->text, "0");
    EXPECT_TRUE(shownDuringTheSale);
    EXPECT_FALSE(scene.income->text->gameObject().activeSelf()) << "nothing held, nothing shown";
}

// The player walks off the scales after 4 lemons and 4 apples (44: 22 coins of 2) and comes back
// with the rest of the basket as soon as those coins fly (once the 44 has stood on the label), so
// the rest lands while they fly; then he sells one apple more. Each payout pays its coins at its own value, the rest
// waits for the running payout, and the money rises by exactly what the fruit earned. Throughout, the label shows the
// money the counter holds: what landed on the pan less what the money and the coins in the air have.
TEST(ScalesIncome, OverlappingPayoutsPayEveryCoinAtItsOwnValue) {
    struct Case {
        const char* name;
        std::vector<ResourceType> rest;
        int earned;
    };
    const Case cases[] = {
        {"an apple left", Fruit(1, apple), 46},
        {"two lemons left", Fruit(2, lemon), 65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScalesScene scene;
        Pomvale::PomvaleMoneyController& money = *scene.game.root().money;
        const int before = money.amount();
        int landed = 0;
        scene.pan->FruitAdded.AddListener([&landed](HcUtils::FruitResource& fruit) {
            landed += Pomvale::GameConfig<Pomvale::TreesConfig>().GetFruitPrice(fruit.Type());
        });
        bool payoutsOverlapped = false;
        auto checkLabel = [&] {
            int flying = 0;
            for (const HcUtils::Coin* coin : Engine::Runtime::Current().FindObjectsOfType<HcUtils::Coin>())
                flying += coin->gameObject().activeSelf();
            const int inTheAir = flying * static_cast<int>(scene.coinTarget->CoinValue());
            const int gained = money.amount() - before;
            if (scene.income->Locked() && scene.pan->Locked()) payoutsOverlapped = true;
            EXPECT_EQ(std::stoi(scene.income->text->text), landed - gained - inTheAir)
                << "after " << landed << " landed, " << gained << " paid, " << inTheAir << " in the air";
        };
        // Until the transfer and the payouts it brought are over; false when too many frames pass.
        auto sell = [&](const std::vector<ResourceType>& fruit, int leaveAfter) {
            for (ResourceType kind : fruit) scene.basket->Add(kind);
            const int loaded = scene.basket->Amount();
            const auto pair = scene.basket->Transfer(*scene.pan, ResourceType::Default);
            if (pair == nullptr) return false;
            for (int frame = 0; frame < 600; ++frame) {
                scene.game.Step();
                checkLabel();
                if (leaveAfter >= 0 && loaded - scene.basket->Amount() >= leaveAfter) pair->Interrupt();
                if (!pair->Active()) return true;
            }
            return false;
        };
        // The basket sends the last laid first: the rest lies at the bottom.
        ASSERT_TRUE(sell(c.rest + Fruit(4, apple) + Fruit(4, lemon), 8)) << "walking off";
        EXPECT_EQ(scene.basket->Amount(), static_cast<int>(c.rest.size()));
        ASSERT_TRUE(scene.game.StepUntil([&] {
            checkLabel();
            return scene.income->Locked();
        })) << "the coins of 44 never flew";
        EXPECT_EQ(scene.coinTarget->CoinValue(), 2.0f) << "44 is paid in coins of 2";
        ASSERT_TRUE(sell({}, -1)) << "coming back";
        EXPECT_TRUE(payoutsOverlapped) << "the rest landed while the coins of 44 flew";
        ASSERT_TRUE(sell(Fruit(1, apple), -1)) << "one apple more";
        ASSERT_TRUE(scene.game.StepUntil([&] {
            checkLabel();
            return scene.Settled();
        }));
        EXPECT_EQ(money.amount() - before, c.earned);
        EXPECT_EQ(scene.income->text->text, "0");
        EXPECT_EQ(scene.coinTarget->Amount(), 0);
    }
}

// What the player record says the scales owed at the quit is paid into the money once, at the
// next start, and the record then owes nothing; an older save owes nothing, and a damaged one that
// owes less than nothing, or more than any sale can earn (a full basket of the dearest fruit,
// doubled: 30 cherries at 100, 6000), pays nothing and says so once.
TEST(ScalesIncome, WhatWasOwedAtTheQuitIsPaidOnceAtTheNextStart) {
    struct Case {
        const char* name;
        std::optional<std::int64_t> saved;   // none: the record has no UnpaidIncome
        int paid;
        const char* error;                   // nullptr: none
    };
    const Case cases[] = {
        {"37 owed", 37, 37, nullptr},
        {"an older save", std::nullopt, 0, nullptr},
        {"less than nothing", -5, 0, "the save says the scales owe -5, less than nothing"},
        {"nothing owed", 0, 0, nullptr},
        {"10 owed", 10, 10, nullptr},
        {"the most a sale can owe", 6000, 6000, nullptr},
        {"one more than a sale can owe", 6001, 0,
         "the save says the scales owe 6001, more than a sale can earn (6000)"},
        {"2^40", std::int64_t{1} << 40, 0, "the save says the scales owe 1099511627776, more than a sale can earn"},
        {"the largest Int64", std::numeric_limits<std::int64_t>::max(), 0,
         "the save says the scales owe 9223372036854775807, more than a sale can earn"},
        {"-1", -1, 0, "the save says the scales owe -1, less than nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::LogCapture log;
        int before = 0;
        ScalesScene scene([&] {
            Pomvale::PomvaleRoot& root = *Pomvale::PomvaleRoot::instance();
            before = root.money->amount();
            if (c.saved) root.character->SaveUnpaidIncome(*c.saved);
        });
        Pomvale::PomvaleRoot& root = scene.game.root();
        EXPECT_EQ(root.money->amount() - before, c.paid);
        EXPECT_EQ(root.character->UnpaidIncome(), 0);
        scene.game.Step(60);
        EXPECT_EQ(root.money->amount() - before, c.paid) << "paid once";
        if (c.error == nullptr) {
            EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
        } else {
            EXPECT_THAT(log.Errors(), testing::ElementsAre(testing::HasSubstr(c.error)));
        }
    }
}

// A world reset in the middle of a sale pays nothing of the old game into the new one, whatever
// flies or lies on the pan then: the money is a new game's, and stays so after a restart; the pan
// and the counter are empty and no fruit is left on the pan.
TEST(ScalesIncome, AResetDuringASalePaysNothingOfTheOldGame) {
    struct Case {
        const char* name;
        bool targetBusy;   // the coin target takes no payout until the reset is over
        std::function<bool(const ScalesScene&)> moment;
    };
    const Case cases[] = {
        {"fruit on their way to the pan", false,
         [](const ScalesScene& scene) { return !scene.pan->UnitsOnTheWay().empty() && !scene.pan->fruits.empty(); }},
        {"the income in the counter, no coin fired yet", true,
         [](const ScalesScene& scene) { return !scene.basket->Locked() && scene.income->Held() == 52; }},
        {"coins in the air, some landed", false,
         [](const ScalesScene& scene) {
             return scene.coinTarget->Amount() > 2 && !scene.coinTarget->UnitsOnTheWay().empty();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScalesScene scene;
        const int newGame = scene.game.root().money->amount();
        if (c.targetBusy) scene.coinTarget->Lock();
        for (ResourceType kind : Fruit(26, apple)) scene.basket->Add(kind);
        ASSERT_NE(scene.basket->Transfer(*scene.pan, ResourceType::Default), nullptr);
        ASSERT_TRUE(scene.game.StepUntil([&] { return c.moment(scene); }, 600));
        scene.game.root().ResetWorld();
        scene.coinTarget->Unlock();
        EXPECT_EQ(scene.game.root().money->amount(), newGame);
        scene.game.Step(90);
        EXPECT_EQ(scene.game.root().money->amount(), newGame);
        EXPECT_EQ(scene.game.root().character->UnpaidIncome(), 0);
        EXPECT_EQ(scene.income->text->text, "0");
        EXPECT_EQ(scene.pan->Amount(), 0);
        EXPECT_TRUE(scene.pan->fruits.empty());
        EXPECT_FALSE(scene.income->Locked() || scene.coinTarget->Locked() || scene.pan->Locked());
        // The fruit still shown are those of the basket, which is not the gardener's here: he empties his own.
        EXPECT_EQ(Engine::Runtime::Current().FindObjectsOfType<HcUtils::FruitResource>().size(),
                  scene.basket->stack.size())
            << "fruit left on the pan or in the air";
        scene.Restart();
        EXPECT_EQ(scene.game.root().money->amount(), newGame) << "after a restart";
        scene.game.Step(60);
        EXPECT_EQ(scene.game.root().money->amount(), newGame) << "after a restart";
    }
}

// The doubling label pops up to 1.2 in 0.4 s, then settles to 1.1, rises to 40 and fades out in
// 2 s; then it is hidden with its colour back. Its particles are switched on.
TEST(ScalesIncome, DoublingLabelPopsRisesFadesAndHides) {
    ScalesScene scene;
    Engine::Label& x2 = *scene.income->x2Text;
    const Engine::Color colour = x2.color;
    scene.income->PlayX2();
    EXPECT_TRUE(x2.gameObject().activeSelf());
    EXPECT_TRUE(scene.income->x2Particles->gameObject().activeSelf());
    EXPECT_EQ(x2.transform().localScale().x, 0.0f);
    scene.game.Step(13);   // 0.406 s
    EXPECT_FLOAT_EQ(x2.transform().localScale().x, 1.2f);
    EXPECT_EQ(x2.color.a, colour.a);
    scene.game.Step(63);   // about 2 s more
    EXPECT_FLOAT_EQ(x2.transform().localScale().x, 1.1f);
    EXPECT_GT(x2.transform().localPosition().y, 39.0f);
    EXPECT_LT(x2.color.a, 0.01f);
    ASSERT_TRUE(scene.game.StepUntil([&] { return !x2.gameObject().activeSelf(); }, 4));
    EXPECT_EQ(x2.color.a, colour.a);
    EXPECT_EQ(x2.color.r, colour.r);
}

}  // namespace
}  // namespace GameTests
