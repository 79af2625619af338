/*
 * Implements 4x4 transforms for column vectors: the matrix stands on the left, the axes are the
 * first three columns and the translation is m03, m13, m23. One table of member pointers defines
 * the column-by-column index order shared by indexing, inversion and comparison. Access by a
 * caller's index is checked and throws, while the noexcept operations go through the unchecked At
 * with loop or constant indices. TRS builds a transform from its parts, and GetPosition, rotation
 * and lossyScale read them back.
 */
#include "engine/math/Matrix4x4.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"

namespace Engine {

namespace {

// The elements in storage (column) order, as pointers to members: no assumption about the struct's layout.
constexpr float Matrix4x4::*elements[16] = {&Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30,
                                            &Matrix4x4::m01, &Matrix4x4::m11, &Matrix4x4::m21, &Matrix4x4::m31,
                                            &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
                                            &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33};

// Gives the member for a storage index, so 12 is m03, the first element of the last column.
float Matrix4x4::*Element(int index) {
    if (index < 0 || index >= 16) throw std::out_of_range("Matrix4x4: index out of range");
    return elements[index];
}

// Unchecked, for the operations that cannot fail: their indices are in range by construction.
float& At(Matrix4x4& m, int row, int column) noexcept { return m.*elements[row + column * 4]; }
float At(const Matrix4x4& m, int row, int column) noexcept { return m.*elements[row + column * 4]; }

int CheckedIndex(int row, int column) {
    // Row and column are tested separately because a bad pair can still form a valid index: row 4,
    // column 0 would give 4, which is m01.
    if (row < 0 || row > 3 || column < 0 || column > 3) throw std::out_of_range("Matrix4x4: index out of range");
    return row + column * 4;
}

}  // namespace

float& Matrix4x4::operator[](int index) { return this->*Element(index); }
float Matrix4x4::operator[](int index) const { return this->*Element(index); }
float& Matrix4x4::operator()(int row, int column) { return (*this)[CheckedIndex(row, column)]; }
float Matrix4x4::operator()(int row, int column) const { return (*this)[CheckedIndex(row, column)]; }

Vector4 Matrix4x4::GetColumn(int index) const {
    // Tested here so that the error names the column instead of a general index.
    if (index < 0 || index > 3) throw std::out_of_range("Matrix4x4: column out of range");
    return {(*this)(0, index), (*this)(1, index), (*this)(2, index), (*this)(3, index)};
}

void Matrix4x4::SetColumn(int index, Vector4 column) {
    if (index < 0 || index > 3) throw std::out_of_range("Matrix4x4: column out of range");
    (*this)(0, index) = column.x;
    (*this)(1, index) = column.y;
    (*this)(2, index) = column.z;
    (*this)(3, index) = column.w;
}

Vector4 Matrix4x4::GetRow(int index) const {
    // As with columns, the error names the row.
    if (index < 0 || index > 3) throw std::out_of_range("Matrix4x4: row out of range");
    return {(*this)(index, 0), (*this)(index, 1), (*this)(index, 2), (*this)(index, 3)};
}

void Matrix4x4::SetRow(int index, Vector4 row) {
    if (index < 0 || index > 3) throw std::out_of_range("Matrix4x4: row out of range");
    (*this)(index, 0) = row.x;
    (*this)(index, 1) = row.y;
    (*this)(index, 2) = row.z;
    (*this)(index, 3) = row.w;
}

Matrix4x4 Matrix4x4::inverse() const noexcept {
    // Cofactor expansion in double precision, so TRS round trips stay close to float accuracy.
    std::array<double, 16> a{};
    // Copied in storage order, so the lambda below must use the same row + column * 4 formula as
    // At.
    for (int i = 0; i < 16; ++i) a[static_cast<std::size_t>(i)] = this->*elements[i];
    auto at = [&a](std::size_t row, std::size_t column) { return a[row + column * 4]; };
    // s0 to s5 are the 2x2 determinants of rows 0 and 1, and c0 to c5 those of rows 2 and 3. Both
    // are numbered by column pair in the order 01, 02, 03, 12, 13, 23.
    double s0 = at(0, 0) * at(1, 1) - at(1, 0) * at(0, 1);
    double s1 = at(0, 0) * at(1, 2) - at(1, 0) * at(0, 2);
    double s2 = at(0, 0) * at(1, 3) - at(1, 0) * at(0, 3);
    double s3 = at(0, 1) * at(1, 2) - at(1, 1) * at(0, 2);
    double s4 = at(0, 1) * at(1, 3) - at(1, 1) * at(0, 3);
    double s5 = at(0, 2) * at(1, 3) - at(1, 2) * at(0, 3);
    double c5 = at(2, 2) * at(3, 3) - at(3, 2) * at(2, 3);
    double c4 = at(2, 1) * at(3, 3) - at(3, 1) * at(2, 3);
    double c3 = at(2, 1) * at(3, 2) - at(3, 1) * at(2, 2);
    double c2 = at(2, 0) * at(3, 3) - at(3, 0) * at(2, 3);
    double c1 = at(2, 0) * at(3, 2) - at(3, 0) * at(2, 2);
    double c0 = at(2, 0) * at(3, 1) - at(3, 0) * at(2, 1);
    // Each pair from the upper rows meets the pair of the two remaining columns below, such as s0
    // (columns 01) with c5 (columns 23). The signs alternate by column position and must not be
    // rearranged.
    double det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // A matrix that cannot be inverted gives zero instead of an error, so callers who care must
    // check for it. Only an exact zero or a non-finite determinant counts; a nearly singular
    // matrix is still inverted, with very large elements.
    if (det == 0.0 || !std::isfinite(det)) return zero;
    double invDet = 1.0 / det;
    Matrix4x4 r;
    // Each value passed in is an element of the adjugate, the transposed cofactor matrix. Dividing
    // by the determinant in double leaves one narrowing to float per element.
    auto set = [&r, invDet](int row, int column, double value) {
        At(r, row, column) = static_cast<float>(value * invDet);
    };
    set(0, 0, at(1, 1) * c5 - at(1, 2) * c4 + at(1, 3) * c3);
    set(0, 1, -at(0, 1) * c5 + at(0, 2) * c4 - at(0, 3) * c3);
    set(0, 2, at(3, 1) * s5 - at(3, 2) * s4 + at(3, 3) * s3);
    set(0, 3, -at(2, 1) * s5 + at(2, 2) * s4 - at(2, 3) * s3);
    set(1, 0, -at(1, 0) * c5 + at(1, 2) * c2 - at(1, 3) * c1);
    set(1, 1, at(0, 0) * c5 - at(0, 2) * c2 + at(0, 3) * c1);
    set(1, 2, -at(3, 0) * s5 + at(3, 2) * s2 - at(3, 3) * s1);
    set(1, 3, at(2, 0) * s5 - at(2, 2) * s2 + at(2, 3) * s1);
    set(2, 0, at(1, 0) * c4 - at(1, 1) * c2 + at(1, 3) * c0);
    set(2, 1, -at(0, 0) * c4 + at(0, 1) * c2 - at(0, 3) * c0);
    set(2, 2, at(3, 0) * s4 - at(3, 1) * s2 + at(3, 3) * s0);
    set(2, 3, -at(2, 0) * s4 + at(2, 1) * s2 - at(2, 3) * s0);
    set(3, 0, -at(1, 0) * c3 + at(1, 1) * c1 - at(1, 2) * c0);
    set(3, 1, at(0, 0) * c3 - at(0, 1) * c1 + at(0, 2) * c0);
    set(3, 2, -at(3, 0) * s3 + at(3, 1) * s1 - at(3, 2) * s0);
    set(3, 3, at(2, 0) * s3 - at(2, 1) * s1 + at(2, 2) * s0);
    return r;
}

Matrix4x4 Matrix4x4::transpose() const noexcept {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) At(r, column, row) = At(*this, row, column);
    }
    return r;
}

