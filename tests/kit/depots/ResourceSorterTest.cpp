/*
 * Checks the two ways a sorter hands units on: a routine that empties a list depot into targets
 * matched by kind, and a single transfer that goes to the first target whatever its kind. Helpers
 * build the targets and the sorter; each test then steps the fixture until the units have arrived
 * and the routine or pair has ended.
 */
#include "kit/depots/ResourceSorter.h"

#include <gtest/gtest.h>

#include "kit/depots/ListDepot.h"
#include "tests/kit/depots/DepotTestSupport.h"

namespace {

using HcUtils::ListDepot;
using HcUtils::ResourceSorter;
using HcUtils::ResourceType;
using HcUtils::SimpleDepot;
using KitTests::KitFixture;
using KitTests::MakeVariant;

SimpleDepot& MakeScales(const char* name, ResourceType kind, float x) {
    return MakeVariant<SimpleDepot>(name, {x, 0.0f, 5.0f}, 0, 10, [kind](SimpleDepot& d) { d.type = kind; });
}

// The object stays inactive until the target list is filled, so the sorter becomes active with its
// targets in place. Their order matters, because GetDepot and Sort use the first one.
ResourceSorter& MakeSorter(std::vector<SimpleDepot*> targets) {
    Engine::GameObject& object = Engine::GameObject::Create("Sorter");
    object.SetActive(false);
    ResourceSorter& sorter = object.AddComponent<ResourceSorter>();
    for (SimpleDepot* target : targets) sorter.targetDepots.emplace_back(target);
    object.SetActive(true);
    return sorter;
}

TEST(ResourceSorter, SortingSendsEachKindToItsTargetOneTransferAfterTheOther) {
    KitFixture kit;
    SimpleDepot& waters = MakeScales("Waters", ResourceType::Water, 0.0f);
    SimpleDepot& coins = MakeScales("Coins", ResourceType::Coin, 4.0f);
    // Coins come first in the list although the basket's first unit is water. Two waters and one
    // coin must still reach their own depots, so position alone cannot decide the target.
    ResourceSorter& sorter = MakeSorter({&coins, &waters});
    auto& basket = MakeVariant<ListDepot>("Basket", {0.0f, 0.0f, 0.0f}, 0, 10);
    basket.Add(ResourceType::Water);
    basket.Add(ResourceType::Coin);
    basket.Add(ResourceType::Water);
    auto routine = sorter.SortingRoutine(&basket);
    ASSERT_TRUE(kit.StepUntil([&] { return waters.Amount() == 2 && coins.Amount() == 1; }));
    EXPECT_EQ(basket.Amount(), 0);
    // Waited for separately, as the amounts can be right before the routine itself has completed;
    // the basket's lock is checked only after that.
    ASSERT_TRUE(kit.StepUntil([&] { return routine.IsCompleted(); }));
    EXPECT_TRUE(routine.IsCompletedSuccessfully());
    EXPECT_FALSE(basket.Locked());
}

TEST(ResourceSorter, SortSendsToTheFirstTargetAndNoTargetMeansNone) {
    KitFixture kit;
    auto& source = MakeVariant<SimpleDepot>("Source", {0.0f, 0.0f, 0.0f}, 2, 10,
                                            [](SimpleDepot& d) { d.type = ResourceType::Coin; });
    ResourceSorter& empty = MakeSorter({});
    EXPECT_EQ(empty.GetDepot(ResourceType::Coin), nullptr);
    EXPECT_EQ(empty.Sort(source), nullptr);
    SimpleDepot& first = MakeScales("First", ResourceType::Water, 0.0f);
    SimpleDepot& second = MakeScales("Second", ResourceType::Coin, 4.0f);
    ResourceSorter& sorter = MakeSorter({&first, &second});
    // The kind asked for is Coin and the second target is the coin depot, yet the first, set to
    // Water, is returned. The transfer below follows the same choice: both coins land in it.
    EXPECT_EQ(sorter.GetDepot(ResourceType::Coin), &first);
    const auto pair = sorter.Sort(source);
    ASSERT_NE(pair, nullptr);
    ASSERT_TRUE(kit.StepUntil([&] { return !pair->Active(); }));
    EXPECT_EQ(first.Amount(), 2);
    EXPECT_EQ(second.Amount(), 0);
}

}  // namespace
