/*
 * Builds, converts, combines and blends rotations. Angles and directions enter through AngleAxis,
 * FromToRotation and LookRotation, the last normally ending in FromBasis; eulerAngles and
 * ToAngleAxis lead back to degrees. Slerp, Lerp and RotateTowards limit t and leave the blending
 * to SlerpUnclamped and LerpUnclamped. No state is kept between calls, and a zero-length
 * quaternion or direction falls back to identity where it would otherwise be divided by. The two
 * products do not normalise, so the vector one needs a unit quaternion.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"

namespace Engine {

namespace {

// Between unit quaternions this dot product means a turn of about 0.16 degrees, as 2 *
// acos(0.999999) is 0.0028 radians. Between unit directions, in FromToRotation, it means about
// 0.08 degrees.
constexpr float sameRotationDot = 1.0f - 1e-6f;

// The unit quaternion of an orthonormal basis (the rotated x, y and z axes), by Shepperd's method:
// pick the largest of w, x, y, z to divide by, so the result stays accurate for every rotation.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    double m00 = right.x, m10 = right.y, m20 = right.z;
    double m01 = up.x, m11 = up.y, m21 = up.z;
    double m02 = forward.x, m12 = forward.y, m22 = forward.z;
    double trace = m00 + m11 + m22;
    double qx, qy, qz, qw;
    // The trace is 4 * w * w - 1, so in this branch s is 4w and above 2. Otherwise the largest
    // diagonal element marks the largest of x, y and z, and s is at least 2. A half turn about y
    // has the diagonal (-1, 1, -1), takes the third branch with s = 4 and gives y = 1, w = 0.
    if (trace > 0.0) {
        double s = std::sqrt(trace + 1.0) * 2.0;
        qw = 0.25 * s;
        qx = (m21 - m12) / s;
        qy = (m02 - m20) / s;
        qz = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        qw = (m21 - m12) / s;
        qx = 0.25 * s;
        qy = (m01 + m10) / s;
        qz = (m02 + m20) / s;
    } else if (m11 > m22) {
        double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        qw = (m02 - m20) / s;
        qx = (m01 + m10) / s;
        qy = 0.25 * s;
        qz = (m12 + m21) / s;
    } else {
        double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        qw = (m10 - m01) / s;
        qx = (m02 + m20) / s;
        qy = (m12 + m21) / s;
        qz = 0.25 * s;
    }
    return Quaternion(static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz), static_cast<float>(qw))
        .normalized();
}

// Degrees folded into [0, 360).
float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    auto result = static_cast<float>(wrapped);
    // The cast can round up: -1e-9 wraps to 359.999999999, which is 360 as a float and outside the
    // range, so it becomes 0.
    return result >= 360.0f ? 0.0f : result;
}

}  // namespace

// x comes from asin, so a pitch beyond 90 degrees returns as the same rotation in other numbers:
// Euler(120, 0, 0) reads back as (60, 180, 180).
Vector3 Quaternion::eulerAngles() const noexcept {
    // The rotation matrix of Y * X * Z has m12 = -sin(x), m02 / m22 = tan(y), m10 / m11 = tan(z).
    Matrix4x4 m = Matrix4x4::Rotate(normalized());
    // Near x = 90 or -90 the cosine of x is almost 0, and so are the four elements that give y and
    // z, hence the two special cases below.
    double sinX = -static_cast<double>(m.m12);
    constexpr double rad2Deg = 180.0 / 3.14159265358979323846;
    if (sinX > 0.999999) {
        // Looking straight down: y and z turn about the same axis; put all of it into y.
        return {90.0f, WrapDegrees(std::atan2(static_cast<double>(m.m01), static_cast<double>(m.m00)) * rad2Deg), 0.0f};
    }
    // Looking straight up, y and z add: Euler(-90, 30, 10) gives (270, 40, 0). Looking down they
    // subtract: Euler(90, 30, 10) gives (90, 20, 0).
    if (sinX < -0.999999) {
        return {270.0f, WrapDegrees(std::atan2(-static_cast<double>(m.m01), static_cast<double>(m.m00)) * rad2Deg),
                0.0f};
    }
    double aboutX = std::asin(sinX);
    double aboutY = std::atan2(static_cast<double>(m.m02), static_cast<double>(m.m22));
    double aboutZ = std::atan2(static_cast<double>(m.m10), static_cast<double>(m.m11));
    return {WrapDegrees(aboutX * rad2Deg), WrapDegrees(aboutY * rad2Deg), WrapDegrees(aboutZ * rad2Deg)};
}

Quaternion Quaternion::normalized() const noexcept {
    float norm = std::sqrt(Dot(*this, *this));
    // The second test also catches NaN components and squares that overflow to infinity.
    if (norm < Mathf::Epsilon || !std::isfinite(norm)) return identity;
    return {x / norm, y / norm, z / norm, w / norm};
}

void Quaternion::Normalize() noexcept { *this = normalized(); }

Quaternion::AngleAxisValue Quaternion::ToAngleAxis() const noexcept {
    Quaternion q = normalized();
    // Rounding can leave w just outside [-1, 1], where acos gives NaN. A negative w is kept, so
    // the angle can pass 180: w = -0.7071 gives 270.
    float halfAngle = std::acos(Mathf::Clamp(q.w, -1.0f, 1.0f));
    float sinHalf = std::sin(halfAngle);
    AngleAxisValue result;
    result.angle = halfAngle * 2.0f * Mathf::Rad2Deg;
    result.axis = sinHalf > 1e-6f ? Vector3(q.x / sinHalf, q.y / sinHalf, q.z / sinHalf) : Vector3::right;
    return result;
}

Quaternion Quaternion::Euler(float x, float y, float z) noexcept {
    return AngleAxis(y, Vector3::up) * AngleAxis(x, Vector3::right) * AngleAxis(z, Vector3::forward);
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) noexcept {
    Vector3 unit = axis.normalized();
    if (unit.sqrMagnitude() == 0.0f) return identity;
    // The half angle is stored because a quaternion acts twice, as q v q*: 90 degrees about up is
    // (0, 0.7071, 0, 0.7071).
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) noexcept {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity;
    Vector3 r = Vector3::Cross(upwards, f);
    // The cross product vanishes when upwards is zero or parallel to f, and then names no right
    // axis.
    if (r.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward, f);
    r.Normalize();
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 fromDirection, Vector3 toDirection) noexcept {
    Vector3 from = fromDirection.normalized();
    Vector3 to = toDirection.normalized();
    if (from.sqrMagnitude() == 0.0f || to.sqrMagnitude() == 0.0f) return identity;
    float d = Vector3::Dot(from, to);
    if (d >= sameRotationDot) return identity;
    if (d <= -sameRotationDot) {
        // Opposite directions: half a turn about any axis perpendicular to from.
        Vector3 axis = Vector3::Cross(Vector3::right, from);
        // The first cross product vanishes when from lies along x; up is then certain to be
        // perpendicular to it.
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up, from);
        return AngleAxis(180.0f, axis);
    }
    // The cross product has length sin(a) and 1 + d is 1 + cos(a), which stand in the ratio
    // sin(a/2) to cos(a/2), so normalising gives the half-angle form without trigonometry. Forward
    // to right gives (0, 1, 0, 1), then (0, 0.7071, 0, 0.7071).
    Vector3 axis = Vector3::Cross(from, to);
    return Quaternion(axis.x, axis.y, axis.z, 1.0f + d).normalized();
}

Quaternion Quaternion::Inverse(Quaternion rotation) noexcept {
    float sqrNorm = Dot(rotation, rotation);
    if (sqrNorm < Mathf::Epsilon || !std::isfinite(sqrNorm)) return identity;
    return {-rotation.x / sqrNorm, -rotation.y / sqrNorm, -rotation.z / sqrNorm, rotation.w / sqrNorm};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) noexcept {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) noexcept {
    a.Normalize();
    b.Normalize();
    float cosine = Dot(a, b);
    if (cosine < 0.0f) {   // the shorter way round
        b = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    // Below about 1.8 degrees of theta the sine divisor gets close to 0, and the straight blend is
    // practically the same.
    if (cosine > 0.9995f) return LerpUnclamped(a, b, t);
    float theta = std::acos(Mathf::Min(cosine, 1.0f));
    float sinTheta = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / sinTheta;
    float wb = std::sin(t * theta) / sinTheta;
    return Quaternion(wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w).normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) noexcept {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) noexcept {
    // q and -q are the same rotation, so flipping b changes only the way round.
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    float s = 1.0f - t;
    return Quaternion(s * a.x + t * b.x, s * a.y + t * b.y, s * a.z + t * b.z, s * a.w + t * b.w).normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) noexcept {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3; the cap at 1 prevents overshoot.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

float Quaternion::Angle(Quaternion a, Quaternion b) noexcept {
    // fabs treats q and -q as one rotation, which keeps the result within 180 degrees.
    float cosine = Mathf::Min(std::fabs(Dot(a.normalized(), b.normalized())), 1.0f);
    return cosine > sameRotationDot ? 0.0f : std::acos(cosine) * 2.0f * Mathf::Rad2Deg;
}

float Quaternion::Dot(Quaternion a, Quaternion b) noexcept { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

Quaternion operator*(Quaternion lhs, Quaternion rhs) noexcept {
    return {lhs.w * rhs.x + lhs.x * rhs.w + lhs.y * rhs.z - lhs.z * rhs.y,
            lhs.w * rhs.y + lhs.y * rhs.w + lhs.z * rhs.x - lhs.x * rhs.z,
            lhs.w * rhs.z + lhs.z * rhs.w + lhs.x * rhs.y - lhs.y * rhs.x,
            lhs.w * rhs.w - lhs.x * rhs.x - lhs.y * rhs.y - lhs.z * rhs.z};
}

Vector3 operator*(Quaternion rotation, Vector3 point) noexcept {
    // v' = v + w t + q x t with t = 2 (q x v): q v q* expanded for a unit quaternion.
    Vector3 q(rotation.x, rotation.y, rotation.z);
    // Forward turned 90 degrees about up: t = (1.4142, 0, 0), t * w = (1, 0, 0) and q x t = (0, 0,
    // -1), which sum with the point to right.
    Vector3 t = Vector3::Cross(q, point) * 2.0f;
    return point + t * rotation.w + Vector3::Cross(q, t);
}

bool operator==(Quaternion a, Quaternion b) noexcept { return std::fabs(Quaternion::Dot(a, b)) > sameRotationDot; }
bool operator!=(Quaternion a, Quaternion b) noexcept { return !(a == b); }

}  // namespace Engine
