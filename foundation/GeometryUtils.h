#pragma once

// Point-to-line and point-to-rectangle geometry. The formulas are taken as they stand: degenerate
// input (two equal line points, a zero vector to project on) gives the formula's NaN or infinity.

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace HalvernTools::GeometryUtils {

// Where the projection of pt falls on the line: 0 at linePt1, 1 at linePt2.
[[nodiscard]] float GetProjectionBarycentric(Engine::Vector3 pt, Engine::Vector3 linePt1,
                                             Engine::Vector3 linePt2) noexcept;
// Squared distance to the infinite line through the two points.
[[nodiscard]] float CalcDistSqrToLine(Engine::Vector3 pt, Engine::Vector3 linePt1, Engine::Vector3 linePt2) noexcept;
// Squared distance to the segment between the two points.
[[nodiscard]] float CalcDistSqrToSegment(Engine::Vector3 pt, Engine::Vector3 segmPt1, Engine::Vector3 segmPt2) noexcept;
// pt itself inside the axis-aligned rectangle of that center and full size; otherwise the point
// where the line from the center to pt leaves the rectangle.
[[nodiscard]] Engine::Vector2 GetClosestPtFromPtToSquare(Engine::Vector2 pt, Engine::Vector2 squareCenter,
                                                         Engine::Vector2 squareSize) noexcept;
// projectOn * (vector . projectOn) / |projectOn|^2.
[[nodiscard]] Engine::Vector3 Project(Engine::Vector3 vector, Engine::Vector3 projectOn) noexcept;

}  // namespace HalvernTools::GeometryUtils
