/*
 * Checks the record behind debug lines and gizmo shapes: how long a line stays live, what state a
 * shape captures, and how the record is bounded. Drawing appends to a static record, and stepping
 * the fixture's frame moves the clock that decides which lines are still live. Expired lines leave
 * the live view first and stay in the record until they are dropped. A new EngineFixture clears
 * the records and the gizmo colour and matrix, so tests do not see each other's drawings.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Gizmos.h"
#include "support/EngineFixture.h"

namespace {

using Engine::Color;
using Engine::Debug;
using Engine::Gizmos;
using Engine::Vector3;
using TestSupport::EngineFixture;

TEST(Debug, OneFrameLineLivesOnlyInItsFrameAndTimedLineForItsDuration) {
    EngineFixture engine;
    engine.StepFrame(0.1f);
    Debug::DrawLine(Vector3::zero, Vector3::one, Color::red);
    // After steps of 0.1 s this line is 0.1, 0.2 and then 0.3 s old, so it outlives two steps and
    // is gone after the third, when its age passes 0.25.
    Debug::DrawLine(Vector3::zero, Vector3::up, Color::green, 0.25f);
    EXPECT_EQ(Debug::LiveLines().size(), 2u);
    engine.StepFrame(0.1f);
    ASSERT_EQ(Debug::LiveLines().size(), 1u) << "the one-frame line is gone in the next frame";
    EXPECT_EQ(Debug::LiveLines()[0].color, Color::green);
    engine.StepFrame(0.1f);
    EXPECT_EQ(Debug::LiveLines().size(), 1u);
    engine.StepFrame(0.1f);
    EXPECT_TRUE(Debug::LiveLines().empty()) << "0.3 s after drawing, a 0.25 s line is gone";
    // Expiry alone frees nothing: both lines are still recorded until the explicit drop below.
    EXPECT_EQ(Debug::RecordedLines().size(), 2u);
    Debug::DropExpiredLines();
    EXPECT_TRUE(Debug::RecordedLines().empty());
}

TEST(Debug, ANewRuntimeStartsWithoutLinesAndGizmoState) {
    {
        // The inner scope ends the first runtime before the second starts, so whatever survived
        // would have to come from static state.
        EngineFixture first;
        Debug::DrawLine(Vector3::zero, Vector3::one);
        Gizmos::SetColor(Color::red);
        Gizmos::DrawSphere(Vector3::zero, 1.0f);
    }
    EngineFixture second;
    EXPECT_TRUE(Debug::RecordedLines().empty());
    EXPECT_TRUE(Gizmos::Recorded().empty());
    EXPECT_EQ(Gizmos::color(), Color::white);
    EXPECT_EQ(Gizmos::matrix(), Engine::Matrix4x4::identity);
}

TEST(Gizmos, ShapesKeepTheColourAndMatrixInForceWhenDrawn) {
    EngineFixture engine;
    Gizmos::SetColor(Color::blue);
    Gizmos::DrawWireCube(Vector3::one, Vector3(2.0f, 2.0f, 2.0f));
    const auto moved = Engine::Matrix4x4::Translate(Vector3(5.0f, 0.0f, 0.0f));
    Gizmos::SetMatrix(moved);
    Gizmos::SetColor(Color::red);
    Gizmos::DrawSphere(Vector3::zero, 3.0f);
    const auto& shapes = Gizmos::Recorded();
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0].shape, Engine::GizmoShape::WireCube);
    EXPECT_EQ(shapes[0].color, Color::blue);
    EXPECT_EQ(shapes[0].matrix, Engine::Matrix4x4::identity);
    EXPECT_EQ(shapes[1].shape, Engine::GizmoShape::Sphere);
    EXPECT_EQ(shapes[1].color, Color::red);
    // The matrix is stored beside the shape and not applied to it, so the first cube keeps
    // identity although the matrix changed later.
    EXPECT_EQ(shapes[1].matrix, moved);
    EXPECT_FLOAT_EQ(shapes[1].radius, 3.0f);
}

// A run without a renderer (headless) never has its lines and shapes forgotten for it: drawing every
// frame for a long time must not grow the record without end, and the newest drawings stay.
TEST(DebugDraw, ARunWithoutARendererKeepsABoundedRecordWithTheNewestDrawings) {
    EngineFixture engine;
    // 3000 frames of 10 drawings make 30000 lines and 30000 spheres, well over the 8192 allowed,
    // so old entries must have been discarded along the way.
    for (int frame = 0; frame < 3000; ++frame) {
        engine.StepFrame(0.02f);
        for (int i = 0; i < 10; ++i) {
            Debug::DrawLine(Vector3::zero, Vector3(static_cast<float>(frame), 0.0f, 0.0f));
            Gizmos::DrawSphere(Vector3(static_cast<float>(frame), 0.0f, 0.0f), 1.0f);
        }
    }
    EXPECT_LE(Debug::RecordedLines().size(), 8192u);
    EXPECT_LE(Gizmos::Recorded().size(), 8192u);
    ASSERT_EQ(Debug::LiveLines().size(), 10u) << "this frame's lines are all still there";
    EXPECT_FLOAT_EQ(Debug::LiveLines().back().to.x, 2999.0f);
    EXPECT_FLOAT_EQ(Gizmos::Recorded().back().center.x, 2999.0f);
}

}  // namespace
