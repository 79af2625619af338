#pragma once

// Where content sits inside a rectangle: rows upper, middle, lower; columns left, centre, right.
// Used by labels and by layout groups for their children.

namespace Engine {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

// 0, 0.5 or 1 along x (left to right) or y (top to bottom).
[[nodiscard]] constexpr float AlignmentOnAxis(TextAnchor anchor, int axis) noexcept {
    const int value = static_cast<int>(anchor);
    return axis == 0 ? static_cast<float>(value % 3) * 0.5f : static_cast<float>(value / 3) * 0.5f;
}

}  // namespace Engine
