/*
 * Finds nearest points and squared distances with one parameter t along a line. Both distance
 * functions take t from GetProjectionBarycentric, rebuild the point at t and measure from there to
 * pt. The rectangle function instead scales the offset from the center.
 */
#include "foundation/GeometryUtils.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace HalvernTools::GeometryUtils {

using Engine::Vector2;
using Engine::Vector3;

float GetProjectionBarycentric(Vector3 pt, Vector3 linePt1, Vector3 linePt2) noexcept {
    const Vector3 line = linePt2 - linePt1;
    return Vector3::Dot(pt - linePt1, line) / line.sqrMagnitude();
}

float CalcDistSqrToLine(Vector3 pt, Vector3 linePt1, Vector3 linePt2) noexcept {
    const float t = GetProjectionBarycentric(pt, linePt1, linePt2);
    return (linePt1 + (linePt2 - linePt1) * t - pt).sqrMagnitude();
}

float CalcDistSqrToSegment(Vector3 pt, Vector3 segmPt1, Vector3 segmPt2) noexcept {
    // Clamping moves a projection beyond an end back to that end: on a segment from x = 0 to x =
    // 10, a pt at x = 15 gives t = 1.5, which becomes 1.
    const float t = Engine::Mathf::Clamp(GetProjectionBarycentric(pt, segmPt1, segmPt2), 0.0f, 1.0f);
    return (segmPt1 + (segmPt2 - segmPt1) * t - pt).sqrMagnitude();
}

Vector2 GetClosestPtFromPtToSquare(Vector2 pt, Vector2 squareCenter, Vector2 squareSize) noexcept {
    // Starting at 1 leaves inside points unmoved. For size (4, 2) centered on the origin and pt
    // (4, 1), kx = 0.5 and ky = 1, giving (2, 0.5).
    float a = 1.0f;
    // A point level with the center on an axis gives an infinite or undefined factor there: ignored.
    const float kx = squareSize.x / 2.0f / std::abs(pt.x - squareCenter.x);
    if (std::isfinite(kx)) a = std::min(a, kx);
    const float ky = squareSize.y / 2.0f / std::abs(pt.y - squareCenter.y);
    if (std::isfinite(ky)) a = std::min(a, ky);
    return squareCenter + (pt - squareCenter) * a;
}

Vector3 Project(Vector3 vector, Vector3 projectOn) noexcept {
    return projectOn * Vector3::Dot(vector, projectOn) / projectOn.sqrMagnitude();
}

}  // namespace HalvernTools::GeometryUtils
