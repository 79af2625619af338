/*
 * Edge setters, hit tests and overlap tests for a rectangle stored as corner plus size, where the
 * allowInverse overloads first pass a copy through Normalised and then use the plain tests.
 */
#include "engine/math/Rect.h"

namespace Engine {

namespace {

// The same rectangle with non-negative width and height.
Rect Normalised(const Rect& r) {
    // Each corner moves by the negative size before the sign flips: x = 10, width = -4 becomes x =
    // 6, width = 4.
    Rect result = r;
    if (result.width < 0.0f) {
        result.x += result.width;
        result.width = -result.width;
    }
    if (result.height < 0.0f) {
        result.y += result.height;
        result.height = -result.height;
    }
    return result;
}

}  // namespace

void Rect::SetXMin(float value) noexcept {
    // xMax is derived from x, so it must be read before x changes. A value beyond the old max edge
    // leaves a negative width.
    float oldXMax = xMax();
    x = value;
    width = oldXMax - x;
}

void Rect::SetYMin(float value) noexcept {
    float oldYMax = yMax();
    y = value;
    height = oldYMax - y;
}

void Rect::SetXMax(float value) noexcept { width = value - x; }
void Rect::SetYMax(float value) noexcept { height = value - y; }

void Rect::SetCenter(Vector2 value) noexcept {
    x = value.x - width / 2.0f;
    y = value.y - height / 2.0f;
}

bool Rect::Contains(Vector2 point) const noexcept {
    // With a negative width or height no point can pass both edge tests.
    return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
}

bool Rect::Contains(Vector2 point, bool allowInverse) const noexcept {
    return allowInverse ? Normalised(*this).Contains(point) : Contains(point);
}

bool Rect::Overlaps(const Rect& other) const noexcept {
    return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
}

bool Rect::Overlaps(const Rect& other, bool allowInverse) const noexcept {
    return allowInverse ? Normalised(*this).Overlaps(Normalised(other)) : Overlaps(other);
}

Rect Rect::MinMaxRect(float xmin, float ymin, float xmax, float ymax) noexcept {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
}

}  // namespace Engine
