/*
 * Converts between float and 8-bit colours and blends colours channel by channel, alpha included.
 */
#include "engine/math/Color.h"

#include "engine/math/Mathf.h"

namespace Engine {

namespace {

// Halves round to even: 0.5 scales to 127.5 and becomes 128. The integer clamp keeps the narrowing
// cast in range.
std::uint8_t ToByte(float channel) {
    // Clamp01 lets NaN through; RoundToInt turns it into 0.
    return static_cast<std::uint8_t>(Mathf::Clamp(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f), 0, 255));
}

}  // namespace

Color::Color(Color32 c) noexcept
    : r(static_cast<float>(c.r) / 255.0f),
      g(static_cast<float>(c.g) / 255.0f),
      b(static_cast<float>(c.b) / 255.0f),
      a(static_cast<float>(c.a) / 255.0f) {}

Color Color::Lerp(Color from, Color to, float t) noexcept { return LerpUnclamped(from, to, Mathf::Clamp01(t)); }

// A t outside [0, 1] extrapolates: from 0.2 to 0.6, t = 2 gives 1.0.
Color Color::LerpUnclamped(Color from, Color to, float t) noexcept {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

bool operator==(Color x, Color y) noexcept { return x.ToVector4() == y.ToVector4(); }
bool operator!=(Color x, Color y) noexcept { return !(x == y); }

Color32::Color32(Color c) noexcept : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

}  // namespace Engine
