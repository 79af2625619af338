#pragma once

// Scalar helpers of the engine's math, single precision unless a name says otherwise.
// Every float-to-int conversion in the engine goes through SaturatingFloatToInt, so none of them is
// undefined behaviour: NaN gives 0 and values beyond the int range (infinities included) saturate.

#include <cstdint>
#include <limits>

namespace Engine {

struct Mathf final {
    static constexpr float PI = 3.14159274f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float (a denormal), as the engine's own epsilon.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    // NaN gives 0 (documented choice: there is no sound int for it); -inf and values below INT_MIN give
    // INT_MIN, +inf and values above INT_MAX give INT_MAX; everything else truncates toward zero.
    [[nodiscard]] static int SaturatingFloatToInt(float value) noexcept;
    [[nodiscard]] static int SaturatingFloatToInt(double value) noexcept;

    // The lower bound is tested first: Clamp(v, lo, hi) with lo > hi gives lo for v < lo, else hi when v > hi.
    [[nodiscard]] static float Clamp(float value, float min, float max) noexcept;
    [[nodiscard]] static int Clamp(int value, int min, int max) noexcept;
    [[nodiscard]] static float Clamp01(float value) noexcept;

    [[nodiscard]] static float Lerp(float a, float b, float t) noexcept;            // t clamped to [0, 1]
    [[nodiscard]] static float LerpUnclamped(float a, float b, float t) noexcept;
    [[nodiscard]] static float LerpAngle(float a, float b, float t) noexcept;       // degrees, shortest way
    [[nodiscard]] static float InverseLerp(float a, float b, float value) noexcept; // 0 when a == b
    [[nodiscard]] static bool Approximately(float a, float b) noexcept;
    [[nodiscard]] static float MoveTowards(float current, float target, float maxDelta) noexcept;
    [[nodiscard]] static float MoveTowardsAngle(float current, float target, float maxDelta) noexcept;
    [[nodiscard]] static float SmoothStep(float from, float to, float t) noexcept;
    // Critically damped spring toward target; currentVelocity is read and updated by the call.
    [[nodiscard]] static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                                          float maxSpeed, float deltaTime) noexcept;
    [[nodiscard]] static float Repeat(float t, float length) noexcept;   // in [0, length]
    [[nodiscard]] static float PingPong(float t, float length) noexcept; // in [0, length]
    [[nodiscard]] static float DeltaAngle(float current, float target) noexcept; // degrees, in [-180, 180]

    [[nodiscard]] static float Sign(float f) noexcept;   // 1 for f >= 0 (also -0), -1 otherwise
    [[nodiscard]] static float Abs(float f) noexcept;
    [[nodiscard]] static int Abs(int value) noexcept;    // INT_MIN stays INT_MIN (two's complement wrap)
    [[nodiscard]] static float Min(float a, float b) noexcept;
    [[nodiscard]] static float Max(float a, float b) noexcept;
    [[nodiscard]] static int Min(int a, int b) noexcept;
    [[nodiscard]] static int Max(int a, int b) noexcept;
    [[nodiscard]] static float Sqrt(float f) noexcept;
    [[nodiscard]] static float Pow(float f, float p) noexcept;
    [[nodiscard]] static float Sin(float radians) noexcept;
    [[nodiscard]] static float Cos(float radians) noexcept;
    [[nodiscard]] static float Atan2(float y, float x) noexcept;

    // Round rounds halves to the even neighbour (0.5 -> 0, 1.5 -> 2, -2.5 -> -2).
    [[nodiscard]] static float Floor(float f) noexcept;
    [[nodiscard]] static float Ceil(float f) noexcept;
    [[nodiscard]] static float Round(float f) noexcept;
    [[nodiscard]] static int FloorToInt(float f) noexcept;
    [[nodiscard]] static int CeilToInt(float f) noexcept;
    [[nodiscard]] static int RoundToInt(float f) noexcept;
    [[nodiscard]] static int RoundToInt(double f) noexcept;
};

}  // namespace Engine
