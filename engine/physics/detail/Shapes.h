#pragma once

// World-space geometry of the colliders. Every shape is a core grown by a radius: a sphere is a
// point core, a capsule a segment core, a box a box core with radius 0. Every test then needs only
// the closest points of two cores, which keeps the pairs of shape kinds few and the code small.
// Pure functions, no engine state.

#include <optional>

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine::detail {

struct WorldShape {
    enum class Kind { Rounded, Box };
    Kind kind = Kind::Rounded;
    Vector3 center;                              // the segment's middle, or the box's centre
    Vector3 axis = Vector3::up;                  // rounded: unit direction of the segment
    float halfLength = 0.0f;                     // rounded: 0 for a sphere
    float radius = 0.0f;                         // rounded only; at least 0
    Quaternion rotation = Quaternion::identity;  // box
    Vector3 halfExtents;                         // box; every component at least 0

    [[nodiscard]] Vector3 SegmentStart() const noexcept { return center - axis * halfLength; }
    [[nodiscard]] Vector3 SegmentEnd() const noexcept { return center + axis * halfLength; }
};

// How one shape overlaps another.
struct Contact {
    Vector3 normal;      // unit; the way out for the first shape (from the second towards it)
    float depth = 0.0f;  // how far the first shape must move along normal to stop overlapping; > 0
    Vector3 point;       // on the second shape's surface
};

// The shapes of the collider kinds from their local values, the world position of their centre and
// the object's world rotation and scale (signs ignored). A size below 0 or not a number counts as 0.
[[nodiscard]] WorldShape SphereShape(Vector3 worldCenter, Vector3 scale, float radius) noexcept;
[[nodiscard]] WorldShape BoxShape(Vector3 worldCenter, Quaternion rotation, Vector3 scale, Vector3 size) noexcept;
// direction is the capsule's local axis: 0 x, 1 y, 2 z; anything else counts as y. The radius
// scales with the larger of the other two axes' scales, the height with its own axis' scale.
[[nodiscard]] WorldShape CapsuleShape(Vector3 worldCenter, Quaternion rotation, Vector3 scale, float radius,
                                      float height, int direction) noexcept;

[[nodiscard]] Bounds ShapeBounds(const WorldShape& shape) noexcept;
// The point of the shape nearest to point; point itself when it is inside.
[[nodiscard]] Vector3 ClosestPoint(const WorldShape& shape, Vector3 point) noexcept;
// Touching counts as overlapping.
[[nodiscard]] bool OverlapsSphere(const WorldShape& shape, Vector3 center, float radius) noexcept;
// Nothing when the shapes do not overlap (touching is not overlapping).
[[nodiscard]] std::optional<Contact> Penetration(const WorldShape& a, const WorldShape& b) noexcept;

}  // namespace Engine::detail
