#pragma once

// A half-line: an origin and a unit direction (camera picking, UI pointer ray casts).

#include "engine/math/Vector3.h"

namespace Engine {

struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward;

    constexpr Ray() noexcept = default;
    // The direction is normalised; a zero direction stays zero.
    Ray(Vector3 newOrigin, Vector3 newDirection) noexcept : origin(newOrigin), direction(newDirection.normalized()) {}

    [[nodiscard]] Vector3 GetPoint(float distance) const noexcept { return origin + direction * distance; }
};

}  // namespace Engine
