/*
 * Checks the vector helpers on small hand-worked inputs. Results that only pick, place or limit
 * components are compared with EXPECT_EQ, while results that pass through trigonometry or cross
 * products get a tolerance. The tests share no state, so each can run alone.
 */
#include "foundation/UtilsVector.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "support/VectorExpect.h"

namespace {

using namespace HalvernTools;
using Engine::Vector2;
using Engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected) { TestSupport::ExpectNear(actual, expected, 1e-5f); }

TEST(UtilsVector, Components) {
    const Vector3 v(1, 2, 3);
    EXPECT_EQ(Utils::XZ(v).x, 1.0f);
    EXPECT_EQ(Utils::XZ(v).y, 3.0f);
    EXPECT_EQ(Utils::YZ(v).x, 2.0f);
    // The second component of the flat vector lands in z, so (4, 5) becomes (4, 0, 5).
    const Vector3 flat = Utils::ToXZ(Vector2(4, 5));
    EXPECT_EQ(flat.y, 0.0f);
    EXPECT_EQ(flat.z, 5.0f);
    EXPECT_EQ(Utils::ZTo(Vector2(4, 5), 6.0f).z, 6.0f);
    EXPECT_EQ(Utils::ZTo(v, 9.0f).z, 9.0f);
    EXPECT_EQ(Utils::YTo(v, 9.0f).y, 9.0f);
    EXPECT_EQ(Utils::XTo(Vector2(1, 2), 7.0f).x, 7.0f);
    EXPECT_EQ(Utils::YTo0(v).y, 0.0f);
    EXPECT_EQ(Utils::YTo0(v).z, 3.0f);
    EXPECT_EQ(Utils::AlphaTo(Engine::Color{1, 0.5f, 0.25f, 1}, 0.1f).a, 0.1f);
}

TEST(UtilsVector, Rotations) {
    // A quarter turn maps (x, y) to (-y, x), so (1, 2) gives exactly (-2, 1) without any sine or
    // cosine.
    const Vector2 r90 = Utils::Rotate90(Vector2(1, 2));
    EXPECT_EQ(r90.x, -2.0f);
    EXPECT_EQ(r90.y, 1.0f);
    // The angle is in degrees. The cosine of 90 degrees need not come out as exactly zero in
    // float, hence the tolerance.
    const Vector2 turned = Utils::Rotate(Vector2(1, 0), 90.0f);
    EXPECT_NEAR(turned.x, 0.0f, 1e-6f);
    EXPECT_NEAR(turned.y, 1.0f, 1e-6f);
    ExpectNear(Utils::Rotate(Vector3(0, 0, 1), Engine::Quaternion::Euler(0, 90, 0)), Vector3(1, 0, 0));
}

TEST(UtilsVector, GetPerpendicularPicksTheLongerCross) {
    struct Case {
        Vector3 dir;
        Vector3 expected;
    };
    const Case cases[] = {
        // Along forward, the cross with up is the long one.
        {{0, 0, 1}, Vector3::Cross({0, 0, 1}, {0, 1, 0})},
        // Along up, only the cross with forward is non-zero.
        {{0, 2, 0}, Vector3::Cross({0, 2, 0}, {0, 0, 1})},
        // Along right both have length 1: the tie goes to forward.
        {{1, 0, 0}, Vector3::Cross({1, 0, 0}, {0, 0, 1})},
        {{0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dir.x << "," << c.dir.y << "," << c.dir.z);
        // The result keeps the length of the cross product: (0, 2, 0) crossed with forward is (2,
        // 0, 0), not a unit vector. A zero direction has no perpendicular and must give zero.
        const Vector3 p = Utils::GetPerpendicular(c.dir);
        ExpectNear(p, c.expected);
        EXPECT_NEAR(Vector3::Dot(p, c.dir), 0.0f, 1e-6f);
    }
}

TEST(UtilsVector, PerComponent) {
    // The threshold applies to the magnitude: -0.002 is within 0.01 and becomes 0, while -0.5
    // stays.
    const Vector3 small = Utils::RemoveSmallComponents(Vector3(0.001f, -0.5f, -0.002f), 0.01f);
    EXPECT_EQ(small.x, 0.0f);
    EXPECT_EQ(small.y, -0.5f);
    EXPECT_EQ(small.z, 0.0f);
    // In z the bounds are crossed, 3 below and 1 above, so the result shows which bound wins.
    const Vector3 clamped = Utils::Clamp(Vector3(-1, 5, 2), Vector3(0, 0, 3), Vector3(1, 1, 1));
    EXPECT_EQ(clamped.x, 0.0f);
    EXPECT_EQ(clamped.y, 1.0f);
    EXPECT_EQ(clamped.z, 3.0f);  // lower bound tested first
    const Vector2 flat = Utils::Clamp(Vector2(2, -2), Vector2(0, 0), Vector2(1, 1));
    EXPECT_EQ(flat.x, 1.0f);
    EXPECT_EQ(flat.y, 0.0f);
    EXPECT_TRUE(Utils::IsSane(Vector3(1, 2, 3)));
    EXPECT_FALSE(Utils::IsSane(Vector3(1, std::numeric_limits<float>::infinity(), 3)));
    EXPECT_FALSE(Utils::IsSane(Vector2(std::nanf(""), 0)));
    // One NaN component is enough to fail the whole value, here the last of the four.
    EXPECT_FALSE(Utils::IsSane(Engine::Quaternion{0, 0, 0, std::nanf("")}));
    EXPECT_TRUE(Utils::IsSane(Engine::Quaternion{}));
}

}  // namespace
