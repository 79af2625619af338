/*
 * Implements the 2D vector operations that the header only declares. Normalising, MoveTowards,
 * Angle and ClampMagnitude forward to shared helpers in detail, while the component-wise work is
 * done here. Each function works on its arguments or its own object, with no other state.
 */
#include "engine/math/Vector2.h"

#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/math/detail/VectorAlgorithms.h"

namespace Engine {

// Defined here because the header only forward-declares Vector3, and reading its members needs the
// full type.
Vector2::Vector2(const Vector3& v) noexcept : x(v.x), y(v.y) {}

float& Vector2::operator[](int index) {
    switch (index) {
        case 0: return x;
        case 1: return y;
        default: throw std::out_of_range("Vector2: index out of range");
    }
}

// Reuses the switch and its exception; the cast is harmless because the reference is only read.
float Vector2::operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }

float Vector2::Magnitude() const noexcept { return std::sqrt(x * x + y * y); }
float Vector2::sqrMagnitude() const noexcept { return x * x + y * y; }

Vector2 Vector2::normalized() const noexcept { return detail::Normalized(*this); }

void Vector2::Normalize() noexcept { *this = normalized(); }

float Vector2::Dot(Vector2 a, Vector2 b) noexcept { return a.x * b.x + a.y * b.y; }
float Vector2::Distance(Vector2 a, Vector2 b) noexcept { return (a - b).Magnitude(); }

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) noexcept { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
Vector2 Vector2::LerpUnclamped(Vector2 a, Vector2 b, float t) noexcept {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) noexcept {
    return detail::MoveTowards(current, target, maxDistanceDelta);
}

float Vector2::Angle(Vector2 from, Vector2 to) noexcept { return detail::Angle(from, to); }

float Vector2::SignedAngle(Vector2 from, Vector2 to) noexcept {
    // The factor is the z of the 3D cross product: right to up gives 1 * 1 - 0 * 0 = 1, so +90.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::Scale(Vector2 a, Vector2 b) noexcept { return {a.x * b.x, a.y * b.y}; }
Vector2 Vector2::Min(Vector2 a, Vector2 b) noexcept { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
Vector2 Vector2::Max(Vector2 a, Vector2 b) noexcept { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) noexcept { return detail::ClampMagnitude(v, maxLength); }

Vector2 Vector2::Perpendicular(Vector2 v) noexcept { return {-v.y, v.x}; }

// Compares squared lengths, 1e-10 being 1e-5 squared, which saves the root. Closeness does not
// chain: a == b and b == c do not guarantee a == c.
bool operator==(Vector2 a, Vector2 b) noexcept { return (a - b).sqrMagnitude() < 1e-10f; }
bool operator!=(Vector2 a, Vector2 b) noexcept { return !(a == b); }

}  // namespace Engine
