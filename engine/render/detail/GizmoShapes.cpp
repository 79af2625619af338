/*
 * Turns one gizmo command into either pairs of line vertices or a primitive mesh with its model
 * matrix. Points of lines and wire shapes go through the command's matrix here, while a solid
 * carries that matrix inside its model for whoever draws it. Both functions only append, so many
 * gizmos can gather in the same vectors, and clearing them is up to the caller.
 */
#include "engine/render/detail/GizmoShapes.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace Engine::detail {

void AddLine(std::vector<LineVertex>& lines, Vector3 from, Vector3 to, Color color) {
    lines.push_back({{from.x, from.y, from.z}, {color.r, color.g, color.b, color.a}});
    lines.push_back({{to.x, to.y, to.z}, {color.r, color.g, color.b, color.a}});
}

void AddGizmo(const GizmoCommand& shape, std::vector<LineVertex>& lines, std::vector<GizmoSolid>& solids) {
    const Matrix4x4& m = shape.matrix;
    switch (shape.shape) {
        // For a line, center and size hold the two end points, not a middle and an extent.
        case GizmoShape::Line:
            AddLine(lines, m.MultiplyPoint3x4(shape.center), m.MultiplyPoint3x4(shape.size), shape.color);
            return;
        case GizmoShape::WireCube: {
            const Vector3 half = shape.size * 0.5f;
            // Bits 0, 1 and 2 of index choose the positive side in x, y and z: index 5 (binary
            // 101) is the corner at +x, -y, +z.
            auto corner = [&](int index) {
                const Vector3 sign{(index & 1) != 0 ? 1.0f : -1.0f, (index & 2) != 0 ? 1.0f : -1.0f,
                                   (index & 4) != 0 ? 1.0f : -1.0f};
                return m.MultiplyPoint3x4(shape.center + Vector3::Scale(half, sign));
            };
            // The twelve edges join corners that differ in one axis bit.
            for (int from = 0; from < 8; ++from) {
                for (const int bit : {1, 2, 4}) {
                    // Going only from a clear bit to a set one draws each edge once: 0 to 1 is
                    // drawn, 1 to 0 is skipped.
                    if ((from & bit) == 0) AddLine(lines, corner(from), corner(from | bit), shape.color);
                }
            }
            return;
        }
        case GizmoShape::WireSphere: {
            for (int axis = 0; axis < 3; ++axis) {
                auto onCircle = [&](int segment) {
                    const float angle =
                        static_cast<float>(segment) * 2.0f * Mathf::PI / static_cast<float>(wireCircleSegments);
                    const float a = std::cos(angle) * shape.radius;
                    const float b = std::sin(angle) * shape.radius;
                    const Vector3 local =
                        axis == 0 ? Vector3{0.0f, a, b} : (axis == 1 ? Vector3{a, 0.0f, b} : Vector3{a, b, 0.0f});
                    return m.MultiplyPoint3x4(shape.center + local);
                };
                // The last segment ends at angle 2 pi, back on the first point, which closes the
                // circle; each of the 32 steps turns 11.25 degrees.
                for (int segment = 0; segment < wireCircleSegments; ++segment) {
                    AddLine(lines, onCircle(segment), onCircle(segment + 1), shape.color);
                }
            }
            return;
        }
        case GizmoShape::Sphere: {
            // The primitive sphere has diameter 1.
            const float diameter = shape.radius * 2.0f;
            // The gizmo matrix stands on the left, so size and centre apply first, in the gizmo's
            // own space.
            solids.push_back({PrimitiveMesh::Sphere,
                              m * Matrix4x4::TRS(shape.center, Quaternion::identity, {diameter, diameter, diameter}),
                              shape.color});
            return;
        }
        case GizmoShape::Cube:
            solids.push_back(
                {PrimitiveMesh::Cube, m * Matrix4x4::TRS(shape.center, Quaternion::identity, shape.size), shape.color});
            return;
    }
}

}  // namespace Engine::detail
