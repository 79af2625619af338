#pragma once

// How a character controller's move gives way to the surfaces it touches, all of them at once:
// a surface is a plane through the contact with its normal pointing out of the surface, towards
// the controller. Taking surfaces one after the other makes the result hang on their order: in a
// corner of two walls, the way out of one wall leads along or into the other. Pure functions.

#include <span>

#include "engine/math/Vector3.h"

namespace Engine::detail {

// What a surface asks of a displacement d: d . normal >= depth.
struct Surface {
    Vector3 normal;      // unit
    float depth = 0.0f;  // how far out of it the displacement must take the controller; 0 for a slide
};

// The free motion nearest to motion: the part of it that goes into none of the surfaces (their
// depths are not looked at). It is motion itself, motion slid along one surface, motion along the
// crease of two, or no motion; so a corner of two walls stops only what goes into both walls,
// and keeps what goes along one of them and away from the other.
[[nodiscard]] Vector3 SlideAlong(Vector3 motion, std::span<const Surface> surfaces) noexcept;

// The shortest displacement that takes the controller out of every surface by its depth: along
// one normal, or within the plane or the space of two or three of them. Surfaces it cannot all
// leave at once (walls closing in from either side) leave it only the deepest one's way out.
[[nodiscard]] Vector3 PushOut(std::span<const Surface> surfaces) noexcept;

}  // namespace Engine::detail
