#pragma once

// A whole-number 2D vector (grid cells, pixel sizes). Exact comparison; + - * wrap around on overflow
// (two's complement) rather than being undefined. Conversions from float vectors go through the
// saturating Mathf helpers, so they are never undefined either.

#include <cstdint>

#include "engine/math/Vector2.h"

namespace Engine {

namespace detail {
constexpr int WrapAdd(int a, int b) noexcept {
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr int WrapSub(int a, int b) noexcept {
    return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
constexpr int WrapMul(int a, int b) noexcept {
    return static_cast<int>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
}  // namespace detail

struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() noexcept = default;
    constexpr Vector2Int(int newX, int newY) noexcept : x(newX), y(newY) {}
    [[nodiscard]] constexpr operator Vector2() const noexcept {  // NOLINT: implicit like the engine's
        return {static_cast<float>(x), static_cast<float>(y)};
    }

    [[nodiscard]] static Vector2Int FloorToInt(Vector2 v) noexcept;
    [[nodiscard]] static Vector2Int CeilToInt(Vector2 v) noexcept;
    [[nodiscard]] static Vector2Int RoundToInt(Vector2 v) noexcept;   // halves to even

    friend constexpr bool operator==(Vector2Int a, Vector2Int b) noexcept = default;
};

constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) noexcept {
    return {detail::WrapAdd(a.x, b.x), detail::WrapAdd(a.y, b.y)};
}
constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) noexcept {
    return {detail::WrapSub(a.x, b.x), detail::WrapSub(a.y, b.y)};
}
constexpr Vector2Int operator*(Vector2Int a, int d) noexcept {
    return {detail::WrapMul(a.x, d), detail::WrapMul(a.y, d)};
}

}  // namespace Engine
