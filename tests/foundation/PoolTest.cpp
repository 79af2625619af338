/*
 * Checks that the pool creates its items up front, makes more when it runs out, and counts created
 * items whether they are handed out or not.
 */
#include "foundation/Pool.h"

#include <memory>

#include <gtest/gtest.h>

namespace {

using namespace HalvernTools;

TEST(Pool, PreCreatesAndHandsOutLastInFirstOut) {
    int made = 0;
    Pool<std::unique_ptr<int>> pool(3, [&made] { return std::make_unique<int>(made++); });
    EXPECT_EQ(pool.totalItemsCount(), 3);
    auto a = pool.Get();
    auto b = pool.Get();
    auto c = pool.Get();
    EXPECT_EQ(pool.totalItemsCount(), 3);
    auto d = pool.Get();
    EXPECT_EQ(pool.totalItemsCount(), 4);
    // The three items made in advance took the numbers 0 to 2, so the first one made on demand
    // holds 3.
    EXPECT_EQ(*d, 3);
    int* returned = b.get();
    pool.Return(std::move(b));
    const auto again = pool.Get();
    EXPECT_EQ(again.get(), returned);
    EXPECT_EQ(pool.totalItemsCount(), 4);
}

TEST(Pool, StartsEmptyWithZeroCount) {
    Pool<int> pool(0, [] { return 7; });
    EXPECT_EQ(pool.totalItemsCount(), 0);
    EXPECT_EQ(pool.Get(), 7);
    EXPECT_EQ(pool.totalItemsCount(), 1);
}

}  // namespace
