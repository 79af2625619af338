/*
 * Builds vertex and index data for the primitive meshes and reports their local boxes.
 * BuildPrimitiveMesh clamps the detail level and picks a builder, which adds vertices with outward
 * normals and joins them through AddTriangle, directly or by way of AddQuad. The winding is
 * settled there from the normals, so a builder may list a triangle's corners in either order but
 * must get its normals right. Each build fills its own MeshData and shares no changing state with
 * others.
 */
#include "engine/graphics/PrimitiveMeshes.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace Engine {
namespace {

// Round shapes at each detail level: segments around the y axis, stacks from pole to pole.
struct Tessellation {
    int segments;
    int stacks;
};
// Stack counts must stay even, so that RoundBody has a ring exactly on the equator where it splits
// a capsule.
constexpr Tessellation detailLevels[primitiveDetailLevels] = {{24, 16}, {12, 8}, {8, 6}};

// Normals may come in with any nonzero length, as they are normalized here. The returned index is
// what the triangle helpers take.
std::uint32_t AddVertex(MeshData& mesh, Vector3 position, Vector3 normal) {
    mesh.vertices.push_back({position, normal.normalized()});
    return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
}

// Adds a triangle wound clockwise seen from outside, whatever order the corners come in; a
// triangle without area (at a pole) is left out.
void AddTriangle(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const MeshVertex& va = mesh.vertices[a];
    const MeshVertex& vb = mesh.vertices[b];
    const MeshVertex& vc = mesh.vertices[c];
    const Vector3 cross = Vector3::Cross(vb.position - va.position, vc.position - va.position);
    // The cross product is twice the triangle's area long, so this squared limit drops areas below
    // 5e-7.
    if (cross.sqrMagnitude() < 1e-12f) return;
    const Vector3 outward = va.normal + vb.normal + vc.normal;
    // A cross product pointing outward means the order must be reversed. For (0,0,0), (1,0,0),
    // (0,0,1) with normals up it is (0,-1,0), so that order stays.
    if (Vector3::Dot(cross, outward) > 0.0f) {
        mesh.indices.insert(mesh.indices.end(), {a, c, b});
    } else {
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    }
}

// The corners must follow the outline, because the split runs along the diagonal from a to c.
// Where two neighbouring corners meet at a pole, one triangle is dropped and the other remains.
void AddQuad(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    AddTriangle(mesh, a, b, c);
    AddTriangle(mesh, a, c, d);
}

Vector3 Around(float angle, float radius, float y) { return {std::cos(angle) * radius, y, std::sin(angle) * radius}; }

// A segment equal to segments gives the full turn, which the rings use to close their seam.
float SegmentAngle(int segment, int segments) {
    return static_cast<float>(segment) * 2.0f * Mathf::PI / static_cast<float>(segments);
}

MeshData Cube() {
    MeshData mesh;
    const Vector3 normals[6] = {Vector3::right, Vector3::left,    Vector3::up,
                                Vector3::down,  Vector3::forward, Vector3::back};
    // Each face gets its own four vertices, 24 in all, because a corner shared by three faces
    // would need three normals.
    for (const Vector3 n : normals) {
        // Two axes across the face; the corners are n/2 +- u/2 +- v/2.
        const Vector3 u = std::fabs(n.y) > 0.5f ? Vector3::right : Vector3::up;
        // Had u been parallel to n, this product would be zero and the face would collapse. For n
        // = up, u is right and v is (0,0,-1), so corner a is (-0.5, 0.5, 0.5).
        const Vector3 v = Vector3::Cross(n, u);
        const Vector3 centre = n * 0.5f;
        const std::uint32_t a = AddVertex(mesh, centre - u * 0.5f - v * 0.5f, n);
        const std::uint32_t b = AddVertex(mesh, centre + u * 0.5f - v * 0.5f, n);
        const std::uint32_t c = AddVertex(mesh, centre + u * 0.5f + v * 0.5f, n);
        const std::uint32_t d = AddVertex(mesh, centre - u * 0.5f + v * 0.5f, n);
        AddQuad(mesh, a, b, c, d);
    }
    return mesh;
}

// Rings of a sphere of radius 0.5 from the top pole down; the upper half is lifted by lift and the
// lower half lowered by it (a capsule; 0 for a sphere). Normals point away from each half's centre.
MeshData RoundBody(float lift, Tessellation detail) {
    MeshData mesh;
    std::vector<std::uint32_t> previous;
    // Both poles are included: 16 stacks make 17 rings, or 18 for a capsule with its doubled
    // equator.
    for (int stack = 0; stack <= detail.stacks; ++stack) {
        const float polar = static_cast<float>(stack) * Mathf::PI / static_cast<float>(detail.stacks);
        const float y = std::cos(polar) * 0.5f;
        const float ring = std::sin(polar) * 0.5f;
        // The equator ring appears in both halves, so the straight part between them gets its own quads.
        const int copies = (lift > 0.0f && stack == detail.stacks / 2) ? 2 : 1;
        for (int copy = 0; copy < copies; ++copy) {
            // With 16 stacks and lift 0.5, the top pole lands at y = 1, the equator's copies at
            // 0.5 and then -0.5, and the bottom pole at -1.
            const float shift = (stack < detail.stacks / 2 || (copies == 2 && copy == 0)) ? lift : -lift;
            std::vector<std::uint32_t> current;
            // One vertex more than there are segments: the last repeats the first position, so the
            // quads can use s + 1 without wrapping round.
            for (int segment = 0; segment <= detail.segments; ++segment) {
                const Vector3 onSphere = Around(SegmentAngle(segment, detail.segments), ring, y);
                current.push_back(AddVertex(mesh, onSphere + Vector3{0.0f, shift, 0.0f}, onSphere));
            }
            if (!previous.empty()) {
                for (int segment = 0; segment < detail.segments; ++segment) {
                    const auto s = static_cast<std::size_t>(segment);
                    AddQuad(mesh, previous[s], previous[s + 1], current[s + 1], current[s]);
                }
            }
            // Rings are joined only to the one before, so they have to be made strictly from top
            // to bottom.
            previous = std::move(current);
        }
    }
    return mesh;
}

// A flat disc of radius 0.5 at height y facing along normal (up or down).
void AddDisc(MeshData& mesh, float y, Vector3 normal, int segments) {
    const std::uint32_t centre = AddVertex(mesh, {0.0f, y, 0.0f}, normal);
    std::vector<std::uint32_t> rim;
    for (int segment = 0; segment <= segments; ++segment) {
        rim.push_back(AddVertex(mesh, Around(SegmentAngle(segment, segments), 0.5f, y), normal));
    }
    for (int segment = 0; segment < segments; ++segment) {
        AddTriangle(mesh, centre, rim[static_cast<std::size_t>(segment)], rim[static_cast<std::size_t>(segment) + 1]);
    }
}

MeshData Cylinder(int segments) {
    MeshData mesh;
    std::vector<std::uint32_t> top;
    std::vector<std::uint32_t> bottom;
    for (int segment = 0; segment <= segments; ++segment) {
        const float angle = SegmentAngle(segment, segments);
        const Vector3 normal = Around(angle, 1.0f, 0.0f);
        top.push_back(AddVertex(mesh, Around(angle, 0.5f, 1.0f), normal));
        bottom.push_back(AddVertex(mesh, Around(angle, 0.5f, -1.0f), normal));
    }
    for (std::size_t s = 0; s < static_cast<std::size_t>(segments); ++s)
        AddQuad(mesh, top[s], top[s + 1], bottom[s + 1], bottom[s]);
    // The caps add their own rim vertices, since the side's point outward and sharing them would
    // smooth the shading over the sharp edge.
    AddDisc(mesh, 1.0f, Vector3::up, segments);
    AddDisc(mesh, -1.0f, Vector3::down, segments);
    return mesh;
}

MeshData Cone(int segments) {
    MeshData mesh;
    // The side's normal leans up by the slope: radius 0.5 over height 1.
    for (int segment = 0; segment < segments; ++segment) {
        const float a0 = SegmentAngle(segment, segments);
        const float a1 = SegmentAngle(segment + 1, segments);
        const float middle = (a0 + a1) * 0.5f;
        // The apex is repeated for each segment with the normal of that segment's middle, as one
        // shared vertex could face only one way. With 8 segments the first side spans 0 to 45
        // degrees and its apex normal points along 22.5.
        const std::uint32_t apex = AddVertex(mesh, {0.0f, 0.5f, 0.0f}, Around(middle, 1.0f, 0.5f));
        // In radius and height the side runs along (-0.5, 1); its product with the normal (1, 0.5)
        // is 0, so the two are perpendicular.
        const std::uint32_t b0 = AddVertex(mesh, Around(a0, 0.5f, -0.5f), Around(a0, 1.0f, 0.5f));
        const std::uint32_t b1 = AddVertex(mesh, Around(a1, 0.5f, -0.5f), Around(a1, 1.0f, 0.5f));
        AddTriangle(mesh, apex, b0, b1);
    }
    AddDisc(mesh, -0.5f, Vector3::down, segments);
    return mesh;
}

MeshData Plane() {
    MeshData mesh;
    const std::uint32_t a = AddVertex(mesh, {-5.0f, 0.0f, -5.0f}, Vector3::up);
    const std::uint32_t b = AddVertex(mesh, {5.0f, 0.0f, -5.0f}, Vector3::up);
    const std::uint32_t c = AddVertex(mesh, {5.0f, 0.0f, 5.0f}, Vector3::up);
    const std::uint32_t d = AddVertex(mesh, {-5.0f, 0.0f, 5.0f}, Vector3::up);
    AddQuad(mesh, a, b, c, d);
    return mesh;
}

}  // namespace

