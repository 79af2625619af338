#pragma once

// Where a ray meets the x-y plane of a local space given by its local-to-world matrix. Not API.

#include <cmath>
#include <optional>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine::detail {

struct PlaneHit {
    Vector2 local;      // the point in the plane's local x, y
    float distance;     // along the ray (negative: behind its origin)
};

// Solves u * column0 + v * column1 - t * direction = origin - translation; none for a ray
// parallel to the plane or a degenerate matrix.
[[nodiscard]] inline std::optional<PlaneHit> HitLocalPlane(const Matrix4x4& m, Vector3 origin, Vector3 direction) {
    const Vector3 a1{m.m00, m.m10, m.m20};
    const Vector3 a2{m.m01, m.m11, m.m21};
    const Vector3 a3 = -direction;
    const Vector3 b = origin - Vector3{m.m03, m.m13, m.m23};
    const Vector3 a2xa3 = Vector3::Cross(a2, a3);
    const float det = Vector3::Dot(a1, a2xa3);
    if (det == 0.0f || !std::isfinite(det)) return std::nullopt;
    const float u = Vector3::Dot(b, a2xa3) / det;
    const float v = Vector3::Dot(a1, Vector3::Cross(b, a3)) / det;
    const float t = Vector3::Dot(a1, Vector3::Cross(a2, b)) / det;
    if (!std::isfinite(u) || !std::isfinite(v) || !std::isfinite(t)) return std::nullopt;
    return PlaneHit{{u, v}, t};
}

}  // namespace Engine::detail
