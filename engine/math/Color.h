#pragma once

// An RGBA colour of floats, normally in [0, 1] (values outside are kept; Lerp clamps only t).
// == compares approximately, like the engine's vectors. Color32 is the 8-bit-per-channel form.

#include <cstdint>

#include "engine/math/Vector4.h"

namespace Engine {

struct Color32;

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() noexcept = default;
    constexpr Color(float newR, float newG, float newB, float newA = 1.0f) noexcept
        : r(newR), g(newG), b(newB), a(newA) {}
    Color(Color32 c) noexcept;   // NOLINT: implicit like the engine's; channel / 255

    static const Color red;       // (1, 0, 0, 1)
    static const Color green;     // (0, 1, 0, 1)
    static const Color blue;      // (0, 0, 1, 1)
    static const Color white;     // (1, 1, 1, 1)
    static const Color black;     // (0, 0, 0, 1)
    static const Color yellow;    // (1, 0.92156863, 0.015686275, 1), the engine's warm yellow
    static const Color cyan;      // (0, 1, 1, 1)
    static const Color magenta;   // (1, 0, 1, 1)
    static const Color gray;      // (0.5, 0.5, 0.5, 1)
    static const Color grey;
    static const Color clear;     // (0, 0, 0, 0)

    [[nodiscard]] Color WithAlpha(float newA) const noexcept { return {r, g, b, newA}; }
    [[nodiscard]] constexpr Vector4 ToVector4() const noexcept { return {r, g, b, a}; }

    [[nodiscard]] static Color Lerp(Color from, Color to, float t) noexcept;   // t clamped to [0, 1]
    [[nodiscard]] static Color LerpUnclamped(Color from, Color to, float t) noexcept;
};

inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::yellow{1.0f, 0.921568632f, 0.0156862754f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

constexpr Color operator+(Color x, Color y) noexcept { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
constexpr Color operator-(Color x, Color y) noexcept { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
constexpr Color operator*(Color x, Color y) noexcept { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
constexpr Color operator*(Color x, float d) noexcept { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
constexpr Color operator*(float d, Color x) noexcept { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
constexpr Color operator/(Color x, float d) noexcept { return {x.r / d, x.g / d, x.b / d, x.a / d}; }
bool operator==(Color x, Color y) noexcept;   // approximate, see above
bool operator!=(Color x, Color y) noexcept;

// 8 bits per channel. From a Color each channel is clamped to [0, 1], scaled by 255 and rounded (NaN gives 0).
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() noexcept = default;
    constexpr Color32(std::uint8_t newR, std::uint8_t newG, std::uint8_t newB, std::uint8_t newA) noexcept
        : r(newR), g(newG), b(newB), a(newA) {}
    Color32(Color c) noexcept;   // NOLINT: implicit like the engine's

    friend constexpr bool operator==(Color32 x, Color32 y) noexcept = default;
};

}  // namespace Engine
