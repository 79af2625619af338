/*
 * Checks how an inventory depot keeps its units as counts per kind, spends them, and runs
 * transfers that move no visible unit. Most tests build a depot through MakeVariant, change it,
 * and compare both the total and a snapshot of its slots, since the two must stay in step. The
 * transfer tests add a recording target and step the fixture until the returned pair is no longer
 * active, checking the locks before and after.
 */
#include "kit/depots/InventoryDepot.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/kit/depots/DepotTestSupport.h"

namespace {

using HcUtils::InventoryDepot;
using HcUtils::ResourceType;
using KitTests::Journal;
using KitTests::KitFixture;
using KitTests::MakeVariant;
using KitTests::RecordingDepot;
using testing::ElementsAre;
using testing::IsEmpty;

// Plain copy of a slot's kind and count; the defaulted equality lets a test compare a whole list
// of slots in one expectation.
struct SlotView {
    ResourceType type;
    int count;
    friend bool operator==(const SlotView&, const SlotView&) = default;
};

// Keeps the order of the depot's list and includes slots whose count is 0, so a comparison also
// catches a reordered or dropped slot.
std::vector<SlotView> Slots(const InventoryDepot& depot) {
    std::vector<SlotView> result;
    for (const auto& slot : depot.list) result.push_back({slot.Type(), slot.Count()});
    return result;
}

TEST(InventoryDepot, AddCountsPerKindInArrivalOrderUpToTheCapacity) {
    KitFixture kit;
    auto& depot = MakeVariant<InventoryDepot>("Inventory", {0.0f, 0.0f, 0.0f}, 0, 3);
    depot.Add(ResourceType::Apple);
    depot.Add(ResourceType::Lemon);
    depot.Add(ResourceType::Apple);
    depot.Add(ResourceType::Cherry);   // full: ignored
    EXPECT_EQ(depot.Amount(), 3);
    EXPECT_EQ(Slots(depot), (std::vector<SlotView>{{ResourceType::Apple, 2}, {ResourceType::Lemon, 1}}));
    // Stored units are only numbers here: adding puts no active unit into the scene.
    EXPECT_TRUE(kit.ActiveUnits().empty());
}

TEST(InventoryDepot, SpendTakesOneOfAKindItHolds) {
    struct Case {
        const char* name;
        ResourceType spent;
        bool expected;
        int amount, apples, lemons;
    };
    // Each case starts with two apples and one lemon, 3 in all. Spending an apple leaves 1 + 1 =
    // 2; asking for a cherry must leave all three numbers as they were.
    const Case cases[] = {
        {"a kind it holds", ResourceType::Apple, true, 2, 1, 1},
        {"a kind with no slot", ResourceType::Cherry, false, 3, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitFixture kit;
        auto& depot = MakeVariant<InventoryDepot>("Inventory", {0.0f, 0.0f, 0.0f}, 0, 10);
        depot.Add(ResourceType::Apple);
        depot.Add(ResourceType::Lemon);
        depot.Add(ResourceType::Apple);
        EXPECT_EQ(depot.SpendItem(c.spent), c.expected);
        EXPECT_EQ(depot.Amount(), c.amount);
        EXPECT_EQ(Slots(depot),
                  (std::vector<SlotView>{{ResourceType::Apple, c.apples}, {ResourceType::Lemon, c.lemons}}));
    }
}

// A slot that has run out holds nothing of its kind: spending from it changes nothing.
TEST(InventoryDepot, SpendFromAnEmptiedSlotFailsAndKeepsTheAmount) {
    KitFixture kit;
    auto& depot = MakeVariant<InventoryDepot>("Inventory", {0.0f, 0.0f, 0.0f}, 0, 10);
    depot.Add(ResourceType::Lemon);
    depot.Add(ResourceType::Apple);
    EXPECT_TRUE(depot.SpendItem(ResourceType::Lemon));
    EXPECT_FALSE(depot.SpendItem(ResourceType::Lemon));
    // This call reports no result, so the amount and slots below show that it too left things
    // alone. The lemon slot stays in the list with count 0, ahead of the apple.
    depot.Spend(ResourceType::Lemon);
    EXPECT_EQ(depot.Amount(), 1);
    EXPECT_EQ(Slots(depot), (std::vector<SlotView>{{ResourceType::Lemon, 0}, {ResourceType::Apple, 1}}));
}

TEST(InventoryDepot, TransferOfThreeFiresNothingAndEndsOnBothDepots) {
    KitFixture kit;
    auto& source = MakeVariant<InventoryDepot>("Inventory", {0.0f, 0.0f, 0.0f}, 0, 10);
    for (int i = 0; i < 3; ++i) source.Add(ResourceType::Apple);
    auto& target = MakeVariant<RecordingDepot>("Target", {4.0f, 0.0f, 0.0f}, 0, 10);
    Journal journal;
    // Both depots are watched before the transfer begins, so an event raised during the call
    // itself would be recorded too.
    journal.Watch(source, "A");
    journal.Watch(target, "B");
    const auto pair = source.Transfer(target, ResourceType::Apple);
    ASSERT_NE(pair, nullptr);
    EXPECT_TRUE(source.Locked());
    EXPECT_TRUE(target.Locked());
    ASSERT_TRUE(kit.StepUntil([&] { return !pair->Active(); }));
    EXPECT_GE(kit.Now(), 0.3f);
    // The transfer runs its full course, yet the three apples stay in the source and the target
    // receives nothing.
    EXPECT_EQ(source.Amount(), 3);
    EXPECT_EQ(target.Amount(), 0);
    EXPECT_THAT(target.received, IsEmpty());
    EXPECT_TRUE(kit.ActiveUnits().empty());
    // The match is exact: one event from each depot, the source's first, and no other recorded
    // line.
    EXPECT_THAT(journal.lines, ElementsAre("A.TransferFinished", "B.TransferFinished"));
    EXPECT_FALSE(source.Locked());
    EXPECT_FALSE(target.Locked());
}

TEST(InventoryDepot, TransferWithACountStartsOnlyWhenAnItemOfTheKindIsSpent) {
    KitFixture kit;
    auto& source = MakeVariant<InventoryDepot>("Inventory", {0.0f, 0.0f, 0.0f}, 0, 10);
    source.Add(ResourceType::Apple);
    auto& target = MakeVariant<RecordingDepot>("Target", {4.0f, 0.0f, 0.0f}, 0, 10);
    // The source holds no lemon, so there is nothing to spend: the call gives no pair and must not
    // leave the source locked.
    EXPECT_EQ(source.Transfer(target, ResourceType::Lemon, 2), nullptr);
    EXPECT_FALSE(source.Locked());
    const auto pair = source.Transfer(target, ResourceType::Apple, 2);
    ASSERT_NE(pair, nullptr);
    // Two were asked for but only one apple was held; that one is spent during the call, taking
    // the amount from 1 to 0, and the transfer still starts.
    EXPECT_EQ(source.Amount(), 0);
    EXPECT_TRUE(target.Locked());
    ASSERT_TRUE(kit.StepUntil([&] { return !pair->Active(); }));
    EXPECT_FALSE(target.Locked());
}

}  // namespace
