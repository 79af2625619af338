#pragma once

// Arithmetic helpers of Utils on floats, doubles and ints. Float-to-int results never overflow:
// values past the int range saturate and NaN gives 0.

#include <type_traits>

namespace HalvernTools::Utils {

template <class T>
    requires std::is_arithmetic_v<T>
[[nodiscard]] constexpr T Sqr(T f) noexcept {
    return f * f;
}

// 1 / (e^-x + 1) and its inverse -ln(1/s - 1), in single precision.
[[nodiscard]] float Sigmoid(float x) noexcept;
[[nodiscard]] float SigmoidInverse(float s) noexcept;

// basE^power in single precision, rounded half to even to an int (saturating).
[[nodiscard]] int Pow(int basE, int power) noexcept;
// v multiplied by itself power times; 1 when power <= 0.
[[nodiscard]] float PowerInt(float v, int power) noexcept;
[[nodiscard]] double PowerInt(double v, int power) noexcept;
// v - floor(v).
[[nodiscard]] float Frac(float v) noexcept;
[[nodiscard]] double Frac(double v) noexcept;
// Nearest int, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2), saturating.
[[nodiscard]] int RoundToInt(double value) noexcept;

// min < val < max, or (including and val equals min or max).
[[nodiscard]] constexpr bool Between(int val, int min, int max, bool including = true) noexcept {
    return (min < val && val < max) || (including && (val == min || val == max));
}
[[nodiscard]] constexpr bool InRange(float v, float min, float max, bool including = true) noexcept {
    return including ? (min <= v && v <= max) : (min < v && v < max);
}
[[nodiscard]] float ZeroIfSmaller(float v, float eps) noexcept;

// -1, 0 or 1; for a flag 1 or -1 (never 0); for a float NaN gives -1.
[[nodiscard]] constexpr int Sign(int v) noexcept { return v > 0 ? 1 : (v < 0 ? -1 : 0); }
[[nodiscard]] constexpr int Sign(bool v) noexcept { return v ? 1 : -1; }
[[nodiscard]] constexpr int Sign(float v) noexcept { return v > 0 ? 1 : (v == 0 ? 0 : -1); }

// tgt when maxDelta >= |curr - tgt|, else one maxDelta step toward it.
[[nodiscard]] double MoveTowards(double curr, double tgt, double maxDelta) noexcept;
// min(max(val, min), max): max wins when min > max.
[[nodiscard]] double Clamp(double val, double min, double max) noexcept;
// t clamped to [0, 1], then t * to + (1 - t) * from.
[[nodiscard]] double Lerp(double from, double to, double t) noexcept;

// Neither NaN nor infinite (vector and quaternion overloads are with the vector helpers).
[[nodiscard]] bool IsSane(float v) noexcept;
[[nodiscard]] bool IsSane(double v) noexcept;

}  // namespace HalvernTools::Utils
