#pragma once

// Shared bodies of the operations every float vector type has, written once over the type's own
// Magnitude, sqrMagnitude, Dot and operators. Not API: use the vector types' members.

#include <cmath>

#include "engine/math/Mathf.h"

namespace Engine::detail {

// Zero for a vector shorter than 1e-5, as the engine does.
template <class V>
V Normalized(V v) noexcept {
    float magnitude = v.Magnitude();
    return magnitude > 1e-5f ? v / magnitude : V{};
}

template <class V>
V MoveTowards(V current, V target, float maxDistanceDelta) noexcept {
    V toTarget = target - current;
    float sqrDistance = toTarget.sqrMagnitude();
    if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

// Degrees in [0, 180]; 0 when either vector is (nearly) zero.
template <class V>
float Angle(V from, V to) noexcept {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    float cosine = Mathf::Clamp(V::Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

template <class V>
V ClampMagnitude(V v, float maxLength) noexcept {
    float sqrLength = v.sqrMagnitude();
    if (sqrLength > maxLength * maxLength) return v / std::sqrt(sqrLength) * maxLength;
    return v;
}

}  // namespace Engine::detail
