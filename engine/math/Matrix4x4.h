#pragma once

// A 4x4 single-precision matrix acting on column vectors: p' = M * p, and A * B applies B first.
// mRC is row R, column C; the elements are stored column by column (m00, m10, m20, m30, m01, ...), so
// operator[](i) indexes that order. A transform matrix keeps its translation in column 3.
// Perspective and Ortho build GL-style clip space: view space looks along -z, and clip z/w runs from
// -1 at the near plane to 1 at the far plane.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine {

struct Matrix4x4 {
    float m00 = 0.0f, m10 = 0.0f, m20 = 0.0f, m30 = 0.0f;
    float m01 = 0.0f, m11 = 0.0f, m21 = 0.0f, m31 = 0.0f;
    float m02 = 0.0f, m12 = 0.0f, m22 = 0.0f, m32 = 0.0f;
    float m03 = 0.0f, m13 = 0.0f, m23 = 0.0f, m33 = 0.0f;

    constexpr Matrix4x4() noexcept = default;   // all zero
    constexpr Matrix4x4(Vector4 column0, Vector4 column1, Vector4 column2, Vector4 column3) noexcept
        : m00(column0.x),
          m10(column0.y),
          m20(column0.z),
          m30(column0.w),
          m01(column1.x),
          m11(column1.y),
          m21(column1.z),
          m31(column1.w),
          m02(column2.x),
          m12(column2.y),
          m22(column2.z),
          m32(column2.w),
          m03(column3.x),
          m13(column3.y),
          m23(column3.z),
          m33(column3.w) {}

    static const Matrix4x4 identity;
    static const Matrix4x4 zero;

    // Index 0..15 in column order; row and column 0..3. Out of range throws std::out_of_range.
    float& operator[](int index);
    float operator[](int index) const;
    float& operator()(int row, int column);
    float operator()(int row, int column) const;

    [[nodiscard]] Vector4 GetColumn(int index) const;
    void SetColumn(int index, Vector4 column);
    [[nodiscard]] Vector4 GetRow(int index) const;
    void SetRow(int index, Vector4 row);

    [[nodiscard]] Matrix4x4 inverse() const noexcept;     // zero matrix when singular
    [[nodiscard]] Matrix4x4 transpose() const noexcept;
    [[nodiscard]] float determinant() const noexcept;
    [[nodiscard]] bool isIdentity() const noexcept;       // exact comparison

    // For a TRS matrix: translation (column 3), the scale of columns 0..2 (lengths of their xyz, the
    // sign of x flipped for a mirroring matrix) and the rotation of the normalised columns.
    [[nodiscard]] Vector3 GetPosition() const noexcept;
    [[nodiscard]] Vector3 lossyScale() const noexcept;
    [[nodiscard]] Quaternion rotation() const noexcept;

    // Full projective transform of a point (divides by w).
    [[nodiscard]] Vector3 MultiplyPoint(Vector3 point) const noexcept;
    // Affine transform of a point: rotation, scale and translation; row 3 is ignored.
    [[nodiscard]] Vector3 MultiplyPoint3x4(Vector3 point) const noexcept;
    // Rotation and scale only, no translation.
    [[nodiscard]] Vector3 MultiplyVector(Vector3 vector) const noexcept;

    [[nodiscard]] static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale) noexcept;
    [[nodiscard]] static Matrix4x4 Translate(Vector3 offset) noexcept;
    [[nodiscard]] static Matrix4x4 Rotate(Quaternion rotation) noexcept;
    [[nodiscard]] static Matrix4x4 Scale(Vector3 scale) noexcept;
    // fov is the vertical field of view in degrees; aspect is width / height.
    [[nodiscard]] static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar) noexcept;
    [[nodiscard]] static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear,
                                         float zFar) noexcept;
    // The transform of an object at from whose forward (z) axis points at to, y axis toward up (not a
    // view matrix: invert it, and flip z for GL-style view space).
    [[nodiscard]] static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up) noexcept;
};

inline constexpr Matrix4x4 Matrix4x4::identity{Vector4(1.0f, 0.0f, 0.0f, 0.0f), Vector4(0.0f, 1.0f, 0.0f, 0.0f),
                                               Vector4(0.0f, 0.0f, 1.0f, 0.0f), Vector4(0.0f, 0.0f, 0.0f, 1.0f)};
inline constexpr Matrix4x4 Matrix4x4::zero{};

Matrix4x4 operator*(const Matrix4x4& lhs, const Matrix4x4& rhs) noexcept;
Vector4 operator*(const Matrix4x4& lhs, Vector4 vector) noexcept;
bool operator==(const Matrix4x4& a, const Matrix4x4& b) noexcept;   // exact, element by element
bool operator!=(const Matrix4x4& a, const Matrix4x4& b) noexcept;

}  // namespace Engine
