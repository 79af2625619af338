/*
 * Implements the scalar math that the engine's other types build on. The functions keep no state;
 * SmoothDamp alone carries something between calls, through the caller's velocity. Angle functions
 * reduce a difference with Repeat and then pick the shorter way round, and the rounding functions
 * first make a whole float and then convert it with saturation.
 */
#include "engine/math/Mathf.h"

#include <climits>
#include <cmath>
#include <cstdint>

namespace Engine {

namespace {

// Rounds halves to the even neighbour without depending on the floating-point environment.
template <class T>
T RoundHalfEven(T value) {
    T floor = std::floor(value);
    T fraction = value - floor;   // exact: both share the binade or the value is already whole
    if (fraction > static_cast<T>(0.5)) return floor + static_cast<T>(1);
    // An odd floor moves up to its even neighbour: 3.5 gives 4, while 2.5 stays at 2. For -2.5 the
    // floor is -3 and fmod gives -1, hence the test against zero rather than one.
    if (fraction == static_cast<T>(0.5) && std::fmod(floor, static_cast<T>(2)) != static_cast<T>(0)) {
        return floor + static_cast<T>(1);
    }
    return floor;   // NaN and infinities come out as they went in
}

}  // namespace

int Mathf::SaturatingFloatToInt(float value) noexcept {
    if (std::isnan(value)) return 0;
    // 2^31 is exactly representable; every float below it and at or above -2^31 converts without overflow.
    if (value >= 2147483648.0f) return INT_MAX;
    // Strictly below, because -2^31 itself is INT_MIN and converts exactly.
    if (value < -2147483648.0f) return INT_MIN;
    return static_cast<int>(value);
}

int Mathf::SaturatingFloatToInt(double value) noexcept {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0) return INT_MAX;
    if (value <= -2147483649.0) return INT_MIN;   // anything above truncates to at least INT_MIN
    return static_cast<int>(value);
}

// NaN fails both comparisons and is returned as it is.
float Mathf::Clamp(float value, float min, float max) noexcept {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int Mathf::Clamp(int value, int min, int max) noexcept {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Mathf::Clamp01(float value) noexcept { return Clamp(value, 0.0f, 1.0f); }

float Mathf::Lerp(float a, float b, float t) noexcept { return a + (b - a) * Clamp01(t); }

float Mathf::LerpUnclamped(float a, float b, float t) noexcept { return a + (b - a) * t; }

float Mathf::LerpAngle(float a, float b, float t) noexcept {
    float delta = Repeat(b - a, 360.0f);
    // From 350 to 10 the repeated difference is 20, so the blend runs from 350 up to 370. The
    // result is not wrapped back into one turn.
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * Clamp01(t);
}

float Mathf::InverseLerp(float a, float b, float value) noexcept {
    // Avoids dividing by zero. A reversed range works too: from 10 to 0, the value 2.5 gives 0.75.
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

bool Mathf::Approximately(float a, float b) noexcept {
    // The tolerance is relative, about 0.001 near 1000. The tiny floor keeps it above zero when
    // both values are zero, where the strict comparison would otherwise fail.
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) noexcept {
    // Returning the target itself ends the motion exactly there. A negative maxDelta never passes
    // this test and moves away from the target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) noexcept {
    float delta = DeltaAngle(current, target);
    // Within reach the target is returned as given: 350 toward 10 with a step of 30 gives 10, not
    // 370. A step of 5 gives 355.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t) noexcept {
    t = Clamp01(t);
    // The curve 3t^2 - 2t^3 is flat at both ends; t = 0.25 gives 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) noexcept {
    // No time passed: nothing moves (and the velocity update below would divide by zero).
    if (!(deltaTime > 0.0f)) return current;
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance limits the speed. The working target then moves to match, so the
    // overshoot test below needs the saved originalTarget.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

// Floor, unlike truncation, brings negatives into range: -30 with length 360 gives 330. The clamp
// catches rounding at the ends.
float Mathf::Repeat(float t, float length) noexcept { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float Mathf::PingPong(float t, float length) noexcept {
    t = Repeat(t, length * 2.0f);
    // With length 3, t = 4 has passed the top and comes back to 2.
    return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float current, float target) noexcept {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the difference 340 becomes -20; exactly 180 stays positive.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::Sign(float f) noexcept { return f >= 0.0f ? 1.0f : -1.0f; }
float Mathf::Abs(float f) noexcept { return std::fabs(f); }
int Mathf::Abs(int value) noexcept {
    auto magnitude = static_cast<std::uint32_t>(value);
    // Negated as unsigned, where wrapping is defined; negating INT_MIN as an int would overflow.
    if (value < 0) magnitude = 0u - magnitude;
    return static_cast<int>(magnitude);
}
// With a NaN on either side the comparison fails and b is returned, so the argument order matters.
float Mathf::Min(float a, float b) noexcept { return a < b ? a : b; }
float Mathf::Max(float a, float b) noexcept { return a > b ? a : b; }
int Mathf::Min(int a, int b) noexcept { return a < b ? a : b; }
int Mathf::Max(int a, int b) noexcept { return a > b ? a : b; }
float Mathf::Sqrt(float f) noexcept { return std::sqrt(f); }
float Mathf::Pow(float f, float p) noexcept { return std::pow(f, p); }
float Mathf::Sin(float radians) noexcept { return std::sin(radians); }
float Mathf::Cos(float radians) noexcept { return std::cos(radians); }
float Mathf::Atan2(float y, float x) noexcept { return std::atan2(y, x); }

float Mathf::Floor(float f) noexcept { return std::floor(f); }
float Mathf::Ceil(float f) noexcept { return std::ceil(f); }
float Mathf::Round(float f) noexcept { return RoundHalfEven(f); }
// The floor comes before the conversion, which truncates toward zero: -1.5 must give -2, not -1.
int Mathf::FloorToInt(float f) noexcept { return SaturatingFloatToInt(std::floor(f)); }
int Mathf::CeilToInt(float f) noexcept { return SaturatingFloatToInt(std::ceil(f)); }
int Mathf::RoundToInt(float f) noexcept { return SaturatingFloatToInt(RoundHalfEven(f)); }
int Mathf::RoundToInt(double f) noexcept { return SaturatingFloatToInt(RoundHalfEven(f)); }

}  // namespace Engine
