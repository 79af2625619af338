#include "kit/depots/StackDepot.h"

#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "tests/kit/depots/DepotTestSupport.h"

namespace {

using HcUtils::IResource;
using HcUtils::ResourceType;
using HcUtils::StackDepot;
using KitTests::KitFixture;
using KitTests::MakeVariant;
using KitTests::RecordingDepot;
using testing::ElementsAre;

constexpr Engine::Vector3 origin{0.0f, 0.0f, 0.0f};
constexpr Engine::Vector3 away{6.0f, 0.0f, 0.0f};

// Adds Coin, Water, Coin (kinds whose test units report their own kind), each shown at its own
// spot (x = 1, 2, 3).
StackDepot& MakeStackOfThree() {
    return KitTests::MakeShowing<StackDepot>("Stack", {ResourceType::Coin, ResourceType::Water, ResourceType::Coin});
}

TEST(StackDepot, SendsTheNewestFirstAndTheRestStayWhereTheyAreShown) {
    KitFixture kit;
    StackDepot& source = MakeStackOfThree();
    ASSERT_EQ(source.Amount(), 3);
    ASSERT_EQ(source.stack.size(), 3u);
    auto& target = MakeVariant<RecordingDepot>("Target", away, 0, 2);
    IResource* oldest = source.stack[0].Get();
    const auto pair = source.Transfer(target, ResourceType::Default);
    ASSERT_NE(pair, nullptr);
    // Both went in the first burst, each flying from the spot its shown unit had.
    EXPECT_EQ(source.Amount(), 1);
    ASSERT_EQ(source.stack.size(), 1u);
    EXPECT_EQ(source.GetNextResource(), oldest);
    std::vector<float> starts;
    for (HcUtils::BaseResource* unit : kit.ActiveUnits()) {
        if (unit != oldest) starts.push_back(unit->transform().position().x);
    }
    EXPECT_THAT(starts, testing::UnorderedElementsAre(2.0f, 3.0f));
    ASSERT_TRUE(kit.StepUntil([&] { return !pair->Active(); }));
    EXPECT_THAT(target.received, ElementsAre(ResourceType::Coin, ResourceType::Water));
    // The one left never moved.
    EXPECT_EQ(oldest->Transform().position().x, 1.0f);
    EXPECT_EQ(source.GetNextResource(), oldest);
}

TEST(StackDepot, SpendPopsAndDisposesTheTopAndAnEmptyStackGivesNone) {
    KitFixture kit;
    StackDepot& depot = MakeStackOfThree();
    int disposed = 0;
    IResource* top = depot.GetNextResource();
    top->Disposed.AddListener([&disposed](IResource&) { ++disposed; });
    EXPECT_EQ(depot.Spend(), top);
    EXPECT_EQ(disposed, 1);
    EXPECT_EQ(depot.Amount(), 2);
    EXPECT_NE(depot.Spend(), nullptr);
    EXPECT_NE(depot.Spend(), nullptr);
    EXPECT_EQ(depot.Amount(), 0);
    EXPECT_EQ(depot.Spend(), nullptr);
    EXPECT_EQ(depot.GetNextResource(), nullptr);
    EXPECT_EQ(depot.Amount(), 0);
}

TEST(StackDepot, AddOnAFullDepotMakesNoUnit) {
    KitFixture kit;
    auto& depot = MakeVariant<StackDepot>("Stack", origin, 2, 2);
    depot.Add(ResourceType::Apple);
    EXPECT_EQ(depot.Amount(), 2);
    EXPECT_TRUE(depot.stack.empty());
    EXPECT_TRUE(kit.ActiveUnits().empty());
}

// A shown unit destroyed from outside is dropped with one unit of the amount, whether the depot
// notices it in its frame step or when it is next asked; a transfer then sends only what is left.
TEST(StackDepot, UnitDestroyedFromOutsideIsDroppedAndTheAmountFollows) {
    struct Case {
        const char* name;
        int destroyed;       // index in the stack
        bool stepFirst;      // the frame step notices it, else the next question does
    };
    const Case cases[] = {{"middle unit, next frame", 1, true}, {"top unit, asked at once", 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitFixture kit;
        StackDepot& source = MakeStackOfThree();
        auto* unit = dynamic_cast<HcUtils::BaseResource*>(source.stack[static_cast<std::size_t>(c.destroyed)].Get());
        ASSERT_NE(unit, nullptr);
        kit.runtime().DestroyImmediate(&unit->gameObject());
        if (c.stepFirst) {
            kit.Step();
            EXPECT_EQ(source.Amount(), 2);
        }
        ASSERT_NE(source.GetNextResource(), nullptr);
        EXPECT_EQ(source.Amount(), 2);
        EXPECT_EQ(source.stack.size(), 2u);
        auto& target = MakeVariant<RecordingDepot>("Target", away, 0, 10);
        const auto pair = source.Transfer(target, ResourceType::Default);
        ASSERT_NE(pair, nullptr);
        ASSERT_TRUE(kit.StepUntil([&] { return !pair->Active(); }));
        EXPECT_EQ(target.Amount(), 2);
        EXPECT_EQ(source.Amount(), 0);
    }
}

}  // namespace
