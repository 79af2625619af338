#pragma once

// An axis-aligned 3D box: center and extents (half the size). Renderer bounds, overlap tests, the
// bounding box of a hierarchy. Equality compares center and extents approximately, like Vector3.

#include "engine/math/Vector3.h"

namespace Engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() noexcept = default;
    // size is the full size; extents become size / 2.
    constexpr Bounds(Vector3 newCenter, Vector3 size) noexcept : center(newCenter), extents(size * 0.5f) {}

    [[nodiscard]] constexpr Vector3 size() const noexcept { return extents * 2.0f; }
    [[nodiscard]] constexpr Vector3 min() const noexcept { return center - extents; }
    [[nodiscard]] constexpr Vector3 max() const noexcept { return center + extents; }
    void SetSize(Vector3 value) noexcept { extents = value * 0.5f; }
    void SetMinMax(Vector3 newMin, Vector3 newMax) noexcept;

    // Grows the box just enough to hold the point or the other box.
    void Encapsulate(Vector3 point) noexcept;
    void Encapsulate(const Bounds& other) noexcept;
    void Expand(float amount) noexcept;   // adds amount to the size on every axis

    // Both inclusive of the faces.
    [[nodiscard]] bool Contains(Vector3 point) const noexcept;
    [[nodiscard]] bool Intersects(const Bounds& other) const noexcept;
    [[nodiscard]] Vector3 ClosestPoint(Vector3 point) const noexcept;
};

bool operator==(const Bounds& a, const Bounds& b) noexcept;
bool operator!=(const Bounds& a, const Bounds& b) noexcept;

}  // namespace Engine
