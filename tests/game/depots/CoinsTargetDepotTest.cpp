/*
 * Checks that a coin added to the target raises the player's money by the set coin value, whether
 * or not the depot can still count it. With a value of 3 both cases gain 3, while the amount goes
 * from 0 to 1 or stays at 2.
 */
#include "game/depots/CoinsTargetDepot.h"

#include <gtest/gtest.h>

#include "game/levels/PomvaleMoneyController.h"
#include "tests/game/GameFixture.h"

namespace GameTests {
namespace {

using HcUtils::ResourceType;

// Every landing coin pays its value into the money, also into a target already at its capacity.
TEST(CoinsTargetDepot, EveryLandingCoinPaysItsValue) {
    struct Case {
        const char* name;
        int amount, capacity;
        int expectedAmount;
    };
    const Case cases[] = {{"room left", 0, 100, 1}, {"at its capacity", 2, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFixture game;
        Pomvale::PomvaleRoot& root = game.MakeRoot();
        Engine::GameObject& object = Engine::GameObject::Create("CoinsTarget");
        auto& target = object.AddComponent<Pomvale::CoinsTargetDepot>();
        target.type = ResourceType::Coin;
        target._amount = c.amount;
        target._capacity = c.capacity;
        game.Step();
        // The payment is measured against this balance, so the starting money does not matter.
        const int before = root.money->amount();
        // Must precede Add, which pays out at once.
        target.SetCoinValue(3.0f);
        target.Add(ResourceType::Coin);
        EXPECT_EQ(root.money->amount(), before + 3);
        EXPECT_EQ(target.Amount(), c.expectedAmount);
    }
}

}  // namespace
}  // namespace GameTests
