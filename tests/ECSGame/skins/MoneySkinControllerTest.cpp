/*
 * Checks what a money skin costs and when a purchase is refused, using a simple price rule and a
 * money controller that holds the balance. The fixture puts three skin configs in the scene,
 * starts a root and fetches both controllers; the tests then add money, call BuyRandomSkin and
 * compare the balance with the number of unlocked skins. They do not fix which locked skin a
 * purchase picks.
 */
#include "ECSGame/skins/MoneySkinController.h"

#include <vector>

#include <gtest/gtest.h>

#include "ECSGame/money/PlayerMoneyController.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Registration.h"
#include "support/EngineFixture.h"
#include "tests/ECSGame/FrameworkTestTypes.h"

namespace {

using HalvernTools::ECSGame::MoneySkinController;
using HalvernTools::ECSGame::MoneySkinsViewConfig;
using HalvernTools::ECSGame::MoneySkinViewConfig;

// Adds nothing to its base; it is the concrete type that the registry gets and the fixture asks
// for.
class TestMoney final : public HalvernTools::ECSGame::Player::Money::PlayerMoneyController {};

// Prices 100 times the number of unlocked skins.
class TestMoneySkins final : public MoneySkinController {
public:
    [[nodiscard]] int GetSkinPrice(int unlockedSkinsCount) override {
        asked.push_back(unlockedSkinsCount);
        return 100 * unlockedSkinsCount;
    }
    std::vector<int> asked;
};

// A root with the money and money-skin controllers over three skins, the first one free.
class MoneySkinControllerTest : public testing::Test {
protected:
    // The configs go into the scene before the root, because the controllers that come up with the
    // root take their lock states from them: skin 0 unlocked, 1 and 2 locked. The engine is built
    // earlier still, in the initializer list, with the test types registered.
    MoneySkinControllerTest() : engine(Options()) {
        FrameworkTest::Reset();
        Engine::GameObject& configs = Engine::GameObject::Create("Skins");
        MoneySkinsViewConfig& view = configs.AddComponent<MoneySkinsViewConfig>();
        for (bool unlocked : {true, false, false}) {
            MoneySkinViewConfig config;
            config.startUnlocked = unlocked;
            view.items.push_back(config);
        }
        Engine::GameObject& object = Engine::GameObject::Create("Root");
        object.AddComponent<FrameworkTest::TestRoot>();
        skins = Controller::Get<TestMoneySkins>();
        money = Controller::Get<TestMoney>();
    }

    using Controller = HalvernTools::ECSGame::Controller;

    static TestSupport::EngineFixtureOptions Options() {
        TestSupport::EngineFixtureOptions options;
        options.registerTypes = [](Engine::TypeRegistry& registry) {
            FrameworkTest::RegisterFrameworkTestTypes(registry);
            registry.Class<TestMoney, HalvernTools::ECSGame::Player::Money::PlayerMoneyController>("TestMoney",
                                                                                                   "Test.TestMoney");
            registry.Class<TestMoneySkins, MoneySkinController>("TestMoneySkins", "Test.TestMoneySkins");
        };
        return options;
    }

    TestSupport::EngineFixture engine;
    TestMoneySkins* skins = nullptr;
    TestMoney* money = nullptr;
};

TEST_F(MoneySkinControllerTest, PurchasesCostByUnlockedCountUntilEverySkinIsBought) {
    ASSERT_NE(skins, nullptr);
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(skins->unlockedSkinsCount(), 1);
    EXPECT_EQ(skins->nextSkinPrice(), 100);
    EXPECT_FALSE(skins->buySkinAvailable());   // no money yet
    skins->BuyRandomSkin();
    EXPECT_EQ(skins->unlockedSkinsCount(), 1);   // nothing bought, nothing paid

    // Enough for both locked skins: 100 with one skin unlocked, then 200 with two, which leaves
    // 700.
    money->AddMoney(1000.0, false);
    skins->asked.clear();
    skins->BuyRandomSkin();
    EXPECT_EQ(money->amount(), 900.0);
    EXPECT_EQ(skins->unlockedSkinsCount(), 2);
    EXPECT_NE(skins->activeSkinInd(), 0);   // the bought skin is selected
    EXPECT_FALSE(skins->IsLocked(skins->activeSkinInd()));

    skins->BuyRandomSkin();
    EXPECT_EQ(money->amount(), 700.0);
    EXPECT_EQ(skins->unlockedSkinsCount(), 3);
    EXPECT_FALSE(skins->anySkinLocked());
    // The 700 left would cover the 300 that the price rule gives for three skins, so the refusal
    // comes from having nothing locked and not from the price.
    EXPECT_FALSE(skins->buySkinAvailable());
    skins->BuyRandomSkin();
    EXPECT_EQ(money->amount(), 700.0);
}

TEST_F(MoneySkinControllerTest, NotEnoughMoneyPaysNothing) {
    // One short of the first price, 100.
    money->AddMoney(99.0, false);
    EXPECT_FALSE(skins->enoughMoney());
    skins->BuyRandomSkin();
    EXPECT_EQ(money->amount(), 99.0);
    EXPECT_EQ(skins->unlockedSkinsCount(), 1);
}

}  // namespace
