#pragma once

// The primitive meshes a garden is built from, as vertex and index data for the renderer. Sizes
// follow the usual engine primitives: a cube, sphere and cone of size 1 centred on the origin, a
// cylinder and a capsule of diameter 1 and height 2, and a 10 x 10 plane in x-z facing up.
// Triangles wind clockwise seen from outside (the front face in this left-handed space).
// Round shapes come at several detail levels (0 the finest), so that small or distant objects
// cost fewer triangles; the cube and the plane are the same at every level.

#include <cstdint>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace Engine {

enum class PrimitiveMesh { Cube = 0, Sphere = 1, Cylinder = 2, Capsule = 3, Plane = 4, Cone = 5 };

inline constexpr int primitiveMeshCount = 6;
inline constexpr int primitiveDetailLevels = 3;

struct MeshVertex {
    Vector3 position;
    Vector3 normal;   // unit length, pointing out
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;   // three per triangle
};

// detail outside 0 .. primitiveDetailLevels - 1 is clamped into it.
[[nodiscard]] MeshData BuildPrimitiveMesh(PrimitiveMesh kind, int detail = 0);
// Whether the mesh differs between detail levels.
[[nodiscard]] constexpr bool HasDetailLevels(PrimitiveMesh kind) noexcept {
    return kind != PrimitiveMesh::Cube && kind != PrimitiveMesh::Plane;
}
// The local box the mesh fills; an unknown kind gives the unit cube's.
[[nodiscard]] Bounds PrimitiveBounds(PrimitiveMesh kind) noexcept;

}  // namespace Engine
