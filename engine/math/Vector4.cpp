/*
 * Does the component arithmetic behind the 4D float vector, treating w like the other three
 * components throughout. Normalizing and stepping towards a target use the shared templates in
 * detail, which rely on the length methods here.
 */
#include "engine/math/Vector4.h"

#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/math/detail/VectorAlgorithms.h"

namespace Engine {

float& Vector4::operator[](int index) {
    switch (index) {
        case 0: return x;
        case 1: return y;
        case 2: return z;
        case 3: return w;
        default: throw std::out_of_range("Vector4: index out of range");
    }
}

// Shares the switch and its exception with the writable overload; nothing is written through the
// cast.
float Vector4::operator[](int index) const { return const_cast<Vector4&>(*this)[index]; }

float Vector4::Magnitude() const noexcept { return std::sqrt(sqrMagnitude()); }
float Vector4::sqrMagnitude() const noexcept { return x * x + y * y + z * z + w * w; }

Vector4 Vector4::normalized() const noexcept { return detail::Normalized(*this); }

void Vector4::Normalize() noexcept { *this = normalized(); }

float Vector4::Dot(Vector4 a, Vector4 b) noexcept { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
// A difference in w adds to the distance: (0, 0, 0, 0) and (0, 0, 3, 4) are 5 apart.
float Vector4::Distance(Vector4 a, Vector4 b) noexcept { return (a - b).Magnitude(); }

Vector4 Vector4::Lerp(Vector4 a, Vector4 b, float t) noexcept { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
// Computes a + (b - a) * t, so t = 0 returns a exactly, while rounding can leave t = 1 slightly
// off b.
Vector4 Vector4::LerpUnclamped(Vector4 a, Vector4 b, float t) noexcept {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}

// A negative step moves away from target, unless current is already there.
Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) noexcept {
    return detail::MoveTowards(current, target, maxDistanceDelta);
}

Vector4 Vector4::Scale(Vector4 a, Vector4 b) noexcept { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
Vector4 Vector4::Min(Vector4 a, Vector4 b) noexcept {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
}
Vector4 Vector4::Max(Vector4 a, Vector4 b) noexcept {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
}

// The bound is 1e-5 squared. A NaN component makes the test false, so such a vector is unequal
// even to itself.
bool operator==(Vector4 a, Vector4 b) noexcept { return (a - b).sqrMagnitude() < 1e-10f; }
bool operator!=(Vector4 a, Vector4 b) noexcept { return !(a == b); }

}  // namespace Engine
