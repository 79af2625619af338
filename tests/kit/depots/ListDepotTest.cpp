#include "kit/depots/ListDepot.h"

#include <memory>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "tests/kit/depots/DepotTestSupport.h"

namespace {

using HcUtils::IResource;
using HcUtils::ListDepot;
using HcUtils::ResourceType;
using KitTests::Journal;
using KitTests::KitFixture;
using KitTests::MakeVariant;
using KitTests::RecordingDepot;
using testing::ElementsAre;
using testing::IsEmpty;

// Two kinds whose test units report their own kind (the fixture's Water and Coin templates), in
// the roles of apples and lemons.
constexpr ResourceType A = ResourceType::Water;
constexpr ResourceType L = ResourceType::Coin;

// A, L, A, L, L: unit i shown at x = i + 1.
ListDepot& MakeMixedList() { return KitTests::MakeShowing<ListDepot>("List", {A, L, A, L, L}); }

std::vector<float> Spots(const std::vector<IResource*>& units) {
    std::vector<float> result;
    for (IResource* unit : units) result.push_back(unit->Transform().position().x);
    return result;
}

TEST(ListDepot, QueriesByKindReadNewestFirst) {
    KitFixture kit;
    ListDepot& depot = MakeMixedList();
    EXPECT_EQ(depot.Amount(), 5);
    EXPECT_EQ(depot.GetResourceCount(L), 3);
    EXPECT_EQ(depot.GetResourceCount(ResourceType::Cherry), 0);
    EXPECT_THAT(Spots(depot.GetResources(L)), ElementsAre(5.0f, 4.0f, 2.0f));
    EXPECT_THAT(Spots(depot.GetResources(A)), ElementsAre(3.0f, 1.0f));
    EXPECT_EQ(depot.GetNextResource(A)->Transform().position().x, 3.0f);
    EXPECT_EQ(depot.GetNextResource(ResourceType::Cherry), nullptr);
}

TEST(ListDepot, EmptyListGivesNoNextUnit) {
    KitFixture kit;
    auto& depot = MakeVariant<ListDepot>("List", {0.0f, 0.0f, 0.0f}, 0, 10);
    EXPECT_EQ(depot.GetNextResource(), nullptr);
    EXPECT_EQ(depot.GetNextResource(A), nullptr);
    EXPECT_THAT(depot.GetResources(A), IsEmpty());
}

TEST(ListDepot, SpendOfAUnitRemovesOnlyAUnitItHolds) {
    KitFixture kit;
    ListDepot& depot = MakeMixedList();
    IResource* apple = depot.GetNextResource(A);
    EXPECT_EQ(depot.Spend(*apple), apple);
    EXPECT_EQ(depot.Amount(), 4);
    EXPECT_EQ(depot.GetResourceCount(A), 1);
    // The same unit again: the list does not hold it any more, so nothing changes.
    EXPECT_EQ(depot.Spend(*apple), nullptr);
    EXPECT_EQ(depot.Amount(), 4);
}

// Asked for L (lemons): only those go, newest first; both depots unlock one burst delay after
// the last lemon left, before it lands; no TransferFinished, and the depot transfers again later.
TEST(ListDepot, SendsOnlyTheKindAskedNewestFirstAndUnlocksOneDelayAfterTheLast) {
    KitFixture kit;
    ListDepot& source = MakeMixedList();
    auto& target = MakeVariant<RecordingDepot>("Target", {0.0f, 0.0f, 8.0f}, 0, 2);
    Journal journal;
    journal.Watch(source, "A", false);
    journal.Watch(target, "B", false);
    const auto pair = source.Transfer(target, L);
    ASSERT_NE(pair, nullptr);
    // Two fit: the two newest lemons left at once.
    EXPECT_EQ(source.Amount(), 3);
    EXPECT_THAT(Spots(source.GetResources(L)), ElementsAre(2.0f));
    EXPECT_EQ(source.GetResourceCount(A), 2);
    EXPECT_TRUE(source.Locked());
    EXPECT_TRUE(target.Locked());
    ASSERT_TRUE(kit.StepUntil([&] { return !source.Locked(); }));
    EXPECT_GE(kit.Now(), 0.3f);
    EXPECT_LT(kit.Now(), 0.3f + 2 * KitFixture::frame);
    EXPECT_FALSE(target.Locked());
    EXPECT_THAT(target.received, IsEmpty());   // still in flight (0.4 s)
    ASSERT_TRUE(kit.StepUntil([&] { return target.received.size() == 2; }));
    EXPECT_THAT(target.received, ElementsAre(L, L));
    kit.Step(20);
    EXPECT_THAT(journal.lines, ElementsAre("B.Filled"));   // and no TransferFinished
    EXPECT_TRUE(pair->Active());
    // A later transfer runs: the last lemon goes into the space made for it.
    target.SetAmount(1);
    const auto next = source.Transfer(target, L);
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(kit.StepUntil([&] { return target.received.size() == 3; }));
    EXPECT_EQ(source.GetResourceCount(L), 0);
    EXPECT_EQ(source.Transfer(target, L), nullptr) << "no lemon left";
}

// A list transfer raises no TransferFinished, yet each finished one lets go of its pair: handlers
// do not pile up on the depot, and a pair its caller dropped is freed.
TEST(ListDepot, FinishedTransfersLeaveNoHandlerBehind) {
    KitFixture kit;
    ListDepot& source = MakeMixedList();
    auto& target = MakeVariant<RecordingDepot>("Target", {0.0f, 0.0f, 8.0f}, 0, 10);
    const int handlersBefore = source.TransferFinished.listenerCount();
    const ResourceType asked[] = {L, A};
    for (ResourceType kind : asked) {
        SCOPED_TRACE(testing::Message() << "after " << target.received.size() << " received");
        std::weak_ptr<HcUtils::TransferPair> dropped;
        {
            const auto pair = source.Transfer(target, kind);
            ASSERT_NE(pair, nullptr);
            dropped = pair;
            // Kept by the caller, the pair stays active and names its depots after the end.
            ASSERT_TRUE(kit.StepUntil([&] { return !source.Locked(); }));
            EXPECT_TRUE(pair->Active());
            EXPECT_TRUE(pair->Contains(source));
        }
        EXPECT_EQ(source.TransferFinished.listenerCount(), handlersBefore);
        EXPECT_TRUE(dropped.expired());
    }
    ASSERT_TRUE(kit.StepUntil([&] { return target.received.size() == 5; }));
    EXPECT_EQ(source.Amount(), 0);
}

TEST(ListDepot, UnitDestroyedFromOutsideIsDroppedFromTheList) {
    KitFixture kit;
    ListDepot& depot = MakeMixedList();
    auto* lemon = dynamic_cast<HcUtils::BaseResource*>(depot.GetNextResource(L));
    ASSERT_NE(lemon, nullptr);
    kit.runtime().DestroyImmediate(&lemon->gameObject());
    kit.Step();
    EXPECT_EQ(depot.Amount(), 4);
    EXPECT_EQ(depot.list.size(), 4u);
    EXPECT_THAT(Spots(depot.GetResources(L)), ElementsAre(4.0f, 2.0f));
}

}  // namespace
