/*
 * Checks the distance, projection and closest-point helpers against small points worked out by
 * hand. The distance functions return squares, and the cases are picked so that clamped and
 * unclamped results differ.
 */
#include "foundation/GeometryUtils.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using Engine::Vector2;
using Engine::Vector3;
using namespace HalvernTools::GeometryUtils;

// For the point (2, 1, 0) the foot on the line is (2, 0, 0), giving 1. The segment ends at (1, 0,
// 0), so the clamped foot gives 1 + 1 = 2.
TEST(GeometryUtils, DistanceToSegmentClampsWhileDistanceToLineDoesNot) {
    struct Case {
        Vector3 pt;
        float toLine;
        float toSegment;
    };
    const Vector3 a(0.0f, 0.0f, 0.0f);
    const Vector3 b(1.0f, 0.0f, 0.0f);
    const Case cases[] = {
        {{2.0f, 1.0f, 0.0f}, 1.0f, 2.0f},
        {{0.5f, 3.0f, 0.0f}, 9.0f, 9.0f},
        {{-1.0f, 0.0f, 2.0f}, 4.0f, 5.0f},
        {{0.25f, 0.0f, 0.0f}, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pt " << c.pt.x << " " << c.pt.y << " " << c.pt.z);
        EXPECT_FLOAT_EQ(CalcDistSqrToLine(c.pt, a, b), c.toLine);
        EXPECT_FLOAT_EQ(CalcDistSqrToSegment(c.pt, a, b), c.toSegment);
    }
    // The result is the position along the line from the first point to the second, 3 / 2 = 1.5,
    // and is not limited to the range 0 to 1.
    EXPECT_FLOAT_EQ(GetProjectionBarycentric({3.0f, 7.0f, 0.0f}, a, Vector3(2.0f, 0.0f, 0.0f)), 1.5f);
    EXPECT_TRUE(std::isnan(GetProjectionBarycentric({1.0f, 0.0f, 0.0f}, a, a))) << "0/0 for two equal points";
}

// Size is the full width, so 2 reaches 1 from the center. The offset (4, 1) shrinks by 1/4 to (1,
// 0.25), whereas clamping each axis would give (1, 1). Points inside come back unchanged.
TEST(GeometryUtils, ClosestPointOnSquareFollowsTheLineFromTheCenter) {
    struct Case {
        Vector2 pt;
        Vector2 center;
        Vector2 size;
        Vector2 expected;
    };
    const Case cases[] = {
        {{4.0f, 1.0f}, {0.0f, 0.0f}, {2.0f, 2.0f}, {1.0f, 0.25f}},
        {{0.5f, 0.5f}, {0.0f, 0.0f}, {2.0f, 2.0f}, {0.5f, 0.5f}},
        {{0.0f, 5.0f}, {0.0f, 0.0f}, {2.0f, 2.0f}, {0.0f, 1.0f}},
        {{0.0f, 0.0f}, {0.0f, 0.0f}, {2.0f, 2.0f}, {0.0f, 0.0f}},
        {{13.0f, 10.0f}, {10.0f, 10.0f}, {4.0f, 1.0f}, {12.0f, 10.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pt " << c.pt.x << " " << c.pt.y);
        const Vector2 got = GetClosestPtFromPtToSquare(c.pt, c.center, c.size);
        EXPECT_FLOAT_EQ(got.x, c.expected.x);
        EXPECT_FLOAT_EQ(got.y, c.expected.y);
    }
}

TEST(GeometryUtils, ProjectOntoAnUnnormalisedVector) {
    // The dot product 8 is divided by the squared length 4, so the vector (0, 2, 0) is scaled by 2
    // to (0, 4, 0).
    const Vector3 p = Project({3.0f, 4.0f, 5.0f}, {0.0f, 2.0f, 0.0f});
    EXPECT_FLOAT_EQ(p.x, 0.0f);
    EXPECT_FLOAT_EQ(p.y, 4.0f);
    EXPECT_FLOAT_EQ(p.z, 0.0f);
}

}  // namespace
