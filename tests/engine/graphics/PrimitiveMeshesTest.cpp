#include "engine/graphics/PrimitiveMeshes.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using Engine::MeshData;
using Engine::PrimitiveMesh;
using Engine::Vector3;

// Faults caught: a mesh with holes or inverted triangles (culled away on screen), normals that are
// not unit length or point inwards, vertices outside the bounds that renderer bounds report, at
// any detail level; a coarser level that is no coarser, or too coarse to keep the shape.
TEST(PrimitiveMeshes, EveryMeshIsWholeWoundOutwardAndInsideItsBounds) {
    constexpr float pi = 3.14159265f;
    struct Case {
        PrimitiveMesh kind;
        const char* name;
        bool closed;
        float volume;   // of the ideal shape; tessellation loses a little
    };
    const Case cases[] = {
        {PrimitiveMesh::Cube, "cube", true, 1.0f},
        {PrimitiveMesh::Sphere, "sphere", true, 4.0f / 3.0f * pi * 0.125f},
        {PrimitiveMesh::Cylinder, "cylinder", true, pi * 0.25f * 2.0f},
        {PrimitiveMesh::Capsule, "capsule", true, pi * 0.25f * 1.0f + 4.0f / 3.0f * pi * 0.125f},
        {PrimitiveMesh::Cone, "cone", true, pi * 0.25f / 3.0f},
        {PrimitiveMesh::Plane, "plane", false, 0.0f},
    };
    // How much volume each level may lose against the ideal shape.
    constexpr double volumeTolerance[Engine::primitiveDetailLevels] = {0.03, 0.12, 0.25};
    for (const Case& c : cases) {
        std::size_t finerTriangles = 0;
        for (int detail = 0; detail < Engine::primitiveDetailLevels; ++detail) {
            SCOPED_TRACE(testing::Message() << c.name << " at detail " << detail);
            const MeshData mesh = Engine::BuildPrimitiveMesh(c.kind, detail);
            const Engine::Bounds bounds = Engine::PrimitiveBounds(c.kind);
            ASSERT_FALSE(mesh.indices.empty());
            ASSERT_EQ(mesh.indices.size() % 3, 0u);
            for (const Engine::MeshVertex& vertex : mesh.vertices) {
                EXPECT_NEAR(vertex.normal.Magnitude(), 1.0f, 1e-4f);
                const Vector3 lo = bounds.min();
                const Vector3 hi = bounds.max();
                EXPECT_TRUE(vertex.position.x >= lo.x - 1e-5f && vertex.position.x <= hi.x + 1e-5f);
                EXPECT_TRUE(vertex.position.y >= lo.y - 1e-5f && vertex.position.y <= hi.y + 1e-5f);
                EXPECT_TRUE(vertex.position.z >= lo.z - 1e-5f && vertex.position.z <= hi.z + 1e-5f);
            }
            double signedVolume = 0.0;
            int outward = 0;
            const std::size_t triangles = mesh.indices.size() / 3;
            for (std::size_t t = 0; t < triangles; ++t) {
                const auto& a = mesh.vertices.at(mesh.indices[t * 3]);
                const auto& b = mesh.vertices.at(mesh.indices[t * 3 + 1]);
                const auto& d = mesh.vertices.at(mesh.indices[t * 3 + 2]);
                const Vector3 cross = Vector3::Cross(b.position - a.position, d.position - a.position);
                // Clockwise seen from outside: the plain cross product points into the shape.
                if (Vector3::Dot(cross, a.normal + b.normal + d.normal) < 0.0f) ++outward;
                signedVolume += Vector3::Dot(a.position, Vector3::Cross(b.position, d.position)) / 6.0;
            }
            EXPECT_EQ(outward, static_cast<int>(triangles));
            if (c.closed) {
                // The winding makes the divergence sum negative; its size is the enclosed volume.
                EXPECT_NEAR(-signedVolume, c.volume, c.volume * volumeTolerance[detail]);
            }
            if (detail > 0) {
                if (Engine::HasDetailLevels(c.kind)) {
                    EXPECT_LT(triangles, finerTriangles);
                } else {
                    EXPECT_EQ(triangles, finerTriangles);
                }
            }
            finerTriangles = triangles;
        }
    }
}

TEST(PrimitiveMeshes, BoundsFollowTheShapes) {
    EXPECT_EQ(Engine::PrimitiveBounds(PrimitiveMesh::Cube).size(), Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(Engine::PrimitiveBounds(PrimitiveMesh::Capsule).size(), Vector3(1.0f, 2.0f, 1.0f));
    EXPECT_EQ(Engine::PrimitiveBounds(PrimitiveMesh::Plane).size(), Vector3(10.0f, 0.0f, 10.0f));
}

}  // namespace