// Expands along row 0 with alternating signs. This runs in float while inverse() computes its own
// determinant in double, so the two can disagree about a nearly singular matrix.
float Matrix4x4::determinant() const noexcept {
    auto minor3 = [this](int skipColumn) {
        // The 3x3 determinant of rows 1..3 without skipColumn.
        int c[3];
        for (int i = 0, k = 0; i < 4; ++i) {
            // Collects the three remaining columns in ascending order, which the signs rely on:
            // skipping 1 leaves 0, 2, 3.
            if (i != skipColumn) c[k++] = i;
        }
        const Matrix4x4& m = *this;
        return At(m, 1, c[0]) * (At(m, 2, c[1]) * At(m, 3, c[2]) - At(m, 3, c[1]) * At(m, 2, c[2])) -
               At(m, 1, c[1]) * (At(m, 2, c[0]) * At(m, 3, c[2]) - At(m, 3, c[0]) * At(m, 2, c[2])) +
               At(m, 1, c[2]) * (At(m, 2, c[0]) * At(m, 3, c[1]) - At(m, 3, c[0]) * At(m, 2, c[1]));
    };
    return m00 * minor3(0) - m01 * minor3(1) + m02 * minor3(2) - m03 * minor3(3);
}

// The comparison is exact, so a product that should be the identity but carries rounding error
// does not pass.
bool Matrix4x4::isIdentity() const noexcept { return *this == identity; }

