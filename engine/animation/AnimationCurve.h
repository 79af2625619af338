#pragma once

// Keys of one property of one child transform over a clip's time: the local position, the local
// rotation (as Euler angles in degrees, so a swing past 180 degrees keeps its direction) or the
// local scale. Between two keys the value follows a smooth curve whose slope at a key comes from
// its two neighbours; the first and the last key are flat, so a looping clip whose ends hold the
// same value joins without a jolt. Before the first key and after the last the value holds.

#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace Engine {

enum class AnimatedProperty { LocalPosition, LocalEulerAngles, LocalScale };

struct AnimationKey {
    float time = 0.0f;   // seconds from the clip's start
    Vector3 value;
};

struct AnimationCurve {
    // The animated transform: names of children from the animator's object down, separated by
    // "/" ("Hips/LeftLeg").
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::vector<AnimationKey> keys;   // times strictly rising

    // The value at time seconds; zero without keys.
    [[nodiscard]] Vector3 Evaluate(float time) const noexcept;
};

}  // namespace Engine
