#include "game/depots/ScalesDepot.h"

#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Label.h"
#include "game/levels/PomvaleMoneyController.h"
#include "kit/depots/TransferPair.h"
#include "kit/resources/BaseResource.h"
#include "kit/resources/FruitResource.h"
#include "tests/game/depots/ScalesScene.h"

namespace GameTests {
namespace {

using HcUtils::FruitResource;
using HcUtils::ResourceType;
using testing::ElementsAreArray;

// Every unit object there is, in use or waiting in a pool.
std::size_t UnitObjects() { return Engine::Runtime::Current().FindObjectsOfType<HcUtils::BaseResource>(true).size(); }

// Each landing fruit aims at a new random spot above the pan and shows its price floating up; the
// fruit lie on the pan as bodies until the transfer ends, then leave it the last first, each
// lowering the pan by one as it vanishes, and go back to their pool with no handler of the scales.
TEST(ScalesDepot, FruitLeaveThePanInReverseLandingOrderAndGoBackToTheirPool) {
    ScalesScene scene;
    std::vector<FruitResource*> landed;
    std::vector<FruitResource*> gone;
    std::vector<int> panWhenGone;
    // Subscribed as each lands, before the scales subscribe: the pan still counts the fruit going.
    scene.pan->FruitAdded.AddListener([&](FruitResource& fruit) {
        landed.push_back(&fruit);
        fruit.Disposed.AddListener([&, at = &fruit](HcUtils::IResource&) {
            gone.push_back(at);
            panWhenGone.push_back(scene.pan->Amount());
        });
    });
    for (ResourceType kind : Fruit(2, ResourceType::Apple) + Fruit(2, ResourceType::Cherry)) scene.basket->Add(kind);
    const auto pair = scene.basket->Transfer(*scene.pan, ResourceType::Default);
    ASSERT_NE(pair, nullptr);
    std::vector<Engine::Vector3> aims;
    scene.pan->ValuesChanged.AddListener([&] { aims.push_back(scene.pan->_targetTr->localPosition()); });
    ASSERT_TRUE(scene.game.StepUntil([&] { return landed.size() == 4; }));
    ASSERT_EQ(aims.size(), 4u);
    EXPECT_NE(aims[0], aims[1]);
    EXPECT_EQ(scene.pan->Amount(), 4);
    for (const Engine::Vector3& aim : aims) {
        EXPECT_EQ(aim.y, 1.0f);
        EXPECT_LE(std::abs(aim.x), 0.2f);
        EXPECT_LE(std::abs(aim.z), 0.2f);
    }
    ASSERT_TRUE(scene.game.StepUntil([&] { return scene.Settled(); }, 800));
    std::vector<FruitResource*> reversed(landed.rbegin(), landed.rend());
    EXPECT_EQ(gone, reversed);
    EXPECT_THAT(panWhenGone, ElementsAreArray({4, 3, 2, 1}));
    EXPECT_EQ(scene.pan->Amount(), 0);
    for (FruitResource* fruit : landed) {
        EXPECT_FALSE(fruit->gameObject().activeSelf());
        EXPECT_EQ(fruit->Disposed.listenerCount(), 2) << "the pool's and the test's: the scales left";
    }
    // The prices floated up, the newest fruit of the basket first.
    std::vector<std::string> prices;
    for (const auto& effect : scene.effects->addFruitEffect.list) {
        prices.push_back(effect->GetComponentInChildren<Engine::Label>(true)->text);
    }
    EXPECT_EQ(prices, (std::vector<std::string>{"+100", "+100", "+1", "+1"}));
}

// A second payout that ends while fruit of the first still rise sends only its own fruit off:
// each fruit lowers the pan once.
TEST(ScalesDepot, SecondTransferDoesNotSendRisingFruitAgain) {
    ScalesScene scene;
    for (int i = 0; i < 3; ++i) scene.basket->Add(ResourceType::Apple);
    auto first = scene.basket->Transfer(*scene.pan, ResourceType::Default);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(scene.game.StepUntil([&] { return !first->Active(); }));
    scene.basket->Add(ResourceType::Lemon);
    auto second = scene.basket->Transfer(*scene.pan, ResourceType::Default);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(scene.game.StepUntil([&] { return !second->Active(); }));
    ASSERT_TRUE(scene.game.StepUntil([&] { return scene.Settled(); }, 800));
    EXPECT_EQ(scene.pan->Amount(), 0);
    EXPECT_TRUE(scene.pan->fruits.empty());
}

// A thousand baskets paid out make no more unit objects than the first few: fruit and coins come
// back to their pools. Coarse steps (the physics of the fruit on the pan is not what counts here).
TEST(ScalesDepot, ThousandPayoutsKeepTheUnitObjectsBounded) {
    ScalesScene scene;
    Engine::Time::SetFixedDeltaTime(0.1f);
    const std::vector<ResourceType> basket = Fruit(2, ResourceType::Apple);
    std::size_t afterWarmUp = 0;
    const int money = scene.game.root().money->amount();
    for (int payout = 0; payout < 1000; ++payout) {
        for (ResourceType kind : basket) scene.basket->Add(kind);
        const auto pair = scene.basket->Transfer(*scene.pan, ResourceType::Default);
        ASSERT_NE(pair, nullptr);
        for (int frame = 0; frame < 400 && !scene.Settled(); ++frame) scene.game.engine.StepFrame(0.25f);
        ASSERT_TRUE(scene.Settled()) << "payout " << payout;
        if (payout == 9) afterWarmUp = UnitObjects();
    }
    EXPECT_LE(UnitObjects(), afterWarmUp);
    EXPECT_EQ(scene.game.root().money->amount(), money + 1000 * 2);
}

}  // namespace
}  // namespace GameTests
