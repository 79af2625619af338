#include "kit/depots/CoinsDepot.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/kit/depots/DepotTestSupport.h"

namespace {

using HcUtils::CoinsDepot;
using HcUtils::ResourceType;
using KitTests::KitFixture;
using KitTests::MakeVariant;
using KitTests::RecordingDepot;
using testing::Each;
using testing::Eq;

// One coin leaves with the call, then one every 0.05 s. Frames of 0.025 s add up to the delay
// exactly; coins are counted half-way between two coins, so a frame more or less on either side
// changes nothing.
TEST(CoinsDepot, PaysOutOneCoinEveryFiftiethOfASecond) {
    struct Case {
        int frames;   // 0.025 s each, since the call
        int left;
    };
    const Case cases[] = {{0, 14}, {1, 14}, {11, 9}, {27, 1}, {29, 0}};
    KitFixture kit;
    auto& coins = MakeVariant<CoinsDepot>("Income", {0.0f, 0.0f, 0.0f}, 15, 300,
                                          [](CoinsDepot& d) { d.type = ResourceType::Coin; });
    auto& target = MakeVariant<RecordingDepot>("Target", {4.0f, 0.0f, 0.0f}, 0, 300);
    const auto pair = coins.Transfer(target, ResourceType::Default);
    ASSERT_NE(pair, nullptr);
    int stepped = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "after " << c.frames << " frames");
        for (; stepped < c.frames; ++stepped) kit.engine.StepFrame(0.025f);
        EXPECT_EQ(coins.Amount(), c.left);
    }
    ASSERT_TRUE(kit.StepUntil([&] { return !pair->Active(); }));
    EXPECT_EQ(target.Amount(), 15);
    EXPECT_THAT(target.received, Each(Eq(ResourceType::Coin)));
    EXPECT_EQ(coins.CoinValue(), 1.0f);
}

}  // namespace