MeshData BuildPrimitiveMesh(PrimitiveMesh kind, int detail) {
    // Clamping keeps the index inside the table: -1 reads level 0 and 7 reads level 2.
    const Tessellation level = detailLevels[std::clamp(detail, 0, primitiveDetailLevels - 1)];
    switch (kind) {
        case PrimitiveMesh::Cube: return Cube();
        case PrimitiveMesh::Sphere: return RoundBody(0.0f, level);
        case PrimitiveMesh::Cylinder: return Cylinder(level.segments);
        case PrimitiveMesh::Capsule: return RoundBody(0.5f, level);
        case PrimitiveMesh::Plane: return Plane();
        case PrimitiveMesh::Cone: return Cone(level.segments);
    }
    // Reached only by a value outside the enumerators; the cube fits the unit box PrimitiveBounds
    // gives for it.
    return Cube();
}

// The sizes are full extents and must be kept in step with the builders by hand: the capsule
// reaches from y = -1 to 1, hence 2. MeshRenderer::bounds relies on them and does not look at
// vertices.
Bounds PrimitiveBounds(PrimitiveMesh kind) noexcept {
    switch (kind) {
        case PrimitiveMesh::Cylinder:
        case PrimitiveMesh::Capsule: return Bounds(Vector3::zero, {1.0f, 2.0f, 1.0f});
        case PrimitiveMesh::Plane: return Bounds(Vector3::zero, {10.0f, 0.0f, 10.0f});
        case PrimitiveMesh::Cube:
        case PrimitiveMesh::Sphere:
        case PrimitiveMesh::Cone: break;
    }
    return Bounds(Vector3::zero, Vector3::one);
}

}  // namespace Engine
