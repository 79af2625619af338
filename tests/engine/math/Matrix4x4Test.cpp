/*
 * Checks the layout, composition, inversion and decomposition of 4x4 matrices, and the projection
 * and look-at builders. Vectors are columns multiplied from the right, so in a product the
 * rightmost matrix acts first, and translation sits in column 3. Many checks push a known point
 * through a matrix, which tests the convention and not just the stored numbers.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include "support/VectorExpect.h"

using Engine::Matrix4x4;
using Engine::Quaternion;
using Engine::Vector3;
using Engine::Vector4;

namespace {

using TestSupport::ExpectNear;

// Joins the imported ExpectNear in one overload set, so vectors and matrices are compared with the
// same call.
void ExpectNear(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance = 1e-4f) {
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(testing::Message() << "element " << i);
        EXPECT_NEAR(actual[i], expected[i], tolerance);
    }
}

}  // namespace

TEST(Matrix4x4, ElementsAreRowColumnAndStoredByColumn) {
    Matrix4x4 m = Matrix4x4::Translate({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(m.m03, 1.0f);
    EXPECT_EQ(m(1, 3), 2.0f);
    // The flat index is column * 4 + row: 3 * 4 + 2 = 14.
    EXPECT_EQ(m[14], 3.0f);   // column 3, row 2
    EXPECT_EQ(m.GetColumn(3), Vector4(1.0f, 2.0f, 3.0f, 1.0f));
    EXPECT_EQ(m.GetRow(0), Vector4(1.0f, 0.0f, 0.0f, 1.0f));
    m.SetColumn(0, {5.0f, 6.0f, 7.0f, 8.0f});
    EXPECT_EQ(m.m10, 6.0f);
    EXPECT_EQ(m.m30, 8.0f);
    EXPECT_THROW((void)m.GetColumn(4), std::out_of_range);
    EXPECT_THROW((void)m[16], std::out_of_range);
    EXPECT_THROW((void)m(0, -1), std::out_of_range);
}

TEST(Matrix4x4, TrsAppliesScaleThenRotationThenTranslation) {
    Matrix4x4 m = Matrix4x4::TRS({10.0f, 0.0f, 0.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f), {2.0f, 2.0f, 2.0f});
    // Forward (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved to (12, 0, 0).
    // MultiplyVector leaves out the move and gives (2, 0, 0).
    ExpectNear(m.MultiplyPoint3x4(Vector3::forward), {12.0f, 0.0f, 0.0f});
    ExpectNear(m.MultiplyPoint(Vector3::forward), {12.0f, 0.0f, 0.0f});
    ExpectNear(m.MultiplyVector(Vector3::forward), {2.0f, 0.0f, 0.0f});
    Matrix4x4 composed = Matrix4x4::Translate({10.0f, 0.0f, 0.0f}) *
                         Matrix4x4::Rotate(Quaternion::Euler(0.0f, 90.0f, 0.0f)) * Matrix4x4::Scale({2.0f, 2.0f, 2.0f});
    ExpectNear(composed, m);
}

TEST(Matrix4x4, InverseAndDecompositionRoundTrip) {
    struct Case {
        Vector3 position;
        Vector3 euler;
        Vector3 scale;
    };
    const Case cases[] = {{{1.0f, 2.0f, 3.0f}, {10.0f, 20.0f, 30.0f}, {1.0f, 1.0f, 1.0f}},
                          {{-5.0f, 0.5f, 100.0f}, {-60.0f, 170.0f, 45.0f}, {2.0f, 3.0f, 4.0f}},
                          {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.5f, 0.25f, 8.0f}},
                          {{3.0f, -3.0f, 3.0f}, {89.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "position " << c.position.x << " scale " << c.scale.x);
        Quaternion rotation = Quaternion::Euler(c.euler);
        Matrix4x4 m = Matrix4x4::TRS(c.position, rotation, c.scale);
        ExpectNear(m * m.inverse(), Matrix4x4::identity, 1e-4f);
        ExpectNear(m.inverse() * m, Matrix4x4::identity, 1e-4f);
        Vector3 point(0.3f, -7.0f, 2.0f);
        // A looser tolerance, because float errors grow with the size of the coordinates, which
        // reach 100 in one case.
        ExpectNear(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(point)), point, 1e-3f);
        ExpectNear(m.GetPosition(), c.position);
        ExpectNear(m.lossyScale(), c.scale);
        Quaternion extracted = m.rotation();
        // Compares the angle between the rotations and not their components, since q and -q
        // describe the same rotation.
        EXPECT_LT(Quaternion::Angle(extracted, rotation), 0.05f);
        ExpectNear(Matrix4x4::TRS(m.GetPosition(), extracted, m.lossyScale()), m, 1e-3f);
    }
    // A mirroring matrix reports its flip on x and still rebuilds the same matrix.
    Matrix4x4 mirrored = Matrix4x4::TRS({1.0f, 2.0f, 3.0f}, Quaternion::Euler(0.0f, 30.0f, 0.0f), {1.0f, -2.0f, 1.0f});
    // The flip went in on y, but a matrix does not record which axis was mirrored. The extracted
    // rotation makes up for the difference, so only the rebuilt matrix can be compared, not the
    // parts.
    EXPECT_LT(mirrored.lossyScale().x, 0.0f);
    ExpectNear(Matrix4x4::TRS(mirrored.GetPosition(), mirrored.rotation(), mirrored.lossyScale()), mirrored, 1e-3f);
    // A singular matrix has no inverse: the zero matrix, not infinities.
    EXPECT_EQ(Matrix4x4::Scale({1.0f, 0.0f, 1.0f}).inverse(), Matrix4x4::zero);
    EXPECT_FLOAT_EQ(Matrix4x4::Scale({2.0f, 3.0f, 4.0f}).determinant(), 24.0f);
    EXPECT_TRUE(Matrix4x4::identity.isIdentity());
    Matrix4x4 t = Matrix4x4::Translate({1.0f, 2.0f, 3.0f}).transpose();
    // Transposing moves the translation from the last column to the bottom row.
    EXPECT_EQ(t.m30, 1.0f);
    EXPECT_EQ(t.m03, 0.0f);
}

TEST(Matrix4x4, PerspectiveMapsTheFrustumToGlClipSpace) {
    Matrix4x4 p = Matrix4x4::Perspective(90.0f, 2.0f, 1.0f, 100.0f);
    struct Case {
        Vector3 viewPoint;
        Vector3 ndc;
        const char* name;
    };
    // The view looks along -z. At 90 degrees the half height equals the distance, and aspect 2
    // doubles the half width, so (2, 1, -1) is a corner. Depth is not linear: at distance 10 it is
    // (101 * 10 - 200) / (99 * 10), about 0.818.
    const Case cases[] = {{{0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, -1.0f}, "near plane centre"},
                          {{0.0f, 0.0f, -100.0f}, {0.0f, 0.0f, 1.0f}, "far plane centre"},
                          {{2.0f, 1.0f, -1.0f}, {1.0f, 1.0f, -1.0f}, "near top-right corner"},
                          {{-20.0f, -10.0f, -10.0f}, {-1.0f, -1.0f, 0.8181818f}, "bottom-left edge"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(p.MultiplyPoint(c.viewPoint), c.ndc);
    }
    Vector4 clip = p * Vector4(0.0f, 0.0f, -10.0f, 1.0f);
    // The clip w is the distance in front of the eye, by which MultiplyPoint divides.
    EXPECT_FLOAT_EQ(clip.w, 10.0f);

    Matrix4x4 o = Matrix4x4::Ortho(-4.0f, 4.0f, -2.0f, 2.0f, 0.5f, 10.5f);
    // Near and far are distances, so they lie at z = -0.5 and z = -10.5 and map to -1 and 1.
    ExpectNear(o.MultiplyPoint({4.0f, 2.0f, -0.5f}), {1.0f, 1.0f, -1.0f});
    ExpectNear(o.MultiplyPoint({-4.0f, 0.0f, -10.5f}), {-1.0f, 0.0f, 1.0f});
}

TEST(Matrix4x4, LookAtPlacesAnObjectFacingTheTarget) {
    // The matrix places an object in the world with its +z axis toward the target; it is not a
    // view matrix, which would map the world into the eye's space.
    Matrix4x4 m = Matrix4x4::LookAt({0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, Vector3::up);
    ExpectNear(m.MultiplyVector(Vector3::forward), Vector3::right);
    ExpectNear(m.MultiplyVector(Vector3::up), Vector3::up);
    Matrix4x4 away = Matrix4x4::LookAt({1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 13.0f}, Vector3::up);
    // One unit ahead of the object at z = 3 is z = 4, whatever the distance to the target.
    ExpectNear(away.MultiplyPoint3x4(Vector3::forward), {1.0f, 2.0f, 4.0f});
}
