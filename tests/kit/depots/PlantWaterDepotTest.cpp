/*
 * Checks both directions of a plant bed's water: draining at a rate as frames pass, and filling
 * from another depot. The first test calls Spend between groups of frames and follows the amount;
 * the second sends one drop from a simple depot and compares where it lands with the bed's water
 * target.
 */
#include "kit/depots/PlantWaterDepot.h"

#include <gtest/gtest.h>

#include "tests/kit/depots/DepotTestSupport.h"

namespace {

using HcUtils::PlantWaterDepot;
using KitTests::KitFixture;
using KitTests::MakeVariant;

// With rate 4 a unit goes only when more than 0.25 s have passed since the last one.
TEST(PlantWaterDepot, SpendAtARateLowersOneUnitPerInterval) {
    KitFixture kit;
    auto& depot = MakeVariant<PlantWaterDepot>("Bed", {0.0f, 0.0f, 0.0f}, 10, 10);
    struct Step {
        int frames;   // stepped before the call
        int expectedAmount;
    };
    // The calls fall at frames 0, 8, 9, 10, 17 and 18. Eight frames are not yet more than 0.25 s
    // but nine are, so units go at frames 9 and 18; the call at 17 is only eight frames after the
    // last unit.
    const Step steps[] = {{0, 10}, {8, 10}, {1, 9}, {1, 9}, {7, 9}, {1, 8}};
    for (const Step& s : steps) {
        kit.Step(s.frames);
        SCOPED_TRACE(testing::Message() << "at " << kit.Now());
        depot.Spend(4.0f);
        EXPECT_EQ(depot.Amount(), s.expectedAmount);
    }
}

TEST(PlantWaterDepot, ArrivingWaterAimsAtTheWaterTarget) {
    KitFixture kit;
    Engine::GameObject& target = Engine::GameObject::Create("WaterTarget");
    target.transform().SetPosition({3.0f, 2.0f, 1.0f});
    // The bed stands at x = 9, away from the target at (3, 2, 1), so the landing point tells which
    // of the two the drop aimed at.
    auto& bed = MakeVariant<PlantWaterDepot>("Bed", {9.0f, 0.0f, 0.0f}, 0, 10,
                                             [&target](PlantWaterDepot& d) { d.waterTarget = &target.transform(); });
    auto& can = MakeVariant<HcUtils::SimpleDepot>("Can", {0.0f, 0.0f, 0.0f}, 1, 10, [](HcUtils::SimpleDepot& d) {
        d.type = HcUtils::ResourceType::Water;
    });
    ASSERT_NE(can.Transfer(bed, HcUtils::ResourceType::Water), nullptr);
    ASSERT_EQ(kit.ActiveUnits().size(), 1u);
    // Picked up while it is the only active unit, so its position can still be read after landing.
    HcUtils::BaseResource* drop = kit.ActiveUnits()[0];
    ASSERT_TRUE(kit.StepUntil([&] { return bed.Amount() == 1; }));
    // The landed drop stays where it landed.
    const Engine::Vector3 landed = drop->transform().position();
    EXPECT_FLOAT_EQ(landed.x, 3.0f);
    EXPECT_FLOAT_EQ(landed.y, 2.0f);
    EXPECT_FLOAT_EQ(landed.z, 1.0f);
    EXPECT_EQ(bed.rawAmount, 1.0f);
}

}  // namespace
