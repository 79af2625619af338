#include "engine/physics/detail/Shapes.h"

#include <algorithm>
#include <cmath>

namespace Engine::detail {
namespace {

constexpr float tinyLength = 1e-6f;
// Enough halvings of the segment for a closest point within a few millionths of its length.
constexpr int segmentSearchSteps = 40;

float Component(Vector3 v, int axis) noexcept { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

void SetComponent(Vector3& v, int axis, float value) noexcept {
    if (axis == 0) v.x = value;
    else if (axis == 1) v.y = value;
    else v.z = value;
}

Vector3 Abs(Vector3 v) noexcept { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

float ClampUnit(float t) noexcept { return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t); }

Vector3 ToLocal(const WorldShape& box, Vector3 point) noexcept {
    return Quaternion::Inverse(box.rotation) * (point - box.center);
}

Vector3 ToWorld(const WorldShape& box, Vector3 local) noexcept { return box.center + box.rotation * local; }

Vector3 ClampToBox(Vector3 local, Vector3 half) noexcept {
    return {std::clamp(local.x, -half.x, half.x), std::clamp(local.y, -half.y, half.y),
            std::clamp(local.z, -half.z, half.z)};
}

bool InsideBox(Vector3 local, Vector3 half) noexcept {
    return std::fabs(local.x) <= half.x && std::fabs(local.y) <= half.y && std::fabs(local.z) <= half.z;
}

// The parameter in [0, 1] of the point of segment start..end nearest to point.
float ClosestOnSegment(Vector3 start, Vector3 end, Vector3 point) noexcept {
    const Vector3 direction = end - start;
    const float lengthSquared = direction.sqrMagnitude();
    if (lengthSquared <= tinyLength * tinyLength) return 0.0f;
    return ClampUnit(Vector3::Dot(point - start, direction) / lengthSquared);
}

struct PointPair {
    Vector3 first;
    Vector3 second;
};

// The closest points of segments p1..q1 and p2..q2; either may have no length.
PointPair ClosestSegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2) noexcept {
    const Vector3 d1 = q1 - p1;
    const Vector3 d2 = q2 - p2;
    const Vector3 r = p1 - p2;
    const float a = d1.sqrMagnitude();
    const float e = d2.sqrMagnitude();
    const float f = Vector3::Dot(d2, r);
    constexpr float tiny = tinyLength * tinyLength;
    float s = 0.0f;
    float t = 0.0f;
    if (a <= tiny && e <= tiny) {
        // Two points.
    } else if (a <= tiny) {
        t = ClampUnit(f / e);
    } else {
        const float c = Vector3::Dot(d1, r);
        if (e <= tiny) {
            s = ClampUnit(-c / a);
        } else {
            const float b = Vector3::Dot(d1, d2);
            const float denominator = a * e - b * b;
            s = denominator > 0.0f ? ClampUnit((b * f - c * e) / denominator) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = ClampUnit(-c / a);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = ClampUnit((b - c) / a);
            }
        }
    }
    return {p1 + d1 * s, p2 + d2 * t};
}

// Closest points of a segment and a box, both in the box's space. The squared distance from a point
// moving along a segment to a convex box is convex in the segment's parameter, so a ternary search
// finds its minimum. Where a stretch of the segment lies at the same least distance (a standing
// capsule beside a box lower than it), the search is run towards either end of that stretch and
// its middle taken: an end lies at the box's edge, where the slightest overshoot tilts the way
// out, and a controller pressed against a low wall would be lifted a little at every move.
PointPair ClosestSegmentBox(Vector3 start, Vector3 end, Vector3 half) noexcept {
    const auto distanceAt = [&](float t) {
        const Vector3 point = Vector3::LerpUnclamped(start, end, t);
        return (point - ClampToBox(point, half)).sqrMagnitude();
    };
    const auto search = [&](bool towardsEnd) {
        float low = 0.0f;
        float high = 1.0f;
        for (int step = 0; step < segmentSearchSteps; ++step) {
            const float third = (high - low) / 3.0f;
            const float m1 = low + third;
            const float m2 = high - third;
            const float d1 = distanceAt(m1);
            const float d2 = distanceAt(m2);
            if (d1 < d2 || (d1 == d2 && !towardsEnd)) {
                high = m2;
            } else {
                low = m1;
            }
        }
        return (low + high) * 0.5f;
    };
    float t = 0.5f;
    if ((end - start).sqrMagnitude() > tinyLength * tinyLength) t = (search(false) + search(true)) * 0.5f;
    const Vector3 point = Vector3::LerpUnclamped(start, end, t);
    return {point, ClampToBox(point, half)};
}

struct FacePush {
    int axis = 0;
    float sign = 1.0f;
    float distance = 0.0f;   // from the point to that face, inside the box
};

// The nearest face of the box to a point inside it: the shortest way out.
FacePush NearestFace(Vector3 local, Vector3 half) noexcept {
    FacePush best;
    best.distance = half.x - std::fabs(local.x);
    best.sign = local.x < 0.0f ? -1.0f : 1.0f;
    for (int axis = 1; axis < 3; ++axis) {
        const float coordinate = Component(local, axis);
        const float distance = Component(half, axis) - std::fabs(coordinate);
        if (distance < best.distance) {
            best = {axis, coordinate < 0.0f ? -1.0f : 1.0f, distance};
        }
    }
    return best;
}

Vector3 AnyPerpendicular(Vector3 axis) noexcept {
    Vector3 perpendicular = Vector3::Cross(axis, Vector3::right);
    if (perpendicular.sqrMagnitude() < 1e-4f) perpendicular = Vector3::Cross(axis, Vector3::forward);
    return perpendicular.normalized();
}

std::optional<Contact> RoundedRounded(const WorldShape& a, const WorldShape& b) noexcept {
    const PointPair closest = ClosestSegmentSegment(a.SegmentStart(), a.SegmentEnd(), b.SegmentStart(), b.SegmentEnd());
    const Vector3 between = closest.first - closest.second;
    const float reach = a.radius + b.radius;
    const float distanceSquared = between.sqrMagnitude();
    if (!(distanceSquared < reach * reach)) return std::nullopt;
    const float distance = std::sqrt(distanceSquared);
    Vector3 normal;
    if (distance > tinyLength) {
        normal = between / distance;
    } else {
        // The cores meet: any way out across the first core will do.
        normal = a.halfLength > 0.0f ? AnyPerpendicular(a.axis) : Vector3::up;
    }
    return Contact{normal, reach - distance, closest.second + normal * b.radius};
}

std::optional<Contact> RoundedBox(const WorldShape& rounded, const WorldShape& box) noexcept {
    const Vector3 start = ToLocal(box, rounded.SegmentStart());
    const Vector3 end = ToLocal(box, rounded.SegmentEnd());
    const PointPair closest = ClosestSegmentBox(start, end, box.halfExtents);
    const Vector3 between = closest.first - closest.second;
    const float distanceSquared = between.sqrMagnitude();
    if (distanceSquared > tinyLength * tinyLength) {
        if (!(distanceSquared < rounded.radius * rounded.radius)) return std::nullopt;
        const float distance = std::sqrt(distanceSquared);
        return Contact{box.rotation * (between / distance), rounded.radius - distance, ToWorld(box, closest.second)};
    }
    // The core reaches into the box: push out its deepest point (of the search's point and the
    // segment's ends) through the face nearest to it.
    Vector3 deepest = closest.first;
    FacePush push = NearestFace(deepest, box.halfExtents);
    for (Vector3 candidate : {start, end}) {
        if (!InsideBox(candidate, box.halfExtents)) continue;
        const FacePush candidatePush = NearestFace(candidate, box.halfExtents);
        if (candidatePush.distance > push.distance) {
            push = candidatePush;
            deepest = candidate;
        }
    }
    Vector3 localNormal;
    SetComponent(localNormal, push.axis, push.sign);
    Vector3 onFace = deepest;
    SetComponent(onFace, push.axis, push.sign * Component(box.halfExtents, push.axis));
    return Contact{box.rotation * localNormal, push.distance + rounded.radius, ToWorld(box, onFace)};
}

// Separating axes: the faces of both boxes and the crosses of their edges. The axis of least
// overlap is the way out; edge axes must beat a face axis clearly, which keeps resting boxes steady.
std::optional<Contact> BoxBox(const WorldShape& a, const WorldShape& b) noexcept {
    const Vector3 axesA[3] = {a.rotation * Vector3::right, a.rotation * Vector3::up, a.rotation * Vector3::forward};
    const Vector3 axesB[3] = {b.rotation * Vector3::right, b.rotation * Vector3::up, b.rotation * Vector3::forward};
    const Vector3 offset = b.center - a.center;
    float bestOverlap = 0.0f;
    Vector3 bestNormal;
    bool found = false;
    const auto test = [&](Vector3 axis, float bias) {
        const float length = axis.Magnitude();
        if (length < tinyLength) return true;
        axis = axis / length;
        float reachA = 0.0f;
        float reachB = 0.0f;
        for (int i = 0; i < 3; ++i) {
            reachA += Component(a.halfExtents, i) * std::fabs(Vector3::Dot(axesA[i], axis));
            reachB += Component(b.halfExtents, i) * std::fabs(Vector3::Dot(axesB[i], axis));
        }
        const float along = Vector3::Dot(offset, axis);
        const float overlap = reachA + reachB - std::fabs(along);
        if (!(overlap > 0.0f)) return false;
        if (!found || overlap + bias < bestOverlap) {
            found = true;
            bestOverlap = overlap;
            bestNormal = along > 0.0f ? -axis : axis;
        }
        return true;
    };
    for (const Vector3& axis : axesA) {
        if (!test(axis, 0.0f)) return std::nullopt;
    }
    for (const Vector3& axis : axesB) {
        if (!test(axis, 0.0f)) return std::nullopt;
    }
    for (const Vector3& edgeA : axesA) {
        for (const Vector3& edgeB : axesB) {
            if (!test(Vector3::Cross(edgeA, edgeB), 1e-4f)) return std::nullopt;
        }
    }
    return Contact{bestNormal, bestOverlap, ClosestPoint(b, a.center)};
}

// max(0, NaN) is 0: the first argument wins when the comparison fails.
float NonNegative(float value) noexcept { return std::max(0.0f, value); }

}  // namespace

