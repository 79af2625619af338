/*
 * Exercises the pooling of resource units through real transfers between depots. A test starts a
 * flight with Transfer, takes the unit from ActiveUnits and steps frames until the receiving
 * depot's amount changes. The unit is held in an Engine::Handle, which can still be asked whether
 * the unit exists after it has been destroyed.
 */
#include "kit/resources/ResourceInfo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/LogCapture.h"
#include "tests/kit/KitTestSupport.h"

namespace {

using HcUtils::BaseResource;
using HcUtils::ResourceType;
using KitTests::KitFixture;
using KitTests::TestDepot;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// A used unit goes back to its pool and is handed out again, but only after dropping what its last
// use attached to it: an old Disposed handler is never called again and the unit flies to its new
// target, not the old one.
TEST(ResourceInfo, DisposedUnitIsReusedWithoutWhatItsLastUseAttached) {
    KitFixture kit;
    TestDepot& a = kit.MakeDepot({"A", {0.0f, 0.0f, 0.0f}, 1, 10});
    TestDepot& b = kit.MakeDepot({"B", {4.0f, 0.0f, 0.0f}, 0, 10});
    TestDepot& c = kit.MakeDepot({"C", {0.0f, 0.0f, 4.0f}, 1, 10});
    TestDepot& d = kit.MakeDepot({"D", {4.0f, 0.0f, 4.0f}, 0, 10});
    ASSERT_NE(a.Transfer(b, ResourceType::Water), nullptr);
    ASSERT_EQ(kit.ActiveUnits().size(), 1u);
    const Engine::Handle<BaseResource> unit(kit.ActiveUnits()[0]);
    int oldHandlerCalls = 0;
    unit->Disposed.AddListener([&oldHandlerCalls](HcUtils::IResource&) { ++oldHandlerCalls; });
    ASSERT_TRUE(kit.StepUntil([&] { return b.Amount() == 1; }));
    EXPECT_EQ(oldHandlerCalls, 1);
    EXPECT_FALSE(unit->gameObject().activeSelf());
    EXPECT_EQ(unit->transform().parent(), &kit.registry().transform());
    // Water units come from entry 1, so its pool must now hold the landed unit.
    EXPECT_EQ(kit.registry().infos[1].Pool().CountInactive(), 1);

    ASSERT_NE(c.Transfer(d, ResourceType::Water), nullptr);
    ASSERT_EQ(kit.ActiveUnits().size(), 1u);
    EXPECT_EQ(kit.ActiveUnits()[0], unit.Get());
    EXPECT_EQ(unit->Depot(), &d);
    ASSERT_TRUE(kit.StepUntil([&] { return d.Amount() == 1; }));
    // Still 1 after the second landing, so the listener added for the flight to B was dropped.
    EXPECT_EQ(oldHandlerCalls, 1);
    EXPECT_EQ(b.Amount(), 1);
    // Two flights, one unit: making a second one would give 2 here.
    EXPECT_EQ(kit.registry().infos[1].Pool().CountAll(), 1);
}

TEST(ResourceInfo, EntryWithoutTemplateMakesNoUnit) {
    KitFixture kit;
    HcUtils::ResourceInfo& coins = kit.registry().infos[5];
    coins.unitTemplate.Reset();
    TestSupport::LogCapture log;
    EXPECT_EQ(coins.GetIstance(), nullptr);
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("the entry of Coin has no unit template")));
}

TEST(ResourceInfo, UnitDisposedAfterItsRegistryIsGoneIsDestroyedAndStillLands) {
    KitFixture kit;
    TestDepot& a = kit.MakeDepot({"A", {0.0f, 0.0f, 0.0f}, 1, 10});
    TestDepot& b = kit.MakeDepot({"B", {4.0f, 0.0f, 0.0f}, 0, 10});
    ASSERT_NE(a.Transfer(b, ResourceType::Water), nullptr);
    const Engine::Handle<BaseResource> unit(kit.ActiveUnits().at(0));
    // The pool goes with the registry while the unit is in the air, so the unit has nowhere to
    // return to on landing.
    kit.runtime().DestroyImmediate(&kit.registry().gameObject());
    ASSERT_TRUE(unit);   // flying units are detached from the registry
    ASSERT_TRUE(kit.StepUntil([&] { return b.Amount() == 1; }));
    // One more frame lets the unit's destruction take effect before the handle is tested.
    kit.Step();
    EXPECT_FALSE(unit);
    // The sender must be released even when the unit could not go back to a pool.
    EXPECT_FALSE(a.Locked());
}

}  // namespace
