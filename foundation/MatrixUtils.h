#pragma once

// Decomposition of a 4x4 transform matrix (translation in column 3) into position, rotation and scale.

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace HalvernTools::MatrixUtils {

// (m03, m13, m23).
[[nodiscard]] Engine::Vector3 ExtractPosition(const Engine::Matrix4x4& matrix) noexcept;
// The look rotation with forward column 2 and up column 1.
[[nodiscard]] Engine::Quaternion ExtractRotation(const Engine::Matrix4x4& matrix) noexcept;
// The lengths of columns 0, 1 and 2, each over all four rows.
[[nodiscard]] Engine::Vector3 ExtractScale(const Engine::Matrix4x4& matrix) noexcept;

}  // namespace HalvernTools::MatrixUtils
