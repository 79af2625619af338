/*
 * Computes rotations, perpendiculars, per-component clean-up and finiteness tests on vectors and
 * quaternions; each function works only on its arguments and shares no state, so they can be
 * called in any order.
 */
#include "foundation/UtilsVector.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace HalvernTools::Utils {

namespace {

// The test is strict, so a value of exactly eps is kept, and NaN fails the comparison and passes
// through unchanged.
float ZeroBelow(float value, float eps) noexcept { return std::fabs(value) < eps ? 0.0f : value; }

}  // namespace

Engine::Vector2 Rotate(Engine::Vector2 v, float degrees) noexcept {
    // The factor is pi / 180; with 90 degrees, (1, 0) becomes about (0, 1).
    const float radians = degrees * 0.017453292f;
    const float c = Engine::Mathf::Cos(radians);
    const float s = Engine::Mathf::Sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Engine::Vector3 Rotate(Engine::Vector3 v, Engine::Quaternion rotation) noexcept { return rotation * v; }

Engine::Vector3 GetPerpendicular(Engine::Vector3 dir) noexcept {
    // Two axes are tried because a dir parallel to one gives a zero product there, while the other
    // product keeps its length.
    const Engine::Vector3 a = Engine::Vector3::Cross(dir, Engine::Vector3(0.0f, 1.0f, 0.0f));
    const Engine::Vector3 b = Engine::Vector3::Cross(dir, Engine::Vector3(0.0f, 0.0f, 1.0f));
    // On equal lengths b is returned: (1, 0, 0) gives (0, -1, 0).
    return a.sqrMagnitude() > b.sqrMagnitude() ? a : b;
}

Engine::Vector2 RemoveSmallComponents(Engine::Vector2 v, float eps) noexcept {
    return {ZeroBelow(v.x, eps), ZeroBelow(v.y, eps)};
}

Engine::Vector3 RemoveSmallComponents(Engine::Vector3 v, float eps) noexcept {
    return {ZeroBelow(v.x, eps), ZeroBelow(v.y, eps), ZeroBelow(v.z, eps)};
}

Engine::Vector2 Clamp(Engine::Vector2 v, Engine::Vector2 min, Engine::Vector2 max) noexcept {
    return {Engine::Mathf::Clamp(v.x, min.x, max.x), Engine::Mathf::Clamp(v.y, min.y, max.y)};
}

Engine::Vector3 Clamp(Engine::Vector3 v, Engine::Vector3 min, Engine::Vector3 max) noexcept {
    return {Engine::Mathf::Clamp(v.x, min.x, max.x), Engine::Mathf::Clamp(v.y, min.y, max.y),
            Engine::Mathf::Clamp(v.z, min.z, max.z)};
}

bool IsSane(Engine::Vector2 v) noexcept { return std::isfinite(v.x) && std::isfinite(v.y); }

bool IsSane(Engine::Vector3 v) noexcept { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Length is not checked, so an all-zero quaternion passes.
bool IsSane(Engine::Quaternion q) noexcept {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace HalvernTools::Utils
