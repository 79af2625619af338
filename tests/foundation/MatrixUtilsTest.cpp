/*
 * Builds matrices from a known position, rotation and scale, takes them apart again and compares
 * the parts and the rebuilt matrix. One further case pins down how a column's length is measured.
 */
#include "foundation/MatrixUtils.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using Engine::Matrix4x4;
using Engine::Quaternion;
using Engine::Vector3;
using namespace HalvernTools::MatrixUtils;

TEST(MatrixUtils, DecompositionOfATransformMatrixRoundTrips) {
    struct Case {
        Vector3 position;
        Vector3 euler;
        Vector3 scale;
    };
    // All scales are positive, because the length of a column carries no sign and a negative scale
    // could not be read back.
    const Case cases[] = {
        {{1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, 0.0f}, {2.0f, 3.0f, 4.0f}},
        {{-5.0f, 0.5f, 10.0f}, {30.0f, 45.0f, 60.0f}, {2.0f, 3.0f, 4.0f}},
        {{0.0f, 0.0f, 0.0f}, {-80.0f, 170.0f, 10.0f}, {0.5f, 1.0f, 7.0f}},
        {{100.0f, -100.0f, 3.0f}, {0.0f, 90.0f, 0.0f}, {1.0f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << " " << c.euler.y << " " << c.euler.z);
        const Quaternion rotation = Quaternion::Euler(c.euler);
        const Matrix4x4 m = Matrix4x4::TRS(c.position, rotation, c.scale);
        EXPECT_EQ(ExtractPosition(m), c.position);
        const Vector3 scale = ExtractScale(m);
        EXPECT_NEAR(scale.x, c.scale.x, 1e-5f);
        EXPECT_NEAR(scale.y, c.scale.y, 1e-5f);
        EXPECT_NEAR(scale.z, c.scale.z, 1e-5f);
        // Compared by angle because a quaternion and its negation describe the same rotation, so
        // the components need not match.
        EXPECT_LT(Quaternion::Angle(ExtractRotation(m), rotation), 0.05f);
        const Matrix4x4 rebuilt = Matrix4x4::TRS(ExtractPosition(m), ExtractRotation(m), ExtractScale(m));
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(rebuilt[i], m[i], 1e-4f) << "element " << i;
    }
}

TEST(MatrixUtils, ScaleCountsAllFourRowsOfAColumn) {
    Matrix4x4 m = Matrix4x4::identity;
    m.m30 = 1.0f;   // a projective row: column 0 is (1, 0, 0, 1)
    // The length is sqrt(1 + 0 + 0 + 1); measuring only the upper three rows would give 1.
    EXPECT_FLOAT_EQ(ExtractScale(m).x, std::sqrt(2.0f));
}

}  // namespace
