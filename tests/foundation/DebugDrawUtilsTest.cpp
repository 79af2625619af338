/*
 * Checks the drawing helpers by reading back what they recorded. Line helpers are judged by the
 * Debug line list, gizmo helpers by the Gizmos list together with the colour and matrix they leave
 * set. Each test and each circle case starts an engine fixture of its own, and the counts and
 * indices rely on the lists being empty at that point.
 */
#include "foundation/DebugDrawUtils.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Gizmos.h"
#include "foundation/GizmosUtils.h"
#include "support/EngineFixture.h"

namespace {

using Engine::Color;
using Engine::Debug;
using Engine::Gizmos;
using Engine::Vector3;
using namespace HalvernTools;

TEST(DebugDrawUtils, CircleChordCountFollowsRadiusAndSectionLength) {
    struct Case {
        float radius;
        float sectionLength;
        int minSections;
        std::size_t chords;
    };
    // The count is the circumference divided by the section length, rounded up, but at least the
    // minimum. Radius 1 gives 6.28, so 7; radius 0.1 gives 0.63, raised to 3; radius 2 with
    // sections of 0.5 gives 25.1, so 26; the last case is lifted from 7 to 12.
    const Case cases[] = {{1.0f, 1.0f, 3, 7}, {0.1f, 1.0f, 3, 3}, {2.0f, 0.5f, 3, 26}, {1.0f, 1.0f, 12, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "radius " << c.radius << " section " << c.sectionLength);
        TestSupport::EngineFixture engine;
        const Vector3 center(1.0f, 2.0f, 3.0f);
        DebugDrawUtils::DrawCircle(center, Vector3::up, c.radius, Color::red, c.sectionLength, c.minSections);
        const auto& lines = Debug::RecordedLines();
        ASSERT_EQ(lines.size(), c.chords);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_NEAR(Vector3::Distance(lines[i].from, center), c.radius, 1e-4f);
            EXPECT_NEAR(lines[i].from.y, center.y, 1e-5f) << "in the plane of the normal";
            if (i > 0) {
                EXPECT_EQ(lines[i].from, lines[i - 1].to) << "chords join up";
            }
        }
        // The comparison is exact, so even a rounding difference between the end point and the
        // start would fail.
        EXPECT_EQ(lines.back().to, lines.front().from) << "the circle closes";
    }
}

TEST(DebugDrawUtils, CrossAndBoxLines) {
    TestSupport::EngineFixture engine;
    DebugDrawUtils::DrawCross(Vector3(1.0f, 1.0f, 1.0f), 0.5f, Color::green, 2.0f);
    const auto& lines = Debug::RecordedLines();
    ASSERT_EQ(lines.size(), 3u);
    // The size is the reach to each side of the centre: 1 + 0.5 and 1 - 0.5 along x. The third
    // line does the same along z.
    EXPECT_EQ(lines[0].from, Vector3(1.5f, 1.0f, 1.0f));
    EXPECT_EQ(lines[0].to, Vector3(0.5f, 1.0f, 1.0f));
    EXPECT_EQ(lines[2].from, Vector3(1.0f, 1.0f, 1.5f));
    EXPECT_FLOAT_EQ(lines[1].duration, 2.0f);

    // lines refers to the recorder's own list, so after clearing it shows the box without being
    // fetched again.
    Debug::ClearLines();
    DebugDrawUtils::DrawBox(Vector3::zero, Engine::Vector2(4.0f, 2.0f), Vector3::back, Vector3::up, Color::white);
    ASSERT_EQ(lines.size(), 4u);
    // normal back, up up: right = back x up = (1, 0, 0); up2 = right x back = (0, 1, 0).
    EXPECT_EQ(lines[0].from, Vector3(2.0f, 1.0f, 0.0f));
    EXPECT_EQ(lines[0].to, Vector3(2.0f, -1.0f, 0.0f));
    EXPECT_EQ(lines[1].from, Vector3(-2.0f, 1.0f, 0.0f));
    EXPECT_EQ(lines[3].to, Vector3(-2.0f, -1.0f, 0.0f));
    for (const auto& line : lines) EXPECT_FLOAT_EQ(line.duration, 0.0f);
}

TEST(GizmosUtils, EachCallSetsColourAndMatrixAndLeavesThemSet) {
    TestSupport::EngineFixture engine;
    const Vector3 pos(1.0f, 2.0f, 3.0f);
    GizmosUtils::DrawLine(Vector3::zero, Vector3(0.0f, 0.0f, 4.0f), 0.1f, Color::red);
    ASSERT_EQ(Gizmos::Recorded().size(), 1u);
    const auto& line = Gizmos::Recorded()[0];
    EXPECT_EQ(line.shape, Engine::GizmoShape::Cube);
    // The line is a cube stretched along z: its thickness is 0.1 in x and y, its length 4.
    EXPECT_EQ(line.size, Vector3(0.1f, 0.1f, 4.0f));
    EXPECT_EQ(line.matrix.GetPosition(), Vector3(0.0f, 0.0f, 2.0f)) << "centred halfway";
    EXPECT_EQ(Gizmos::color(), Color::red);

    GizmosUtils::DrawWireCube(pos, Vector3::one, Color::blue);
    EXPECT_EQ(Gizmos::Recorded()[1].shape, Engine::GizmoShape::WireCube);
    EXPECT_EQ(Gizmos::matrix().GetPosition(), pos);
    EXPECT_EQ(Gizmos::color(), Color::blue);

    GizmosUtils::DrawCube(pos, Vector3::one, Engine::Quaternion::Euler(0.0f, 90.0f, 0.0f), Color::green);
    // A turn of 90 degrees about y takes forward to right, which shows that the rotation went into
    // the matrix.
    EXPECT_EQ(Gizmos::matrix().MultiplyVector(Vector3::forward), Vector3::right);
    GizmosUtils::DrawSphere(pos, 2.0f, Color::white);
    EXPECT_EQ(Gizmos::Recorded().back().shape, Engine::GizmoShape::Sphere);
    EXPECT_FLOAT_EQ(Gizmos::Recorded().back().radius, 2.0f);
}

}  // namespace