WorldShape SphereShape(Vector3 worldCenter, Vector3 scale, float radius) noexcept {
    const Vector3 size = Abs(scale);
    WorldShape shape;
    shape.center = worldCenter;
    shape.radius = NonNegative(radius) * std::max({size.x, size.y, size.z});
    return shape;
}

WorldShape BoxShape(Vector3 worldCenter, Quaternion rotation, Vector3 scale, Vector3 size) noexcept {
    WorldShape shape;
    shape.kind = WorldShape::Kind::Box;
    shape.center = worldCenter;
    shape.rotation = rotation;
    const Vector3 scaled = Vector3::Scale(Abs(scale), size);
    shape.halfExtents = Vector3(NonNegative(scaled.x), NonNegative(scaled.y), NonNegative(scaled.z)) * 0.5f;
    return shape;
}

WorldShape CapsuleShape(Vector3 worldCenter, Quaternion rotation, Vector3 scale, float radius, float height,
                        int direction) noexcept {
    const int axis = direction >= 0 && direction <= 2 ? direction : 1;
    const Vector3 size = Abs(scale);
    float radial = 0.0f;
    for (int other = 0; other < 3; ++other) {
        if (other != axis) radial = std::max(radial, Component(size, other));
    }
    Vector3 localAxis;
    SetComponent(localAxis, axis, 1.0f);
    WorldShape shape;
    shape.center = worldCenter;
    shape.axis = (rotation * localAxis).normalized();
    shape.radius = NonNegative(radius) * radial;
    shape.halfLength = std::max(0.0f, NonNegative(height) * Component(size, axis) * 0.5f - shape.radius);
    return shape;
}

