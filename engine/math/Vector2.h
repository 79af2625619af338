#pragma once

// A 2D vector or point of single-precision floats (screen positions, UI sizes, joystick input).
// == compares approximately, as the engine does: two vectors are equal when their difference is shorter
// than 1e-5.

namespace Engine {

struct Vector3;

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() noexcept = default;
    constexpr Vector2(float newX, float newY) noexcept : x(newX), y(newY) {}
    // Drops z.
    Vector2(const Vector3& v) noexcept;  // NOLINT: implicit like the engine's own conversion

    float& operator[](int index);        // 0 x, 1 y; any other index throws std::out_of_range
    float operator[](int index) const;

    [[nodiscard]] float Magnitude() const noexcept;
    [[nodiscard]] float sqrMagnitude() const noexcept;
    [[nodiscard]] Vector2 normalized() const noexcept;   // zero for a vector shorter than 1e-5
    void Normalize() noexcept;

    static const Vector2 zero;
    static const Vector2 one;
    static const Vector2 up;
    static const Vector2 down;
    static const Vector2 left;
    static const Vector2 right;

    [[nodiscard]] static float Dot(Vector2 a, Vector2 b) noexcept;
    [[nodiscard]] static float Distance(Vector2 a, Vector2 b) noexcept;
    [[nodiscard]] static Vector2 Lerp(Vector2 a, Vector2 b, float t) noexcept;   // t clamped to [0, 1]
    [[nodiscard]] static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) noexcept;
    [[nodiscard]] static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) noexcept;
    [[nodiscard]] static float Angle(Vector2 from, Vector2 to) noexcept;         // degrees in [0, 180]
    [[nodiscard]] static float SignedAngle(Vector2 from, Vector2 to) noexcept;   // counter-clockwise positive
    [[nodiscard]] static Vector2 Scale(Vector2 a, Vector2 b) noexcept;           // component-wise product
    [[nodiscard]] static Vector2 Min(Vector2 a, Vector2 b) noexcept;
    [[nodiscard]] static Vector2 Max(Vector2 a, Vector2 b) noexcept;
    [[nodiscard]] static Vector2 ClampMagnitude(Vector2 v, float maxLength) noexcept;
    [[nodiscard]] static Vector2 Perpendicular(Vector2 v) noexcept;              // turned 90 degrees CCW
};

inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};

constexpr Vector2 operator+(Vector2 a, Vector2 b) noexcept { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) noexcept { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(Vector2 a) noexcept { return {-a.x, -a.y}; }
constexpr Vector2 operator*(Vector2 a, float d) noexcept { return {a.x * d, a.y * d}; }
constexpr Vector2 operator*(float d, Vector2 a) noexcept { return {a.x * d, a.y * d}; }
constexpr Vector2 operator*(Vector2 a, Vector2 b) noexcept { return {a.x * b.x, a.y * b.y}; }  // component-wise
constexpr Vector2 operator/(Vector2 a, float d) noexcept { return {a.x / d, a.y / d}; }
constexpr Vector2 operator/(Vector2 a, Vector2 b) noexcept { return {a.x / b.x, a.y / b.y}; }  // component-wise
constexpr Vector2& operator+=(Vector2& a, Vector2 b) noexcept { return a = a + b; }
constexpr Vector2& operator-=(Vector2& a, Vector2 b) noexcept { return a = a - b; }
constexpr Vector2& operator*=(Vector2& a, float d) noexcept { return a = a * d; }
constexpr Vector2& operator/=(Vector2& a, float d) noexcept { return a = a / d; }
bool operator==(Vector2 a, Vector2 b) noexcept;  // approximate, see above
bool operator!=(Vector2 a, Vector2 b) noexcept;

}  // namespace Engine
