#pragma once

// A 4D vector of single-precision floats (homogeneous points, matrix columns, shader parameters).
// == compares approximately, as the engine does: equal when the difference is shorter than 1e-5.

#include "engine/math/Vector3.h"

namespace Engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() noexcept = default;
    constexpr Vector4(float newX, float newY, float newZ, float newW) noexcept : x(newX), y(newY), z(newZ), w(newW) {}
    // w = 0: a direction.
    constexpr Vector4(Vector3 v) noexcept : x(v.x), y(v.y), z(v.z) {}  // NOLINT: implicit like the engine's
    constexpr Vector4(Vector3 v, float newW) noexcept : x(v.x), y(v.y), z(v.z), w(newW) {}
    // Drops w.
    [[nodiscard]] constexpr Vector3 xyz() const noexcept { return {x, y, z}; }

    float& operator[](int index);        // 0 x .. 3 w; any other index throws std::out_of_range
    float operator[](int index) const;

    [[nodiscard]] float Magnitude() const noexcept;
    [[nodiscard]] float sqrMagnitude() const noexcept;
    [[nodiscard]] Vector4 normalized() const noexcept;   // zero for a vector shorter than 1e-5
    void Normalize() noexcept;

    static const Vector4 zero;
    static const Vector4 one;

    [[nodiscard]] static float Dot(Vector4 a, Vector4 b) noexcept;
    [[nodiscard]] static float Distance(Vector4 a, Vector4 b) noexcept;
    [[nodiscard]] static Vector4 Lerp(Vector4 a, Vector4 b, float t) noexcept;   // t clamped to [0, 1]
    [[nodiscard]] static Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) noexcept;
    [[nodiscard]] static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) noexcept;
    [[nodiscard]] static Vector4 Scale(Vector4 a, Vector4 b) noexcept;
    [[nodiscard]] static Vector4 Min(Vector4 a, Vector4 b) noexcept;
    [[nodiscard]] static Vector4 Max(Vector4 a, Vector4 b) noexcept;
};

inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};

constexpr Vector4 operator+(Vector4 a, Vector4 b) noexcept { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
constexpr Vector4 operator-(Vector4 a, Vector4 b) noexcept { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
constexpr Vector4 operator-(Vector4 a) noexcept { return {-a.x, -a.y, -a.z, -a.w}; }
constexpr Vector4 operator*(Vector4 a, float d) noexcept { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
constexpr Vector4 operator*(float d, Vector4 a) noexcept { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
constexpr Vector4 operator/(Vector4 a, float d) noexcept { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
constexpr Vector4& operator+=(Vector4& a, Vector4 b) noexcept { return a = a + b; }
constexpr Vector4& operator-=(Vector4& a, Vector4 b) noexcept { return a = a - b; }
constexpr Vector4& operator*=(Vector4& a, float d) noexcept { return a = a * d; }
constexpr Vector4& operator/=(Vector4& a, float d) noexcept { return a = a / d; }
bool operator==(Vector4 a, Vector4 b) noexcept;  // approximate, see above
bool operator!=(Vector4 a, Vector4 b) noexcept;

}  // namespace Engine
