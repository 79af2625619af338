/*
 * Follows single resource units as they jump from one depot to another, checking the shape of the
 * arc, the landing point and what happens when a unit is disposed on the way. A transfer between
 * test depots fires the unit, the fixture steps time, and the target's amount tells when it has
 * landed. Each source holds one unit, so exactly one is in flight.
 */
#include "kit/resources/BaseResource.h"

#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "tests/kit/KitTestSupport.h"

namespace {

using Engine::Vector3;
using HcUtils::BaseResource;
using HcUtils::ResourceType;
using KitTests::KitFixture;
using KitTests::TestDepot;
using testing::IsEmpty;

// The one unit in flight right after a transfer fired it.
BaseResource& FlyingUnit(KitFixture& kit) {
    // Call this before the unit lands. With no active unit the bounds-checked access throws
    // instead of reading past the end.
    const auto units = kit.ActiveUnits();
    EXPECT_EQ(units.size(), 1u);
    return *units.at(0);
}

// Between two points at the same height the unit passes 5 * p * (1 - p) above the straight line at
// progress p, 1.25 at the middle, for water's 0.5 s jumps and the other kinds' 0.4 s alike.
TEST(BaseResource, ArcRisesAboveTheLineByTheSameShapeWhateverTheDuration) {
    struct Case {
        ResourceType kind;
        float duration;
    };
    const Case cases[] = {{ResourceType::Water, 0.5f}, {ResourceType::Coin, 0.4f}, {ResourceType::Apple, 0.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(HcUtils::ResourceTypeName(c.kind));
        KitFixture kit;
        TestDepot& source = kit.MakeDepot({"A", {0.0f, 1.0f, 0.0f}, 1, 10, 5, 0.3f, c.kind});
        TestDepot& target = kit.MakeDepot({"B", {4.0f, 1.0f, 2.0f}, 0, 10});
        ASSERT_NE(source.Transfer(target, c.kind), nullptr);
        BaseResource& unit = FlyingUnit(kit);
        EXPECT_FLOAT_EQ(unit.JumpDuration(), c.duration);
        const Engine::Handle<BaseResource> watched(&unit);
        // The line between the ends is at height 1 throughout, so the middle lies at 1 + 5 * 0.5 *
        // 0.5 = 2.25.
        const Vector3 middle = unit.GetTrajectoryPoint({0.0f, 1.0f, 0.0f}, {4.0f, 1.0f, 2.0f}, 0.5f);
        EXPECT_FLOAT_EQ(middle.y, 2.25f);
        EXPECT_FLOAT_EQ(middle.x, 2.0f);
        EXPECT_FLOAT_EQ(middle.z, 1.0f);
        int frames = 0;
        // The frame cap keeps a unit that never lands from looping forever.
        while (target.Amount() == 0 && frames < 100) {
            kit.Step();
            ++frames;
            // The step that lands the unit ends its flight, so the arc is compared only while the
            // unit is still in the air.
            if (target.Amount() != 0) break;
            const float p = watched->_jumpProgress;
            const Vector3 at = watched->transform().position();
            EXPECT_NEAR(at.x, 4.0f * p, 1e-5f);
            EXPECT_NEAR(at.z, 2.0f * p, 1e-5f);
            EXPECT_NEAR(at.y - 1.0f, 5.0f * p * (1.0f - p), 1e-5f);
        }
        // Landing falls on the first frame at or after the duration, so the time may run over by
        // up to one frame but never under. Each case has a fresh fixture because the clock is
        // compared from its start.
        EXPECT_NEAR(kit.Now(), c.duration, KitFixture::frame);
        EXPECT_GE(kit.Now(), c.duration);
    }
}

TEST(BaseResource, LandsExactlyOnATargetThatMovedDuringTheJump) {
    KitFixture kit;
    TestDepot& source = kit.MakeDepot({"A", {0.0f, 0.0f, 0.0f}, 1, 10});
    TestDepot& target = kit.MakeDepot({"B", {4.0f, 0.0f, 0.0f}, 0, 10});
    ASSERT_NE(source.Transfer(target, ResourceType::Water), nullptr);
    const Engine::Handle<BaseResource> unit(&FlyingUnit(kit));
    kit.Step(5);
    // The end point must be read from the target during the flight: an end fixed at launch would
    // put the unit down at x = 4.
    target.transform().SetPosition({5.0f, 0.0f, 0.0f});
    ASSERT_TRUE(kit.StepUntil([&] { return target.Amount() == 1; }));
    const Vector3 landed = unit->transform().position();
    EXPECT_NEAR(landed.x, 5.0f, 1e-5f);
    EXPECT_NEAR(landed.y, 0.0f, 1e-5f);
    EXPECT_NEAR(landed.z, 0.0f, 1e-5f);
}

TEST(BaseResource, DisposedWhileFlyingStopsWhereItIsAndNeverLands) {
    KitFixture kit;
    TestDepot& source = kit.MakeDepot({"A", {0.0f, 0.0f, 0.0f}, 1, 10});
    TestDepot& target = kit.MakeDepot({"B", {4.0f, 0.0f, 0.0f}, 0, 10});
    int lastArrived = 0;
    source.LastUnitArived.AddListener([&lastArrived] { ++lastArrived; });
    ASSERT_NE(source.Transfer(target, ResourceType::Water), nullptr);
    const Engine::Handle<BaseResource> unit(&FlyingUnit(kit));
    int disposed = 0;
    unit->Disposed.AddListener([&disposed](HcUtils::IResource&) { ++disposed; });
    kit.Step(6);
    // Read before the disposal, so the comparison below also catches a jump to the end point made
    // by Dispose itself.
    const Vector3 stoppedAt = unit->transform().position();
    unit->Dispose();
    EXPECT_EQ(disposed, 1);
    EXPECT_FALSE(unit->_jumpTweener.IsActive());
    // The extra frames give a leftover tween the chance to move the unit or deliver it; neither
    // the target's amount nor the source's arrival event may change.
    kit.Step(40);
    EXPECT_EQ(unit->transform().position(), stoppedAt);
    EXPECT_EQ(target.Amount(), 0);
    EXPECT_EQ(lastArrived, 0);
    EXPECT_THAT(kit.ActiveUnits(), IsEmpty());
}

}  // namespace
