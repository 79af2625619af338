#pragma once

// An axis-aligned 2D rectangle: position (x, y) of its minimum corner plus width and height (UI and
// screen space, y up). A negative width or height is kept as it is; xMin/xMax then swap roles as in the
// formulas (xMax = x + width). Equality is exact.

#include "engine/math/Vector2.h"

namespace Engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() noexcept = default;
    constexpr Rect(float newX, float newY, float newWidth, float newHeight) noexcept
        : x(newX), y(newY), width(newWidth), height(newHeight) {}
    constexpr Rect(Vector2 position, Vector2 size) noexcept
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    [[nodiscard]] constexpr float xMin() const noexcept { return x; }
    [[nodiscard]] constexpr float yMin() const noexcept { return y; }
    [[nodiscard]] constexpr float xMax() const noexcept { return x + width; }
    [[nodiscard]] constexpr float yMax() const noexcept { return y + height; }
    [[nodiscard]] constexpr Vector2 position() const noexcept { return {x, y}; }
    [[nodiscard]] constexpr Vector2 size() const noexcept { return {width, height}; }
    [[nodiscard]] constexpr Vector2 min() const noexcept { return {xMin(), yMin()}; }
    [[nodiscard]] constexpr Vector2 max() const noexcept { return {xMax(), yMax()}; }
    [[nodiscard]] constexpr Vector2 center() const noexcept { return {x + width / 2.0f, y + height / 2.0f}; }

    // Setting a min edge keeps the max edge where it is (the size changes); setting a max edge keeps the min.
    void SetXMin(float value) noexcept;
    void SetYMin(float value) noexcept;
    void SetXMax(float value) noexcept;
    void SetYMax(float value) noexcept;
    void SetCenter(Vector2 value) noexcept;   // keeps the size

    // Inside when xMin <= p.x < xMax and yMin <= p.y < yMax (max edges excluded). With allowInverse, a
    // rectangle of negative width or height is tested as its normalised form.
    [[nodiscard]] bool Contains(Vector2 point) const noexcept;
    [[nodiscard]] bool Contains(Vector2 point, bool allowInverse) const noexcept;
    // True when the two share interior area (touching edges do not overlap).
    [[nodiscard]] bool Overlaps(const Rect& other) const noexcept;
    [[nodiscard]] bool Overlaps(const Rect& other, bool allowInverse) const noexcept;

    [[nodiscard]] static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) noexcept;

    friend constexpr bool operator==(const Rect& a, const Rect& b) noexcept = default;
};

}  // namespace Engine
