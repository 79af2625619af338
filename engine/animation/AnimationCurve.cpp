#include "engine/animation/AnimationCurve.h"

#include <cstddef>

namespace Engine {

namespace {

// The slope at key i: flat at both ends, else the straight line through its neighbours.
Vector3 Slope(const std::vector<AnimationKey>& keys, std::size_t i) noexcept {
    if (i == 0 || i + 1 >= keys.size()) return Vector3::zero;
    const AnimationKey& before = keys[i - 1];
    const AnimationKey& after = keys[i + 1];
    return (after.value - before.value) * (1.0f / (after.time - before.time));
}

}  // namespace

Vector3 AnimationCurve::Evaluate(float time) const noexcept {
    if (keys.empty()) return Vector3::zero;
    if (!(time > keys.front().time)) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Clips have a handful of keys: a walk from the front beats a search.
    std::size_t i = 0;
    while (keys[i + 1].time <= time) ++i;
    const AnimationKey& from = keys[i];
    const AnimationKey& to = keys[i + 1];
    const float span = to.time - from.time;
    const float s = (time - from.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Cubic Hermite segment between the two keys with their slopes.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return from.value * h00 + Slope(keys, i) * (h10 * span) + to.value * h01 + Slope(keys, i + 1) * (h11 * span);
}

}  // namespace Engine
