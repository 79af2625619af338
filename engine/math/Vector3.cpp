/*
 * Does the component arithmetic behind the 3D float vector. Work that does not depend on the
 * number of components goes to the shared templates in detail, which call back into Magnitude,
 * sqrMagnitude and Dot here. The rest builds on a few primitives, so a change to Dot also reaches
 * Angle, Project and Reflect.
 */
#include "engine/math/Vector3.h"

#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/math/detail/VectorAlgorithms.h"

namespace Engine {

float& Vector3::operator[](int index) {
    switch (index) {
        case 0: return x;
        case 1: return y;
        case 2: return z;
        default: throw std::out_of_range("Vector3: index out of range");
    }
}

// Reuses the range check above; the cast is harmless because the element is only read and returned
// by value.
float Vector3::operator[](int index) const { return const_cast<Vector3&>(*this)[index]; }

float Vector3::Magnitude() const noexcept { return std::sqrt(x * x + y * y + z * z); }
float Vector3::sqrMagnitude() const noexcept { return x * x + y * y + z * z; }

Vector3 Vector3::normalized() const noexcept { return detail::Normalized(*this); }

void Vector3::Normalize() noexcept { *this = normalized(); }

float Vector3::Dot(Vector3 a, Vector3 b) noexcept { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vector3 Vector3::Cross(Vector3 a, Vector3 b) noexcept {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Vector3::Distance(Vector3 a, Vector3 b) noexcept { return (a - b).Magnitude(); }

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) noexcept { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
// A t outside [0, 1] extrapolates: from 2 to 4 with t = 1.5 gives 5.
Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) noexcept {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// Returns target itself once the step covers the remaining distance, so repeated calls arrive
// exactly. From (0, 0, 0) to (3, 4, 0) with step 2 gives (1.2, 1.6, 0).
Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) noexcept {
    return detail::MoveTowards(current, target, maxDistanceDelta);
}

float Vector3::Angle(Vector3 from, Vector3 to) noexcept { return detail::Angle(from, to); }

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) noexcept {
    // Only the sign of the dot product counts, not the axis length. Around up, forward to right
    // gives 90 and right to forward gives -90.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Scale(Vector3 a, Vector3 b) noexcept { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
Vector3 Vector3::Min(Vector3 a, Vector3 b) noexcept {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
}
Vector3 Vector3::Max(Vector3 a, Vector3 b) noexcept {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) noexcept { return detail::ClampMagnitude(v, maxLength); }

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) noexcept {
    float sqrLength = onNormal.sqrMagnitude();
    if (sqrLength < Mathf::Epsilon) return zero;
    // Dividing by the squared length lets onNormal have a length other than 1: (3, 4, 0) on (2, 0,
    // 0) is 6 / 4 times (2, 0, 0), or (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqrLength);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) noexcept { return v - Project(v, planeNormal); }

Vector3 Vector3::Reflect(Vector3 inDirection, Vector3 inNormal) noexcept {
    // Mirrors only for a unit normal: (1, -1, 0) against (0, 1, 0) has dot -1 and becomes (1, 1,
    // 0).
    return inDirection - inNormal * (2.0f * Dot(inNormal, inDirection));
}

bool operator==(Vector3 a, Vector3 b) noexcept { return (a - b).sqrMagnitude() < 1e-10f; }
bool operator!=(Vector3 a, Vector3 b) noexcept { return !(a == b); }

}  // namespace Engine
