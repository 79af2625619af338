/*
 * Checks where a renderer says its mesh is, how it stores material values by name, and which
 * renderers and lights count as drawn. Renderers are added to game objects under an engine
 * fixture, and their state is then changed through the component, its object or the runtime. The
 * lists of what is drawn are static, so they are shared by whatever lives in the running engine,
 * and the last test checks that they do not outlive it.
 */
#include "engine/graphics/MeshRenderer.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Light.h"
#include "engine/runtime/Runtime.h"
#include "support/EngineFixture.h"

namespace {

using Engine::GameObject;
using Engine::MeshRenderer;
using Engine::PrimitiveMesh;
using Engine::Quaternion;
using Engine::Vector3;
using TestSupport::EngineFixture;

// Faults caught: bounds that ignore the object's scale or rotation or the mesh's own size.
TEST(MeshRenderer, BoundsEncloseTheMeshWhereItIsDrawn) {
    // Euler angles are in degrees. The center and size are the expected world-space box, whose
    // sides stay parallel to the world axes however the object is turned.
    struct Case {
        const char* name;
        PrimitiveMesh mesh;
        Vector3 position;
        Vector3 euler;
        Vector3 scale;
        Vector3 center;
        Vector3 size;
    };
    // The sizes follow from the unscaled meshes. A capsule of 1 x 2 x 1 stretched by 2 in x gives
    // 2 x 2 x 1, and a 10 x 10 plane at half scale gives 5 x 5 with no height. A unit cube turned
    // 45 degrees about y spans cos 45 + sin 45 = 1.41421 in x and z. A cylinder 2 high, turned 90
    // degrees about z, has its height along x.
    const Case cases[] = {
        {"unit cube", PrimitiveMesh::Cube, {1, 2, 3}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}, {1, 1, 1}},
        {"stretched capsule", PrimitiveMesh::Capsule, {0, 0, 0}, {0, 0, 0}, {2, 1, 1}, {0, 0, 0}, {2, 2, 1}},
        {"cube turned 45 degrees",
         PrimitiveMesh::Cube,
         {0, 0, 0},
         {0, 45, 0},
         {1, 1, 1},
         {0, 0, 0},
         {1.41421f, 1, 1.41421f}},
        {"plane lying flat", PrimitiveMesh::Plane, {0, -1, 0}, {0, 0, 0}, {0.5f, 1, 0.5f}, {0, -1, 0}, {5, 0, 5}},
        {"cylinder on its side", PrimitiveMesh::Cylinder, {0, 0, 0}, {0, 0, 90}, {1, 1, 1}, {0, 0, 0}, {2, 1, 1}},
    };
    EngineFixture engine;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& object = GameObject::Create(c.name);
        object.transform().SetPosition(c.position);
        object.transform().SetRotation(Quaternion::Euler(c.euler));
        object.transform().SetLocalScale(c.scale);
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.mesh = c.mesh;
        const Engine::Bounds bounds = renderer.bounds();
        EXPECT_TRUE((bounds.center - c.center).Magnitude() < 1e-4f);
        EXPECT_TRUE((bounds.size() - c.size).Magnitude() < 1e-4f);
    }
}

TEST(MeshRenderer, MaterialValuesByName) {
    MeshRenderer renderer;
    EXPECT_FALSE(renderer.HasFloat("_FillValue"));
    // A missing name reads as 0, so HasFloat is what tells it from a stored zero.
    EXPECT_EQ(renderer.GetFloat("_FillValue"), 0.0f);
    renderer.SetFloat("_FillValue", 0.25f);
    renderer.SetFloat("_Other", 2.0f);
    renderer.SetFloat("_FillValue", 0.75f);
    EXPECT_TRUE(renderer.HasFloat("_FillValue"));
    EXPECT_EQ(renderer.GetFloat("_FillValue"), 0.75f);
    // Setting a name again overwrites its entry in place: two entries remain, and the first name
    // keeps index 0.
    ASSERT_EQ(renderer.floats.size(), 2u);
    EXPECT_EQ(renderer.floats[0].name, "_FillValue");
}

// Faults caught: a disabled, inactive or destroyed renderer (or light) still drawn.
TEST(MeshRenderer, OnlyEnabledRenderersAndLightsAreDrawn) {
    EngineFixture engine;
    auto& first = GameObject::Create("first").AddComponent<MeshRenderer>();
    auto& second = GameObject::Create("second").AddComponent<MeshRenderer>();
    auto& third = GameObject::Create("third").AddComponent<MeshRenderer>();
    EXPECT_EQ(MeshRenderer::allEnabled(), (std::vector<MeshRenderer*>{&first, &second, &third}));
    second.SetEnabled(false);
    // Here the object is switched off and the component left enabled; either one takes the
    // renderer off the list.
    third.gameObject().SetActive(false);
    EXPECT_EQ(MeshRenderer::allEnabled(), (std::vector<MeshRenderer*>{&first}));
    second.SetEnabled(true);
    EXPECT_EQ(MeshRenderer::allEnabled(), (std::vector<MeshRenderer*>{&first, &second}));
    engine.runtime().Destroy(&first.gameObject());
    // The list is read only after a stepped frame, so this test does not demand that Destroy takes
    // effect at once.
    engine.StepFrame();
    EXPECT_EQ(MeshRenderer::allEnabled(), (std::vector<MeshRenderer*>{&second}));

    EXPECT_EQ(Engine::Light::main(), nullptr);
    auto& sun = GameObject::Create("sun").AddComponent<Engine::Light>();
    auto& moon = GameObject::Create("moon").AddComponent<Engine::Light>();
    // With two lights enabled, the one created first is the main light; the other takes over when
    // it is disabled.
    EXPECT_EQ(Engine::Light::main(), &sun);
    sun.SetEnabled(false);
    EXPECT_EQ(Engine::Light::main(), &moon);
}

TEST(MeshRenderer, ANewRuntimeStartsWithNoneDrawn) {
    {
        EngineFixture engine;
        GameObject::Create("kept").AddComponent<MeshRenderer>();
        GameObject::Create("sun").AddComponent<Engine::Light>();
    }
    // The first fixture ends with the block above, so the two engines do not overlap. Its renderer
    // and light were left enabled, to show up here if any static state survived.
    EngineFixture engine;
    EXPECT_TRUE(MeshRenderer::allEnabled().empty());
    EXPECT_EQ(Engine::Light::main(), nullptr);
}

}  // namespace
