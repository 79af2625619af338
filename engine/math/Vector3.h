#pragma once

// A 3D vector or point of single-precision floats in the engine's left-handed, y-up space:
// x right, y up, z forward (away from the viewer). Cross is the usual component formula, which in this
// space follows the left-hand rule: Cross(right, up) = forward.
// == compares approximately, as the engine does: equal when the difference is shorter than 1e-5.

#include "engine/math/Vector2.h"

namespace Engine {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() noexcept = default;
    constexpr Vector3(float newX, float newY, float newZ) noexcept : x(newX), y(newY), z(newZ) {}
    constexpr Vector3(float newX, float newY) noexcept : x(newX), y(newY) {}
    // z = 0.
    constexpr Vector3(Vector2 v) noexcept : x(v.x), y(v.y) {}  // NOLINT: implicit like the engine's own

    float& operator[](int index);        // 0 x, 1 y, 2 z; any other index throws std::out_of_range
    float operator[](int index) const;

    [[nodiscard]] float Magnitude() const noexcept;
    [[nodiscard]] float sqrMagnitude() const noexcept;
    [[nodiscard]] Vector3 normalized() const noexcept;   // zero for a vector shorter than 1e-5
    void Normalize() noexcept;

    static const Vector3 zero;
    static const Vector3 one;
    static const Vector3 up;
    static const Vector3 down;
    static const Vector3 left;
    static const Vector3 right;
    static const Vector3 forward;
    static const Vector3 back;

    [[nodiscard]] static float Dot(Vector3 a, Vector3 b) noexcept;
    [[nodiscard]] static Vector3 Cross(Vector3 a, Vector3 b) noexcept;
    [[nodiscard]] static float Distance(Vector3 a, Vector3 b) noexcept;
    [[nodiscard]] static float Magnitude(Vector3 v) noexcept { return v.Magnitude(); }
    [[nodiscard]] static float SqrMagnitude(Vector3 v) noexcept { return v.sqrMagnitude(); }
    [[nodiscard]] static Vector3 Normalize(Vector3 v) noexcept { return v.normalized(); }
    [[nodiscard]] static Vector3 Lerp(Vector3 a, Vector3 b, float t) noexcept;   // t clamped to [0, 1]
    [[nodiscard]] static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) noexcept;
    [[nodiscard]] static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) noexcept;
    [[nodiscard]] static float Angle(Vector3 from, Vector3 to) noexcept;         // degrees in [0, 180]
    // Degrees in [-180, 180]; positive when turning from -> to is clockwise looking along axis.
    [[nodiscard]] static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) noexcept;
    [[nodiscard]] static Vector3 Scale(Vector3 a, Vector3 b) noexcept;           // component-wise product
    [[nodiscard]] static Vector3 Min(Vector3 a, Vector3 b) noexcept;
    [[nodiscard]] static Vector3 Max(Vector3 a, Vector3 b) noexcept;
    [[nodiscard]] static Vector3 ClampMagnitude(Vector3 v, float maxLength) noexcept;
    [[nodiscard]] static Vector3 Project(Vector3 v, Vector3 onNormal) noexcept;  // zero for a zero normal
    [[nodiscard]] static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) noexcept;
    [[nodiscard]] static Vector3 Reflect(Vector3 inDirection, Vector3 inNormal) noexcept;
};

inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};

constexpr Vector3 operator+(Vector3 a, Vector3 b) noexcept { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) noexcept { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(Vector3 a) noexcept { return {-a.x, -a.y, -a.z}; }
constexpr Vector3 operator*(Vector3 a, float d) noexcept { return {a.x * d, a.y * d, a.z * d}; }
constexpr Vector3 operator*(float d, Vector3 a) noexcept { return {a.x * d, a.y * d, a.z * d}; }
constexpr Vector3 operator/(Vector3 a, float d) noexcept { return {a.x / d, a.y / d, a.z / d}; }
constexpr Vector3& operator+=(Vector3& a, Vector3 b) noexcept { return a = a + b; }
constexpr Vector3& operator-=(Vector3& a, Vector3 b) noexcept { return a = a - b; }
constexpr Vector3& operator*=(Vector3& a, float d) noexcept { return a = a * d; }
constexpr Vector3& operator/=(Vector3& a, float d) noexcept { return a = a / d; }
bool operator==(Vector3 a, Vector3 b) noexcept;  // approximate, see above
bool operator!=(Vector3 a, Vector3 b) noexcept;

}  // namespace Engine