Vector3 Matrix4x4::GetPosition() const noexcept { return {m03, m13, m23}; }

// The scales are the lengths of the axis columns, so shear is lost and signs cannot be recovered
// one by one. Scales (2, -3, 4) come back as (-2, 3, 4), and two negative scales come back
// positive.
Vector3 Matrix4x4::lossyScale() const noexcept {
    Vector3 x(m00, m10, m20);
    Vector3 y(m01, m11, m21);
    Vector3 z(m02, m12, m22);
    float sx = x.Magnitude();
    // A mirroring matrix (negative 3x3 determinant) has an odd number of negative scales; report it on x.
    if (Vector3::Dot(Vector3::Cross(x, y), z) < 0.0f) sx = -sx;
    return {sx, y.Magnitude(), z.Magnitude()};
}

Quaternion Matrix4x4::rotation() const noexcept {
    Vector3 scale = lossyScale();
    // A flattened axis has no length to divide by, so the raw columns go to LookRotation as they
    // are.
    if (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f) {
        return Quaternion::LookRotation({m02, m12, m22}, {m01, m11, m21});
    }
    // The y and z scales are lengths and never negative, so these divisions keep the directions. A
    // mirror is carried by the x scale alone and does not enter the rotation.
    Vector3 forward = Vector3(m02, m12, m22) / scale.z;
    Vector3 up = Vector3(m01, m11, m21) / scale.y;
    return Quaternion::LookRotation(forward, up);
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const noexcept {
    float x = m00 * p.x + m01 * p.y + m02 * p.z + m03;
    float y = m10 * p.x + m11 * p.y + m12 * p.z + m13;
    float z = m20 * p.x + m21 * p.y + m22 * p.z + m23;
    float w = m30 * p.x + m31 * p.y + m32 * p.z + m33;
    // The perspective divide. A point with w = 0 has no finite image and yields infinities or NaN.
    float invW = 1.0f / w;
    return {x * invW, y * invW, z * invW};
}

// Leaves out the bottom row and the divide. The result matches MultiplyPoint when that row is (0,
// 0, 0, 1), as TRS builds it, but not for a perspective matrix.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const noexcept {
    return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
            m20 * p.x + m21 * p.y + m22 * p.z + m23};
}

// Leaves out the translation, as fits a direction; rotation and scale still apply, so the length
// may change.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const noexcept {
    return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z, m20 * v.x + m21 * v.y + m22 * v.z};
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) noexcept {
    Matrix4x4 r = Rotate(rotation);
    // Scaling the columns equals multiplying by a scale matrix on the right: a point is scaled
    // first, then rotated, then moved. With no rotation, scale 2 and position (1, 0, 0), the point
    // (3, 0, 0) lands on (7, 0, 0).
    r.m00 *= scale.x, r.m10 *= scale.x, r.m20 *= scale.x;
    r.m01 *= scale.y, r.m11 *= scale.y, r.m21 *= scale.y;
    r.m02 *= scale.z, r.m12 *= scale.z, r.m22 *= scale.z;
    r.m03 = position.x, r.m13 = position.y, r.m23 = position.z;
    return r;
}

