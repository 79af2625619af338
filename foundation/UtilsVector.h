#pragma once

// Vector, quaternion and colour helpers of Utils. All return new values; v is a 3D vector unless
// the parameter says Vector2.

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace HalvernTools::Utils {

// --- Components
[[nodiscard]] constexpr Engine::Vector2 XZ(Engine::Vector3 v) noexcept { return {v.x, v.z}; }
[[nodiscard]] constexpr Engine::Vector2 XY(Engine::Vector3 v) noexcept { return {v.x, v.y}; }
[[nodiscard]] constexpr Engine::Vector2 YZ(Engine::Vector3 v) noexcept { return {v.y, v.z}; }
// (x, 0, y).
[[nodiscard]] constexpr Engine::Vector3 ToXZ(Engine::Vector2 v) noexcept { return {v.x, 0.0f, v.y}; }
// (x, y, z).
[[nodiscard]] constexpr Engine::Vector3 ZTo(Engine::Vector2 v, float z) noexcept { return {v.x, v.y, z}; }

[[nodiscard]] constexpr Engine::Vector3 XTo(Engine::Vector3 v, float x) noexcept { return {x, v.y, v.z}; }
[[nodiscard]] constexpr Engine::Vector3 YTo(Engine::Vector3 v, float y) noexcept { return {v.x, y, v.z}; }
[[nodiscard]] constexpr Engine::Vector3 ZTo(Engine::Vector3 v, float z) noexcept { return {v.x, v.y, z}; }
[[nodiscard]] constexpr Engine::Vector2 XTo(Engine::Vector2 v, float x) noexcept { return {x, v.y}; }
[[nodiscard]] constexpr Engine::Vector2 YTo(Engine::Vector2 v, float y) noexcept { return {v.x, y}; }
[[nodiscard]] constexpr Engine::Vector3 XTo0(Engine::Vector3 v) noexcept { return {0.0f, v.y, v.z}; }
[[nodiscard]] constexpr Engine::Vector3 YTo0(Engine::Vector3 v) noexcept { return {v.x, 0.0f, v.z}; }
[[nodiscard]] constexpr Engine::Vector3 ZTo0(Engine::Vector3 v) noexcept { return {v.x, v.y, 0.0f}; }

// --- Rotations
// (-y, x).
[[nodiscard]] constexpr Engine::Vector2 Rotate90(Engine::Vector2 v) noexcept { return {-v.y, v.x}; }
// Counter-clockwise for positive degrees.
[[nodiscard]] Engine::Vector2 Rotate(Engine::Vector2 v, float degrees) noexcept;
[[nodiscard]] Engine::Vector3 Rotate(Engine::Vector3 v, Engine::Quaternion rotation) noexcept;
// dir x up or dir x forward, whichever is longer (up on a tie of lengths); not normalised, zero
// only for a zero dir.
[[nodiscard]] Engine::Vector3 GetPerpendicular(Engine::Vector3 dir) noexcept;

// --- Per component
// Each component whose absolute value is below eps becomes 0.
[[nodiscard]] Engine::Vector2 RemoveSmallComponents(Engine::Vector2 v, float eps) noexcept;
[[nodiscard]] Engine::Vector3 RemoveSmallComponents(Engine::Vector3 v, float eps) noexcept;
// Each component clamped with the engine's float clamp (lower bound tested first).
[[nodiscard]] Engine::Vector2 Clamp(Engine::Vector2 v, Engine::Vector2 min, Engine::Vector2 max) noexcept;
[[nodiscard]] Engine::Vector3 Clamp(Engine::Vector3 v, Engine::Vector3 min, Engine::Vector3 max) noexcept;
[[nodiscard]] constexpr Engine::Color AlphaTo(Engine::Color colour, float a) noexcept {
    return {colour.r, colour.g, colour.b, a};
}

// Every component neither NaN nor infinite.
[[nodiscard]] bool IsSane(Engine::Vector2 v) noexcept;
[[nodiscard]] bool IsSane(Engine::Vector3 v) noexcept;
[[nodiscard]] bool IsSane(Engine::Quaternion q) noexcept;

}  // namespace HalvernTools::Utils
