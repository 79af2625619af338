/*
 * Checks a rectangle given by corner and size: its derived edges, point and overlap tests with
 * normal and negative sizes, and moving one edge.
 */
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

using Engine::Rect;
using Engine::Vector2;

TEST(Rect, EdgesContainsAndOverlaps) {
    Rect r(1.0f, 2.0f, 4.0f, 6.0f);
    EXPECT_EQ(r.xMax(), 5.0f);
    EXPECT_EQ(r.yMax(), 8.0f);
    EXPECT_EQ(r.center(), Vector2(3.0f, 5.0f));
    EXPECT_EQ(Rect::MinMaxRect(1.0f, 2.0f, 5.0f, 8.0f), r);
    struct Case {
        Vector2 point;
        bool inside;
    };
    // The lower edges belong to the rectangle, the upper ones at x = 5 and y = 8 do not.
    const Case cases[] = {{{1.0f, 2.0f}, true},
                          {{4.99f, 7.99f}, true},
                          {{5.0f, 3.0f}, false},
                          {{3.0f, 8.0f}, false},
                          {{0.99f, 3.0f}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        EXPECT_EQ(r.Contains(c.point), c.inside);
    }
    // Covers the same area as r, from (5, 8) back to (1, 2), but counts only when inverse sizes
    // are allowed.
    Rect inverted(5.0f, 8.0f, -4.0f, -6.0f);
    EXPECT_FALSE(inverted.Contains({3.0f, 5.0f}));
    EXPECT_TRUE(inverted.Contains({3.0f, 5.0f}, true));
    EXPECT_TRUE(r.Overlaps(Rect(4.0f, 7.0f, 2.0f, 2.0f)));
    EXPECT_FALSE(r.Overlaps(Rect(5.0f, 2.0f, 2.0f, 2.0f)));   // touching edges only
    EXPECT_FALSE(r.Overlaps(Rect(6.0f, 0.0f, -3.0f, 3.0f)));
    EXPECT_TRUE(r.Overlaps(Rect(6.0f, 0.0f, -3.0f, 3.0f), true));
    Rect moved = r;
    // Moving the left edge keeps the right one at 5, so the width grows from 4 to 5.
    moved.SetXMin(0.0f);
    EXPECT_EQ(moved.xMax(), 5.0f);
    EXPECT_EQ(moved.width, 5.0f);
}
