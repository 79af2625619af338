#pragma once

// Plain records of two or three floats, for scene data that stores vectors field by field.
// They convert to and from the engine's vectors both ways, implicitly.

#include <string>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace HalvernTools {

struct SerializableVector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr SerializableVector2() noexcept = default;
    constexpr SerializableVector2(float rX, float rY) noexcept : x(rX), y(rY) {}
    constexpr SerializableVector2(Engine::Vector2 v) noexcept : x(v.x), y(v.y) {}  // NOLINT: implicit by design
    constexpr operator Engine::Vector2() const noexcept { return ToVec(); }       // NOLINT: implicit by design

    [[nodiscard]] constexpr Engine::Vector2 ToVec() const noexcept { return {x, y}; }
    // "[1.5, -2]": each float in its shortest default text.
    [[nodiscard]] std::string ToString() const;
};

struct SerializableVector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr SerializableVector3() noexcept = default;
    constexpr SerializableVector3(float rX, float rY, float rZ) noexcept : x(rX), y(rY), z(rZ) {}
    constexpr SerializableVector3(Engine::Vector3 v) noexcept : x(v.x), y(v.y), z(v.z) {}  // NOLINT: implicit by design
    constexpr operator Engine::Vector3() const noexcept { return ToVec(); }  // NOLINT: implicit by design

    [[nodiscard]] constexpr Engine::Vector3 ToVec() const noexcept { return {x, y, z}; }
    // "[1.5, -2, 0]".
    [[nodiscard]] std::string ToString() const;
};

}  // namespace HalvernTools