Bounds ShapeBounds(const WorldShape& shape) noexcept {
    Bounds bounds;
    bounds.center = shape.center;
    if (shape.kind == WorldShape::Kind::Rounded) {
        bounds.extents = Abs(shape.axis * shape.halfLength) + Vector3::one * shape.radius;
    } else {
        const Vector3 half = shape.halfExtents;
        bounds.extents = Abs(shape.rotation * Vector3::right) * half.x + Abs(shape.rotation * Vector3::up) * half.y +
                         Abs(shape.rotation * Vector3::forward) * half.z;
    }
    return bounds;
}

Vector3 ClosestPoint(const WorldShape& shape, Vector3 point) noexcept {
    if (shape.kind == WorldShape::Kind::Rounded) {
        const Vector3 start = shape.SegmentStart();
        const Vector3 end = shape.SegmentEnd();
        const Vector3 core = Vector3::LerpUnclamped(start, end, ClosestOnSegment(start, end, point));
        const Vector3 away = point - core;
        const float distanceSquared = away.sqrMagnitude();
        if (distanceSquared <= shape.radius * shape.radius) return point;
        return core + away * (shape.radius / std::sqrt(distanceSquared));
    }
    const Vector3 local = ToLocal(shape, point);
    if (InsideBox(local, shape.halfExtents)) return point;
    return ToWorld(shape, ClampToBox(local, shape.halfExtents));
}

bool OverlapsSphere(const WorldShape& shape, Vector3 center, float radius) noexcept {
    if (!(radius >= 0.0f)) return false;
    if (shape.kind == WorldShape::Kind::Rounded) {
        const Vector3 start = shape.SegmentStart();
        const Vector3 end = shape.SegmentEnd();
        const Vector3 core = Vector3::LerpUnclamped(start, end, ClosestOnSegment(start, end, center));
        const float reach = radius + shape.radius;
        return (center - core).sqrMagnitude() <= reach * reach;
    }
    const Vector3 local = ToLocal(shape, center);
    return (local - ClampToBox(local, shape.halfExtents)).sqrMagnitude() <= radius * radius;
}

std::optional<Contact> Penetration(const WorldShape& a, const WorldShape& b) noexcept {
    const bool aRounded = a.kind == WorldShape::Kind::Rounded;
    const bool bRounded = b.kind == WorldShape::Kind::Rounded;
    if (aRounded && bRounded) return RoundedRounded(a, b);
    if (aRounded) return RoundedBox(a, b);
    if (!bRounded) return BoxBox(a, b);
    std::optional<Contact> reversed = RoundedBox(b, a);
    if (!reversed) return std::nullopt;
    // The reversed contact's point lies on the box; the rounded shape's deepest point is depth behind it.
    return Contact{-reversed->normal, reversed->depth, reversed->point - reversed->normal * reversed->depth};
}

}  // namespace Engine::detail
