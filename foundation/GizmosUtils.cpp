/*
 * Draws boxes, spheres and thick lines by moving the gizmo matrix instead of the shape, which is
 * always drawn around the origin. The box overloads and the line all end in the rotated DrawCube,
 * which sets colour and matrix for them.
 */
#include "foundation/GizmosUtils.h"

#include "engine/core/Gizmos.h"
#include "engine/math/Matrix4x4.h"

namespace HalvernTools::GizmosUtils {

using Engine::Gizmos;
using Engine::Matrix4x4;
using Engine::Quaternion;
using Engine::Vector3;

void DrawSphere(Vector3 pos, float radius, Engine::Color col) {
    Gizmos::SetColor(col);
    Gizmos::SetMatrix(Matrix4x4::TRS(pos, Quaternion::identity, Vector3::one));
    Gizmos::DrawSphere(Vector3::zero, radius);
}

void DrawCube(Vector3 pos, Vector3 size, Quaternion rotation, Engine::Color col, bool wire) {
    Gizmos::SetColor(col);
    // The scale stays one because size goes to the cube call; giving it here too would apply it
    // twice.
    Gizmos::SetMatrix(Matrix4x4::TRS(pos, rotation, Vector3::one));
    if (wire) {
        Gizmos::DrawWireCube(Vector3::zero, size);
    } else {
        Gizmos::DrawCube(Vector3::zero, size);
    }
}

void DrawCube(Vector3 pos, Vector3 size, Engine::Color col, bool wire) {
    DrawCube(pos, size, Quaternion::identity, col, wire);
}

void DrawWireCube(Vector3 pos, Vector3 size, Engine::Color col) { DrawCube(pos, size, col, true); }

void DrawLine(Vector3 pt1, Vector3 pt2, float width, Engine::Color col) {
    const Vector3 along = pt2 - pt1;
    // LookRotation points the z axis along the line, so the length goes in z.
    DrawCube((pt1 + pt2) * 0.5f, Vector3(width, width, along.Magnitude()), Quaternion::LookRotation(along), col);
}

}  // namespace HalvernTools::GizmosUtils
