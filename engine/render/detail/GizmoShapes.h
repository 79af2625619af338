#pragma once

// Gizmo shapes as the scene pass draws them: lines and wire shapes become line vertices (a wire
// sphere is its three great circles), solid spheres and cubes become primitive meshes, all placed
// by the gizmo matrix in force when they were drawn. Not API: used by the scene frame.

#include <vector>

#include "engine/core/Gizmos.h"
#include "engine/render/SceneFrame.h"

namespace Engine::detail {

struct GizmoSolid {
    PrimitiveMesh mesh = PrimitiveMesh::Cube;
    Matrix4x4 model;
    Color color;
};

inline constexpr int wireCircleSegments = 32;

void AddLine(std::vector<LineVertex>& lines, Vector3 from, Vector3 to, Color color);
// Adds the shape to lines or to solids, as its kind says.
void AddGizmo(const GizmoCommand& shape, std::vector<LineVertex>& lines, std::vector<GizmoSolid>& solids);

}  // namespace Engine::detail
