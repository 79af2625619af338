#pragma once

// A whole-number 3D vector (grid cells). Exact comparison; + - * wrap around on overflow (two's
// complement). Conversions from float vectors saturate (see Mathf::SaturatingFloatToInt).

#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"

namespace Engine {

struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;

    constexpr Vector3Int() noexcept = default;
    constexpr Vector3Int(int newX, int newY, int newZ) noexcept : x(newX), y(newY), z(newZ) {}
    [[nodiscard]] constexpr operator Vector3() const noexcept {  // NOLINT: implicit like the engine's
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }

    [[nodiscard]] static Vector3Int FloorToInt(Vector3 v) noexcept;
    [[nodiscard]] static Vector3Int CeilToInt(Vector3 v) noexcept;
    [[nodiscard]] static Vector3Int RoundToInt(Vector3 v) noexcept;   // halves to even

    friend constexpr bool operator==(Vector3Int a, Vector3Int b) noexcept = default;
};

constexpr Vector3Int operator+(Vector3Int a, Vector3Int b) noexcept {
    return {detail::WrapAdd(a.x, b.x), detail::WrapAdd(a.y, b.y), detail::WrapAdd(a.z, b.z)};
}
constexpr Vector3Int operator-(Vector3Int a, Vector3Int b) noexcept {
    return {detail::WrapSub(a.x, b.x), detail::WrapSub(a.y, b.y), detail::WrapSub(a.z, b.z)};
}
constexpr Vector3Int operator*(Vector3Int a, int d) noexcept {
    return {detail::WrapMul(a.x, d), detail::WrapMul(a.y, d), detail::WrapMul(a.z, d)};
}

}  // namespace Engine
