/*
 * Checks the counting of one slot on its own, without the engine fixture: removal over a table of
 * counts, then adding with and without a kind.
 */
#include "kit/depots/DepotInventorySlot.h"

#include <gtest/gtest.h>

namespace {

using HcUtils::DepotInventorySlot;

TEST(DepotInventorySlot, RemoveItemsMovesTowardsZeroAndStopsThere) {
    struct Case {
        int count, removed, expected;
    };
    // Negative counts climb: -4 less 1 gives -3, and -1 less 5 stops at 0 instead of reaching 4.
    const Case cases[] = {{2, 5, 0}, {5, 2, 3}, {0, 1, 0}, {3, 3, 0}, {-4, 1, -3}, {-1, 5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " less " << c.removed);
        DepotInventorySlot slot;
        slot.SetCount(c.count);
        slot.RemoveItems(c.removed);
        EXPECT_EQ(slot.Count(), c.expected);
        EXPECT_EQ(slot.IsEmpty(), c.expected == 0);
    }
}

TEST(DepotInventorySlot, AddItemsWithAKindSetsTheKindAndAdds) {
    DepotInventorySlot slot;
    slot.AddItems(HcUtils::ResourceType::Cherry, 2);
    slot.AddItems(3);
    EXPECT_EQ(slot.Type(), HcUtils::ResourceType::Cherry);
    EXPECT_EQ(slot.Count(), 5);
}

}  // namespace
