#pragma once

// A rotation as a unit quaternion (x, y, z, w) in the engine's left-handed, y-up space. A positive angle
// about an axis turns clockwise when looking along the axis: Euler(0, 90, 0) turns forward into right.
// Euler angles are in degrees and apply about z first, then x, then y (world axes), so
// Euler(x, y, z) == AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
// == is approximate, as the engine does: true when the two rotations are (nearly) the same, q and -q included.

#include "engine/math/Vector3.h"

namespace Engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() noexcept = default;
    constexpr Quaternion(float newX, float newY, float newZ, float newW) noexcept
        : x(newX), y(newY), z(newZ), w(newW) {}

    static const Quaternion identity;

    // Degrees in [0, 360) per axis; Euler(eulerAngles()) gives the same rotation back.
    [[nodiscard]] Vector3 eulerAngles() const noexcept;
    [[nodiscard]] Quaternion normalized() const noexcept;   // identity for a (near) zero quaternion
    void Normalize() noexcept;
    // Angle in degrees and the unit axis of this rotation (axis right for the identity).
    struct AngleAxisValue {
        float angle = 0.0f;
        Vector3 axis;
    };
    [[nodiscard]] AngleAxisValue ToAngleAxis() const noexcept;

    [[nodiscard]] static Quaternion Euler(float x, float y, float z) noexcept;
    [[nodiscard]] static Quaternion Euler(Vector3 degrees) noexcept { return Euler(degrees.x, degrees.y, degrees.z); }
    [[nodiscard]] static Quaternion AngleAxis(float degrees, Vector3 axis) noexcept;   // identity for a zero axis
    // The rotation that turns forward into the given direction with y as close to upwards as it can be.
    // Identity for a zero forward; when forward and upwards are parallel, the turn is the shortest one
    // from the z axis.
    [[nodiscard]] static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up) noexcept;
    [[nodiscard]] static Quaternion FromToRotation(Vector3 fromDirection, Vector3 toDirection) noexcept;
    // The true inverse (conjugate / squared norm); identity for a zero quaternion.
    [[nodiscard]] static Quaternion Inverse(Quaternion rotation) noexcept;
    [[nodiscard]] static Quaternion Slerp(Quaternion a, Quaternion b, float t) noexcept;   // t clamped to [0, 1]
    [[nodiscard]] static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) noexcept;
    // Normalised linear interpolation along the shorter way; t clamped to [0, 1].
    [[nodiscard]] static Quaternion Lerp(Quaternion a, Quaternion b, float t) noexcept;
    [[nodiscard]] static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t) noexcept;
    [[nodiscard]] static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) noexcept;
    [[nodiscard]] static float Angle(Quaternion a, Quaternion b) noexcept;   // degrees in [0, 180]
    [[nodiscard]] static float Dot(Quaternion a, Quaternion b) noexcept;
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

// lhs * rhs applies rhs first, then lhs.
Quaternion operator*(Quaternion lhs, Quaternion rhs) noexcept;
// Rotates the vector.
Vector3 operator*(Quaternion rotation, Vector3 point) noexcept;
bool operator==(Quaternion a, Quaternion b) noexcept;   // approximate, see above
bool operator!=(Quaternion a, Quaternion b) noexcept;

}  // namespace Engine
