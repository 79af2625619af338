/*
 * Checks where the basket places its fruit and how many it accepts. Both tests build the basket
 * under a running root and fill it through Add; one reads back each fruit's local position, the
 * other changes the configured volume and overfills it.
 */
#include "game/depots/BasketDepot.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "game/player/PlayerConfig.h"
#include "kit/resources/IResource.h"
#include "tests/game/GameFixture.h"

namespace GameTests {
namespace {

using HcUtils::ResourceType;
using Pomvale::BasketDepot;

// The character's basket: its fruit lie under originTr, a child of the basket's object.
BasketDepot& MakeBasket() {
    Engine::GameObject& object = Engine::GameObject::Create("Basket");
    // Kept inactive until the origin and amounts are set, so the component wakes with them in
    // place.
    object.SetActive(false);
    object.transform().SetPosition({2.0f, 1.0f, 0.0f});
    BasketDepot& basket = object.AddComponent<BasketDepot>();
    basket.originTr = &Engine::GameObject::Create("Origin", &object.transform()).transform();
    basket._amount = 0;
    basket._capacity = 30;
    object.SetActive(true);
    return basket;
}

// Fruit lie in rows of three, three rows a layer, 0.11 apart, the first at (-0.05, 0, -0.15); from
// the ninth on one layer (0.12) higher.
TEST(BasketDepot, LaysFruitInRowsAndLayers) {
    struct Case {
        int n;
        Engine::Vector3 at;
    };
    // Fruit 3 is two spacings along, -0.05 + 2 * 0.11 = 0.17, and already one row on, -0.15 + 0.11
    // = -0.04. Fruit 18 lies two layers up, at 2 * 0.12 = 0.24.
    const Case cases[] = {
        {1, {-0.05f, 0.0f, -0.15f}}, {2, {0.06f, 0.0f, -0.15f}},  {3, {0.17f, 0.0f, -0.04f}},
        {4, {0.06f, 0.0f, -0.04f}},  {5, {-0.05f, 0.0f, -0.04f}}, {6, {-0.16f, 0.0f, 0.07f}},
        {8, {0.06f, 0.0f, 0.07f}},   {9, {0.17f, 0.12f, 0.18f}},  {18, {-0.16f, 0.24f, -0.15f}},
    };
    GameFixture game;
    game.MakeRoot();
    BasketDepot& basket = MakeBasket();
    std::vector<Engine::Vector3> laid;
    for (int n = 1; n <= 18; ++n) {
        basket.Add(ResourceType::Apple);
        // Read after every Add, so this must return the fruit just laid for laid[n - 1] to hold
        // fruit n.
        HcUtils::IResource* fruit = basket.GetNextResource();
        ASSERT_NE(fruit, nullptr);
        EXPECT_EQ(fruit->Transform().parent(), basket.originTr.Get());
        laid.push_back(fruit->Transform().localPosition());
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fruit " << c.n);
        const Engine::Vector3 at = laid[static_cast<std::size_t>(c.n - 1)];
        EXPECT_NEAR(at.x, c.at.x, 1e-5f);
        EXPECT_NEAR(at.y, c.at.y, 1e-5f);
        EXPECT_NEAR(at.z, c.at.z, 1e-5f);
    }
}

TEST(BasketDepot, CapacityFollowsTheBasketVolume) {
    GameFixture game;
    game.MakeRoot();
    BasketDepot& basket = MakeBasket();
    Pomvale::PlayerConfig::instance()->FruitsBasketVolume = 20;
    // The new volume replaces the capacity of 30 during a step.
    game.Step();
    EXPECT_EQ(basket.Capacity(), 20);
    // The last five adds exceed the capacity and must change neither the amount nor the stack.
    for (int i = 0; i < 25; ++i) basket.Add(ResourceType::Lemon);
    EXPECT_EQ(basket.Amount(), 20);
    EXPECT_EQ(basket.stack.size(), 20u);
}

}  // namespace
}  // namespace GameTests
