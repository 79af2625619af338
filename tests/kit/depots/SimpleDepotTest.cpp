/*
 * Checks what a simple depot sends and when it declines to send. A recording target with room for
 * 3 shows the kind and number of units that arrive, and a table of blocked starts shows that a
 * refused transfer gives no pair and leaves the source as it was.
 */
#include "kit/depots/SimpleDepot.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/kit/depots/DepotTestSupport.h"

namespace {

using HcUtils::ResourceType;
using HcUtils::SimpleDepot;
using KitTests::KitFixture;
using KitTests::MakeVariant;
using KitTests::RecordingDepot;
using testing::Each;
using testing::Eq;

TEST(SimpleDepot, SendsItsOwnKindWhateverKindIsAsked) {
    KitFixture kit;
    auto& source =
        MakeVariant<SimpleDepot>("A", {0.0f, 0.0f, 0.0f}, 4, 10, [](SimpleDepot& d) { d.type = ResourceType::Coin; });
    auto& target = MakeVariant<RecordingDepot>("B", {4.0f, 0.0f, 0.0f}, 0, 3);
    // Water is asked for but the source is set to Coin, and coins must arrive. It holds 4 and the
    // target has room for 3, so 1 stays behind.
    const auto pair = source.Transfer(target, ResourceType::Water);
    ASSERT_NE(pair, nullptr);
    ASSERT_TRUE(kit.StepUntil([&] { return !pair->Active(); }));
    // Only the target's free space went.
    EXPECT_EQ(source.Amount(), 1);
    EXPECT_EQ(target.Amount(), 3);
    ASSERT_EQ(target.received.size(), 3u);
    EXPECT_THAT(target.received, Each(Eq(ResourceType::Coin)));
}

TEST(SimpleDepot, RefusesWhenEmptyFullOrLocked) {
    struct Case {
        const char* name;
        int sourceAmount, targetAmount;
        bool lockTarget;
    };
    // The target's capacity is 3, so an amount of 3 makes it full. Each case has a single
    // obstacle: the locked target is empty and the source has 5 to give.
    const Case cases[] = {{"empty source", 0, 0, false}, {"full target", 5, 3, false}, {"locked target", 5, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitFixture kit;
        auto& source = MakeVariant<SimpleDepot>("A", {0.0f, 0.0f, 0.0f}, c.sourceAmount, 10);
        auto& target = MakeVariant<RecordingDepot>("B", {4.0f, 0.0f, 0.0f}, c.targetAmount, 3);
        if (c.lockTarget) target.Lock();
        EXPECT_EQ(source.Transfer(target, ResourceType::Water), nullptr);
        // The source must stay unlocked after a refusal, as no pair exists whose end could release
        // it.
        EXPECT_FALSE(source.Locked());
        EXPECT_EQ(source.Amount(), c.sourceAmount);
    }
}

}  // namespace
