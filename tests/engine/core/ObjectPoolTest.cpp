/*
 * Checks how ObjectPool hands out, takes back and destroys items, and what its counts say after
 * each move. The items are plain integers numbered in the order they are made, so a number
 * identifies an item. JournaledPool wires the pool's callbacks to a recorder, and the tests
 * compare that journal and the counts with what a sequence of Get, Release and Clear should give.
 */
#include "engine/core/ObjectPool.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/EventRecorder.h"
#include "support/LogCapture.h"

namespace {

using Engine::ObjectPool;
using testing::ElementsAre;
using testing::HasSubstr;

// A pool of numbered items that writes every callback into a journal: "create 1", "get 1" ...
struct JournaledPool {
    // The callbacks hold this, so a JournaledPool has to stay where it was built; a copy would
    // write into the journal of the first one.
    explicit JournaledPool(bool collectionCheck = true, int maxSize = 10000)
        : pool(
              [this] {
                  journal.Record("create " + std::to_string(++made));
                  return made;
              },
              [this](int& item) { journal.Record("get " + std::to_string(item)); },
              [this](int& item) { journal.Record("release " + std::to_string(item)); },
              [this](int& item) { journal.Record("destroy " + std::to_string(item)); }, collectionCheck, 10, maxSize) {}

    TestSupport::EventRecorder journal;
    int made = 0;
    // Declared last because its callbacks use journal and made: it is built after them and
    // destroyed before them.
    ObjectPool<int> pool;
};

TEST(ObjectPool, GetReusesTheLastReleasedItemBeforeMakingOne) {
    JournaledPool p;
    const int first = p.pool.Get();
    const int second = p.pool.Get();
    p.pool.Release(first);
    p.pool.Release(second);
    EXPECT_EQ(p.pool.CountInactive(), 2);
    EXPECT_EQ(p.pool.CountActive(), 0);
    EXPECT_EQ(p.pool.Get(), second);
    EXPECT_EQ(p.pool.Get(), first);
    // Both idle items are out again, so this call has to create, and the new item gets number 3.
    EXPECT_EQ(p.pool.Get(), 3);
    EXPECT_THAT(p.journal, ElementsAre("create 1", "get 1", "create 2", "get 2", "release 1", "release 2", "get 2",
                                       "get 1", "create 3", "get 3"));
    EXPECT_EQ(p.pool.CountAll(), 3);
    EXPECT_EQ(p.pool.CountActive(), 3);
    EXPECT_EQ(p.pool.CountInactive(), 0);
}

TEST(ObjectPool, ReleasingAnIdleItemAgainIsAnErrorOnlyWithTheCollectionCheck) {
    struct Case {
        bool collectionCheck;
        int idleAfter;
        std::size_t errors;
    };
    // Without the check the second release is accepted, and one item counts as idle twice.
    const Case cases[] = {{true, 1, 1}, {false, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.collectionCheck ? "check on" : "check off");
        TestSupport::LogCapture log;
        JournaledPool p(c.collectionCheck);
        const int item = p.pool.Get();
        p.pool.Release(item);
        p.pool.Release(item);
        EXPECT_EQ(p.pool.CountInactive(), c.idleAfter);
        // Stops the test on a mismatch, as the block below reads the first error.
        ASSERT_EQ(log.Errors().size(), c.errors);
        if (c.errors > 0) {
            EXPECT_THAT(log.Errors()[0], HasSubstr("already been released"));
            // The refused release runs no callback, and the item is handed out once.
            EXPECT_THAT(p.journal, ElementsAre("create 1", "get 1", "release 1"));
            EXPECT_EQ(p.pool.Get(), item);
            EXPECT_EQ(p.pool.Get(), 2);
        }
    }
}

TEST(ObjectPool, ItemsReleasedBeyondTheMaximumAreDestroyed) {
    JournaledPool p(true, 2);
    const int a = p.pool.Get();
    const int b = p.pool.Get();
    const int c = p.pool.Get();
    p.pool.Release(a);
    p.pool.Release(b);
    p.pool.Release(c);
    EXPECT_EQ(p.pool.CountInactive(), 2);
    EXPECT_EQ(p.pool.CountAll(), 2);
    // The surplus item still gets its release callback before it is destroyed.
    EXPECT_THAT(p.journal, ElementsAre("create 1", "get 1", "create 2", "get 2", "create 3", "get 3", "release 1",
                                       "release 2", "release 3", "destroy 3"));
}

TEST(ObjectPool, ClearDestroysOnlyTheIdleItems) {
    JournaledPool p;
    const int kept = p.pool.Get();
    const int idle = p.pool.Get();
    p.pool.Release(idle);
    p.journal.Clear();
    p.pool.Clear();
    EXPECT_THAT(p.journal, ElementsAre("destroy 2"));
    EXPECT_EQ(p.pool.CountAll(), 1);
    EXPECT_EQ(p.pool.CountActive(), 1);
    p.pool.Release(kept);
    // An item that was out during Clear can still come back and be reused.
    EXPECT_EQ(p.pool.Get(), kept);
}

}  // namespace
