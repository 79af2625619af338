/*
 * Reads position, rotation and scale directly from the matrix columns, each independently of the
 * others.
 */
#include "foundation/MatrixUtils.h"

#include "engine/math/Vector4.h"

namespace HalvernTools::MatrixUtils {

using Engine::Matrix4x4;
using Engine::Vector3;

Vector3 ExtractPosition(const Matrix4x4& matrix) noexcept { return {matrix.m03, matrix.m13, matrix.m23}; }

Engine::Quaternion ExtractRotation(const Matrix4x4& matrix) noexcept {
    const Vector3 forward(matrix.m02, matrix.m12, matrix.m22);
    const Vector3 upwards(matrix.m01, matrix.m11, matrix.m21);
    return Engine::Quaternion::LookRotation(forward, upwards);
}

Vector3 ExtractScale(const Matrix4x4& matrix) noexcept {
    // Lengths lose the sign, so an axis scaled by -2 reports 2. The fourth row adds nothing when
    // it is 0 in these columns.
    return {matrix.GetColumn(0).Magnitude(), matrix.GetColumn(1).Magnitude(), matrix.GetColumn(2).Magnitude()};
}

}  // namespace HalvernTools::MatrixUtils
