/*
 * Does the box arithmetic by turning the stored center and extents into corners, working on those,
 * and storing grown boxes back through SetMinMax.
 */
#include "engine/math/Bounds.h"

#include "engine/math/Mathf.h"

namespace Engine {

void Bounds::SetMinMax(Vector3 newMin, Vector3 newMax) noexcept {
    // Corners (0, 0, 0) and (4, 2, 2) give extents (2, 1, 1). A min above its max gives a negative
    // extent, and Contains then finds no point inside.
    extents = (newMax - newMin) * 0.5f;
    center = newMin + extents;
}

void Bounds::Encapsulate(Vector3 point) noexcept { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }

void Bounds::Encapsulate(const Bounds& other) noexcept {
    SetMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
}

// Half the amount goes to each side: 2 moves the faces out by 1.
void Bounds::Expand(float amount) noexcept { extents += Vector3(amount, amount, amount) * 0.5f; }

bool Bounds::Contains(Vector3 point) const noexcept {
    Vector3 lo = min();
    Vector3 hi = max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const noexcept {
    Vector3 lo = min(), hi = max(), otherLo = other.min(), otherHi = other.max();
    // The ranges must meet on all three axes; a gap on one separates the boxes.
    return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y && lo.z <= otherHi.z &&
           hi.z >= otherLo.z;
}

Vector3 Bounds::ClosestPoint(Vector3 point) const noexcept {
    Vector3 lo = min(), hi = max();
    // A point already inside comes back unchanged.
    return {Mathf::Clamp(point.x, lo.x, hi.x), Mathf::Clamp(point.y, lo.y, hi.y), Mathf::Clamp(point.z, lo.z, hi.z)};
}

bool operator==(const Bounds& a, const Bounds& b) noexcept { return a.center == b.center && a.extents == b.extents; }
bool operator!=(const Bounds& a, const Bounds& b) noexcept { return !(a == b); }

}  // namespace Engine