Matrix4x4 Matrix4x4::Translate(Vector3 offset) noexcept {
    Matrix4x4 r = identity;
    r.m03 = offset.x, r.m13 = offset.y, r.m23 = offset.z;
    return r;
}

// Needs a unit quaternion; another length would distort the axes. A quarter turn about z has z = w
// = 0.7071, so zz and wz are 1 and the first column becomes (0, 1, 0).
Matrix4x4 Matrix4x4::Rotate(Quaternion q) noexcept {
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 r;
    r.m00 = 1.0f - (yy + zz), r.m01 = xy - wz, r.m02 = xz + wy;
    r.m10 = xy + wz, r.m11 = 1.0f - (xx + zz), r.m12 = yz - wx;
    r.m20 = xz - wy, r.m21 = yz + wx, r.m22 = 1.0f - (xx + yy);
    // The remaining elements are not assigned, so the result relies on a default matrix starting
    // at zero, as do Scale, Perspective and Ortho.
    r.m33 = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 scale) noexcept {
    Matrix4x4 r;
    r.m00 = scale.x, r.m11 = scale.y, r.m22 = scale.z, r.m33 = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) noexcept {
    // fov is the full vertical angle in degrees; 90 gives f = 1. The aspect, width over height,
    // narrows only x.
    float f = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
    float depth = zNear - zFar;
    Matrix4x4 r;
    r.m00 = f / aspect;
    r.m11 = f;
    // Maps depth to -1 at the near plane and 1 at the far plane after the divide. With near 1 and
    // far 3, m22 is -2 and m23 is -3: z = -3 gives 3, over w = 3. Equal planes would divide by
    // zero.
    r.m22 = (zFar + zNear) / depth;
    r.m23 = 2.0f * zFar * zNear / depth;
    // Makes w equal to -z, so the view looks down negative z and points ahead have a positive w.
    r.m32 = -1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) noexcept {
    Matrix4x4 r;
    // Each axis is scaled to a span of 2 and then shifted to be centred: left 0 and right 10 give
    // 0.2 and -1, so x = 10 lands on 1. The bounds of an axis must differ.
    r.m00 = 2.0f / (right - left);
    r.m11 = 2.0f / (top - bottom);
    // Negative because the view looks down negative z: z = -zNear maps to -1 and z = -zFar to 1.
    r.m22 = -2.0f / (zFar - zNear);
    r.m03 = -(right + left) / (right - left);
    r.m13 = -(top + bottom) / (top - bottom);
    r.m23 = -(zFar + zNear) / (zFar - zNear);
    r.m33 = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) noexcept {
    // The result places an object at from and turns it toward to. It maps local space to world
    // space, the opposite direction from a view matrix.
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

Matrix4x4 operator*(const Matrix4x4& lhs, const Matrix4x4& rhs) noexcept {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            // Rows of lhs meet columns of rhs, so the product applied to a vector performs rhs
            // first and lhs second.
            At(r, row, column) = At(lhs, row, 0) * At(rhs, 0, column) + At(lhs, row, 1) * At(rhs, 1, column) +
                                 At(lhs, row, 2) * At(rhs, 2, column) + At(lhs, row, 3) * At(rhs, 3, column);
        }
    }
    return r;
}

// Keeps w and does no divide, unlike MultiplyPoint; a v.w of 0 drops the translation.
Vector4 operator*(const Matrix4x4& m, Vector4 v) noexcept {
    return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
            m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
            m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
            m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) noexcept {
    for (int i = 0; i < 16; ++i) {
        // Compares exactly, with no tolerance; a matrix holding a NaN is not even equal to itself.
        if (a.*elements[i] != b.*elements[i]) return false;
    }
    return true;
}

bool operator!=(const Matrix4x4& a, const Matrix4x4& b) noexcept { return !(a == b); }

}  // namespace Engine
