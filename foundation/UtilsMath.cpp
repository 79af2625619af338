/*
 * Small numeric helpers without state, where the float and double versions share one formula.
 * Rounding to int is handed to Engine::Mathf, and Lerp relies on Clamp to keep t in range.
 */
#include "foundation/UtilsMath.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace HalvernTools::Utils {

namespace {

// Repeated multiplication in F's own precision, so the cost grows with power: 2 to the 3rd runs 1,
// 2, 4, 8.
template <class F>
F PowerIntOf(F v, int power) noexcept {
    F result = 1;
    for (int i = 0; i < power; ++i) result *= v;
    return result;
}

}  // namespace

float Sigmoid(float x) noexcept { return 1.0f / (std::exp(-x) + 1.0f); }

float SigmoidInverse(float s) noexcept { return -std::log(1.0f / s - 1.0f); }

int Pow(int basE, int power) noexcept {
    return Engine::Mathf::RoundToInt(Engine::Mathf::Pow(static_cast<float>(basE), static_cast<float>(power)));
}

float PowerInt(float v, int power) noexcept { return PowerIntOf(v, power); }
double PowerInt(double v, int power) noexcept { return PowerIntOf(v, power); }

// The floor goes down for negatives too, so -0.25 gives -0.25 - (-1) = 0.75.
float Frac(float v) noexcept { return v - std::floor(v); }
double Frac(double v) noexcept { return v - std::floor(v); }

int RoundToInt(double value) noexcept { return Engine::Mathf::RoundToInt(value); }

float ZeroIfSmaller(float v, float eps) noexcept { return std::fabs(v) < eps ? 0.0f : v; }

double MoveTowards(double curr, double tgt, double maxDelta) noexcept {
    if (maxDelta >= std::fabs(curr - tgt)) return tgt;
    if (curr < tgt) return curr + maxDelta;
    if (curr > tgt) return curr - maxDelta;
    // Reached when curr equals tgt with a negative maxDelta, or when NaN in curr or tgt defeats
    // the comparisons.
    return curr;
}

double Clamp(double val, double min, double max) noexcept { return std::min(std::max(val, min), max); }

double Lerp(double from, double to, double t) noexcept {
    const double clamped = Clamp(t, 0.0, 1.0);
    return clamped * to + (1 - clamped) * from;
}

bool IsSane(float v) noexcept { return std::isfinite(v); }
bool IsSane(double v) noexcept { return std::isfinite(v); }

}  // namespace HalvernTools::Utils
