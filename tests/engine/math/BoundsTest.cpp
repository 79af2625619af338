/*
 * Grows one box step by step and checks its edges, containment, overlap and closest point, so each
 * expectation depends on the calls before it.
 */
#include "engine/math/Bounds.h"

#include <gtest/gtest.h>

using Engine::Bounds;
using Engine::Vector3;

TEST(Bounds, EncapsulateContainsIntersects) {
    // The second argument is the full size; the extents are half of it.
    Bounds b({0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    EXPECT_EQ(b.extents, Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_TRUE(b.Contains({1.0f, -1.0f, 0.5f}));
    EXPECT_FALSE(b.Contains({1.01f, 0.0f, 0.0f}));
    b.Encapsulate(Vector3(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(b.min(), Vector3(-1.0f, -1.0f, -1.0f));
    EXPECT_EQ(b.max(), Vector3(3.0f, 1.0f, 1.0f));
    EXPECT_EQ(b.center, Vector3(1.0f, 0.0f, 0.0f));
    b.Encapsulate(Bounds({0.0f, 5.0f, 0.0f}, {1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(b.max(), Vector3(3.0f, 5.5f, 1.0f));
    // The other box starts at 3.5 - 0.5 = 3, exactly the maximum x here; at 3.6 a gap of 0.1
    // remains.
    EXPECT_TRUE(b.Intersects(Bounds({3.5f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f})));    // faces touch
    EXPECT_FALSE(b.Intersects(Bounds({3.6f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f})));
    // Starting from a point with zero size grows to exactly the points added.
    Bounds fromPoint({2.0f, 2.0f, 2.0f}, Vector3::zero);
    fromPoint.Encapsulate(Vector3(0.0f, 4.0f, 2.0f));
    EXPECT_EQ(fromPoint.size(), Vector3(2.0f, 2.0f, 0.0f));
    EXPECT_EQ(b.ClosestPoint({10.0f, 0.0f, -10.0f}), Vector3(3.0f, 0.0f, -1.0f));
}
