/*
 * Checks how the registry finds a resource entry and how it empties its pools. Looking up a
 * ResourceType uses its value as an index and logs an error when no entry is there. Looking up a
 * seed or plant kind leads to the matching fruit's entry, or to null without logging. The pool
 * test goes through real transfers, because a unit only becomes idle by landing.
 */
#include "kit/resources/ResourceManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "tests/kit/KitTestSupport.h"

namespace {

using HcUtils::BaseResource;
using HcUtils::ResourceInfo;
using HcUtils::ResourceType;
using KitTests::KitFixture;
using KitTests::TestDepot;
using testing::ElementsAre;
using testing::IsEmpty;

// Stand-ins with the values of the game's seed and plant kinds.
enum class SeedKind { Default = 0, AppleSeed = 1, LemonSeed = 2, CherrySeed = 3 };
// The underlying type differs from SeedKind's int, so the lookup has to accept enumerations of
// different widths.
enum class PlantKind : std::uint8_t { Default = 0, AppleTree = 1, LemonTree = 2, CherryTree = 3, Unknown = 4 };

TEST(ResourceManager, GetResourceInfoByKindIndexesTheEntriesAndLogsAMissingOne) {
    struct Case {
        const char* name;
        int entries;
        ResourceType kind;
        bool found;
        const char* logged;   // exact error line, or null
    };
    // Coin has the value 5, so with four entries (0 to 3) it lies past the end. The values 9 and
    // -1 have no name and are logged as numbers.
    const Case cases[] = {
        {"Water", 6, ResourceType::Water, true, nullptr},
        {"Default", 6, ResourceType::Default, true, nullptr},
        {"Coin with four entries", 4, ResourceType::Coin, false, "No info filled for  Coin"},
        {"Lemon with no entries", 0, ResourceType::Lemon, false, "No info filled for  Lemon"},
        {"a value outside the enumeration", 6, static_cast<ResourceType>(9), false, "No info filled for  9"},
        {"a negative value", 6, static_cast<ResourceType>(-1), false, "No info filled for  -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The number of entries differs by row, so each row needs its own registry.
        KitFixture kit(c.entries);
        TestSupport::LogCapture log;
        const ResourceInfo* info = kit.registry().GetResourceInfo(c.kind);
        if (c.found) {
            ASSERT_NE(info, nullptr);
            EXPECT_EQ(info->type, c.kind);
            EXPECT_THAT(log.Errors(), IsEmpty());
        } else {
            EXPECT_EQ(info, nullptr);
            // ElementsAre with one string demands exactly one error with exactly this text,
            // including the two spaces before the kind.
            EXPECT_THAT(log.Errors(), ElementsAre(c.logged));
        }
    }
}

TEST(ResourceManager, SeedAndPlantKindsGiveTheirFruitEntry) {
    struct Case {
        const char* name;
        bool plant;   // false: a seed kind
        int value;
        int expectedEntry;   // -1: none
    };
    // Fruit entries start at 2, after Default and Water, so a kind maps to its value plus one:
    // AppleSeed 1 gives entry 2 and LemonTree 2 gives entry 3. Default must be refused first, or 0
    // would give entry 1, which is Water.
    const Case cases[] = {
        {"AppleSeed", false, 1, 2}, {"CherrySeed", false, 3, 4},    {"Default seed", false, 0, -1},
        {"LemonTree", true, 2, 3},  {"Default plant", true, 0, -1}, {"a plant value past the kinds", true, 4, -1},
    };
    KitFixture kit;
    HcUtils::ResourceManager& registry = kit.registry();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::LogCapture log;
        const ResourceInfo* info = c.plant ? registry.GetResourceInfo(static_cast<PlantKind>(c.value))
                                           : registry.GetResourceInfo(static_cast<SeedKind>(c.value));
        if (c.expectedEntry < 0) {
            EXPECT_EQ(info, nullptr);
        } else {
            EXPECT_EQ(info, &registry.infos[static_cast<std::size_t>(c.expectedEntry)]);
        }
        // Unlike a missing ResourceType, a kind without a fruit is not reported as an error.
        EXPECT_THAT(log.Errors(), IsEmpty());
    }
}

TEST(ResourceManager, ClearPoolsDestroysIdleUnitsSoTheNextTransferMakesNewOnes) {
    KitFixture kit;
    // A holds two units, so a second flight follows from the single Transfer call below.
    TestDepot& a = kit.MakeDepot({"A", {0.0f, 0.0f, 0.0f}, 2, 10, 1, 0.75f});
    TestDepot& b = kit.MakeDepot({"B", {4.0f, 0.0f, 0.0f}, 0, 10});
    ASSERT_NE(a.Transfer(b, ResourceType::Water), nullptr);
    const Engine::Handle<BaseResource> first(kit.ActiveUnits().at(0));
    ASSERT_TRUE(kit.StepUntil([&] { return b.Amount() == 1; }));
    kit.registry().ClearPools();
    // The cleared units are gone only after a frame, so the handle is tested after this step.
    kit.Step();
    EXPECT_FALSE(first);
    for (ResourceInfo& info : kit.registry().infos) EXPECT_EQ(info.Pool().CountInactive(), 0);
    // The second unit, fired after the clear, is a new one.
    ASSERT_TRUE(kit.StepUntil([&] { return b.Amount() == 2; }));
}

}  // namespace
