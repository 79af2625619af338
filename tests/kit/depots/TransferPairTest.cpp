/*
 * A transfer between two depots is followed through the pair that Transfer returns. The pair names
 * its depots while it is active, passes an interrupt on to the source, and lets go of both depots
 * when the transfer ends. The tests step frames until that end and then check what remains in the
 * pair and on the source.
 */
#include "kit/depots/TransferPair.h"

#include <gtest/gtest.h>

#include "tests/kit/KitTestSupport.h"

namespace {

using HcUtils::ResourceType;
using KitTests::KitFixture;
using KitTests::TestDepot;

TEST(TransferPair, NamesBothDepotsWhileActiveAndForgetsThemAtTheEnd) {
    KitFixture kit;
    TestDepot& source = kit.MakeDepot({"A", {0.0f, 0.0f, 0.0f}, 2, 10});
    TestDepot& target = kit.MakeDepot({"B", {4.0f, 0.0f, 0.0f}, 0, 10});
    TestDepot& other = kit.MakeDepot({"C", {0.0f, 0.0f, 4.0f}, 0, 10});
    const auto pair = source.Transfer(target, ResourceType::Water);
    ASSERT_NE(pair, nullptr);
    EXPECT_TRUE(pair->Active());
    EXPECT_TRUE(pair->CanBeInterrupted());
    EXPECT_TRUE(pair->Contains(source));
    EXPECT_TRUE(pair->Contains(target));
    EXPECT_FALSE(pair->Contains(other));
    ASSERT_TRUE(kit.StepUntil([&] { return !pair->Active(); }));
    EXPECT_EQ(pair->fromDepot.Get(), nullptr);
    EXPECT_EQ(pair->toDepot.Get(), nullptr);
    EXPECT_FALSE(pair->Contains(source));
    EXPECT_FALSE(pair->CanBeInterrupted());
    // Interrupting an ended pair reaches no depot.
    pair->Interrupt();
    // The ended pair still records the interrupt, but fromDepot is already null, so the source's
    // flag stays false.
    EXPECT_TRUE(pair->Interrupted());
    EXPECT_FALSE(source.transferToInterupt);
}

TEST(TransferPair, OnlyTheFirstInterruptReachesTheSource) {
    KitFixture kit;
    TestDepot& source = kit.MakeDepot({"A", {0.0f, 0.0f, 0.0f}, 10, 10, 1, 0.15f});
    TestDepot& target = kit.MakeDepot({"B", {4.0f, 0.0f, 0.0f}, 0, 10});
    const auto pair = source.Transfer(target, ResourceType::Water);
    ASSERT_NE(pair, nullptr);
    pair->Interrupt();
    EXPECT_TRUE(source.transferToInterupt);
    source.transferToInterupt = false;   // as if the source had dropped the request
    // No frame runs between the two calls and the flag was cleared by hand, so it could turn true
    // again only if the pair passed on the second interrupt.
    pair->Interrupt();
    EXPECT_FALSE(source.transferToInterupt);
}

TEST(TransferPair, DroppedPairStillEndsAndLeavesNoHandlerBehind) {
    KitFixture kit;
    TestDepot& source = kit.MakeDepot({"A", {0.0f, 0.0f, 0.0f}, 2, 10});
    TestDepot& target = kit.MakeDepot({"B", {4.0f, 0.0f, 0.0f}, 0, 10});
    const int handlersBefore = source.TransferFinished.listenerCount();
    // A weak pointer sees whether the pair still exists without keeping it alive.
    std::weak_ptr<HcUtils::TransferPair> watched;
    {
        const auto pair = source.Transfer(target, ResourceType::Water);
        ASSERT_NE(pair, nullptr);
        watched = pair;
    }
    EXPECT_EQ(source.TransferFinished.listenerCount(), handlersBefore + 1);
    // The test no longer holds the pair to ask whether it is active, so the source's lock tells
    // when the transfer is over.
    ASSERT_TRUE(kit.StepUntil([&] { return !source.Locked(); }));
    EXPECT_EQ(source.TransferFinished.listenerCount(), handlersBefore);
    EXPECT_TRUE(watched.expired());
}

}  // namespace
