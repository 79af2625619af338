#include "engine/render/SceneFrame.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Sprite.h"
#include "engine/core/Camera.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Gizmos.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/render/SceneRenderSettings.h"
#include "engine/render/detail/GizmoShapes.h"
#include "support/LogCapture.h"
#include "RenderTestTypes.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::MeshRenderer;
using Engine::PrimitiveMesh;
using Engine::SceneFrame;
using Engine::Vector3;
using TestSupport::EngineFixture;

MeshRenderer& AddRenderer(const char* name, PrimitiveMesh mesh, Vector3 position, Color color = Color::white) {
    GameObject& object = GameObject::Create(name);
    object.transform().SetPosition(position);
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = mesh;
    renderer.color = color;
    return renderer;
}

Engine::Camera& AddCamera(const char* name, Vector3 position, float depth) {
    GameObject& object = GameObject::Create(name);
    object.transform().SetPosition(position);
    auto& camera = object.AddComponent<Engine::Camera>();
    camera.depth = depth;
    return camera;
}

// Faults caught: a vessel's fill level not shown (the mesh drawn whole), shown from the middle or
// the top instead of the bottom, an empty one still drawn, a level beyond full drawn taller.
TEST(SceneFrame, AFillValueShowsTheMeshFilledFromItsBottom) {
    struct Case {
        const char* name;
        bool set;
        float fill;
        bool drawn;
        float height;   // world units, of a cylinder 2 high scaled by 3
    };
    const Case cases[] = {
        {"never set", false, 0.0f, true, 6.0f},  {"empty", true, 0.0f, false, 0.0f},
        {"a quarter", true, 0.25f, true, 1.5f},  {"full", true, 1.0f, true, 6.0f},
        {"beyond full", true, 2.0f, true, 6.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineFixture engine(RenderTests::RenderFixtureOptions());
        AddCamera("camera", {0, 0, -20}, 0);
        MeshRenderer& water = AddRenderer("water", PrimitiveMesh::Cylinder, {0, 1, 0});
        water.transform().SetLocalScale({1, 3, 1});
        if (c.set) water.SetFloat("_FillValue", c.fill);
        SceneFrame frame;
        Engine::BuildSceneFrame(frame);
        ASSERT_EQ(frame.instances.size(), c.drawn ? 1u : 0u);
        if (!c.drawn) continue;
        const Engine::MeshInstance& drawn = frame.instances[0];
        const Vector3 up{drawn.model[4], drawn.model[5], drawn.model[6]};
        const float centre = drawn.model[13];
        // Local y runs from -1 to 1: the bottom stays at 1 - 3.
        EXPECT_NEAR(up.y * 2.0f, c.height, 1e-5f);
        EXPECT_NEAR(centre - up.y, -2.0f, 1e-5f);
    }
}

// Faults caught: one draw per renderer instead of per mesh kind, mirrored objects drawn with the
// wrong winding (they would vanish), invisible renderers drawn.
TEST(SceneFrame, OpaqueRenderersAreGroupedByMeshAndMirroring) {
    EngineFixture engine(RenderTests::RenderFixtureOptions());
    AddCamera("camera", {0, 0, -10}, 0);
    AddRenderer("a", PrimitiveMesh::Sphere, {0, 0, 0});
    AddRenderer("b", PrimitiveMesh::Cube, {1, 0, 0});
    AddRenderer("c", PrimitiveMesh::Sphere, {2, 0, 0});
    AddRenderer("mirrored", PrimitiveMesh::Cube, {3, 0, 0}).transform().SetLocalScale({-1, 1, 1});
    AddRenderer("twice mirrored", PrimitiveMesh::Cube, {4, 0, 0}).transform().SetLocalScale({-1, -1, 1});
    AddRenderer("invisible", PrimitiveMesh::Cone, {5, 0, 0}, Color::clear);
    SceneFrame frame;
    Engine::BuildSceneFrame(frame);
    ASSERT_EQ(frame.cameras.size(), 1u);
    const std::vector<Engine::InstanceGroup>& groups = frame.cameras[0].opaqueGroups;
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].mesh, PrimitiveMesh::Cube);
    EXPECT_FALSE(groups[0].mirrored);
    EXPECT_EQ(groups[0].count, 2);
    EXPECT_EQ(groups[1].mesh, PrimitiveMesh::Cube);
    EXPECT_TRUE(groups[1].mirrored);
    EXPECT_EQ(groups[1].count, 1);
    EXPECT_EQ(groups[2].mesh, PrimitiveMesh::Sphere);
    EXPECT_EQ(groups[2].count, 2);
    EXPECT_EQ(frame.instances.size(), 5u);
    // At the same depth, instance order inside a group keeps the enable order: b before twice mirrored.
    EXPECT_FLOAT_EQ(frame.instances[0].model[12], 1.0f);
    EXPECT_FLOAT_EQ(frame.instances[1].model[12], 4.0f);
}

// Faults caught: transparent objects drawn near to far (hiding what is behind), or sorted for one
// camera only.
TEST(SceneFrame, TransparentRenderersGoFarToNearForEachCamera) {
    EngineFixture engine(RenderTests::RenderFixtureOptions());
    AddCamera("front", {0, 0, -10}, 0);
    Engine::Camera& back = AddCamera("back", {0, 0, 10}, 1);
    back.transform().SetRotation(Engine::Quaternion::Euler(0, 180, 0));
    const Color glass{1, 1, 1, 0.5f};
    AddRenderer("near front", PrimitiveMesh::Sphere, {0, 0, -5}, glass);
    AddRenderer("far from front", PrimitiveMesh::Cube, {0, 0, 5}, glass);
    AddRenderer("middle", PrimitiveMesh::Sphere, {0, 0, 0}, glass);
    SceneFrame frame;
    Engine::BuildSceneFrame(frame);
    ASSERT_EQ(frame.cameras.size(), 2u);
    auto order = [&frame](const Engine::CameraPass& pass) {
        std::vector<float> z;
        for (const Engine::InstanceGroup& group : pass.transparentGroups) {
            for (int i = 0; i < group.count; ++i)
                z.push_back(
                    frame.instances[static_cast<std::size_t>(group.first) + static_cast<std::size_t>(i)].model[14]);
        }
        return z;
    };
    EXPECT_EQ(order(frame.cameras[0]), (std::vector<float>{5, 0, -5}));
    EXPECT_EQ(order(frame.cameras[1]), (std::vector<float>{-5, 0, 5}));
    EXPECT_TRUE(frame.cameras[0].opaqueGroups.empty());
}

// Faults caught: cameras drawn out of depth order, a later camera wiping the earlier picture,
// the scene's background colour ignored.
TEST(SceneFrame, CamerasInDepthOrderAndTheFirstClears) {
    EngineFixture engine(RenderTests::RenderFixtureOptions());
    Engine::Camera& overlay = AddCamera("overlay", {0, 5, 0}, 5);
    Engine::Camera& main = AddCamera("main", {0, 0, 0}, -1);
    main.backgroundColor = Color(0.1f, 0.2f, 0.3f, 0.0f);
    overlay.backgroundColor = Color::red;
    SceneFrame frame;
    Engine::BuildSceneFrame(frame);
    ASSERT_EQ(frame.cameras.size(), 2u);
    EXPECT_TRUE(frame.cameras[0].clearsColor);
    EXPECT_FALSE(frame.cameras[1].clearsColor);
    EXPECT_EQ(frame.cameras[0].clearColor, main.backgroundColor);
    EXPECT_FLOAT_EQ(frame.cameras[1].view.inverse().GetPosition().y, 5.0f);

    auto& settings = GameObject::Create("settings").AddComponent<Engine::SceneRenderSettings>();
    settings.backgroundColor = Color::green;
    settings.Apply();
    Engine::BuildSceneFrame(frame);
    EXPECT_EQ(frame.cameras[0].clearColor, Color::green);
}

// The normal matrix keeps normals perpendicular to the surface under a stretching scale.
TEST(SceneFrame, NormalsStayPerpendicularUnderScale) {
    EngineFixture engine(RenderTests::RenderFixtureOptions());
    AddCamera("camera", {0, 0, -10}, 0);
    MeshRenderer& renderer = AddRenderer("stretched", PrimitiveMesh::Sphere, {0, 0, 0});
    renderer.transform().SetLocalScale({4, 1, 1});
    renderer.transform().SetRotation(Engine::Quaternion::Euler(0, 0, 30));
    SceneFrame frame;
    Engine::BuildSceneFrame(frame);
    ASSERT_EQ(frame.instances.size(), 1u);
    const Engine::MeshInstance& instance = frame.instances[0];
    const Engine::Matrix4x4 model = renderer.transform().localToWorldMatrix();
    // A surface direction along local (1, -1, 0) against the local normal (1, 1, 0) of a 45 degree face.
    const Vector3 tangent = model.MultiplyVector({1, -1, 0});
    const Vector3 n{1, 1, 0};
    const Vector3 normal{instance.normal[0] * n.x + instance.normal[4] * n.y + instance.normal[8] * n.z,
                         instance.normal[1] * n.x + instance.normal[5] * n.y + instance.normal[9] * n.z,
                         instance.normal[2] * n.x + instance.normal[6] * n.y + instance.normal[10] * n.z};
    EXPECT_NEAR(Vector3::Dot(normal, tangent), 0.0f, 1e-4f);
}

TEST(SceneFrame, LightAndLiveDebugLines) {
    EngineFixture engine(RenderTests::RenderFixtureOptions());
    Engine::Time::SetMaximumDeltaTime(1.0f);   // frames of up to a second stand for game time here, not stalls
    SceneFrame frame;
    Engine::BuildSceneFrame(frame);
    EXPECT_FALSE(frame.hasLight);

    GameObject& sun = GameObject::Create("sun");
    sun.transform().SetRotation(Engine::Quaternion::Euler(90, 0, 0));
    auto& light = sun.AddComponent<Engine::Light>();
    light.color = Color(1, 0.5f, 0.5f, 1);
    light.intensity = 2;
    engine.StepFrame();
    Engine::Debug::DrawLine({0, 0, 0}, {1, 0, 0}, Color::green);
    Engine::Debug::DrawLine({0, 0, 0}, {0, 1, 0}, Color::blue, 1.0f);
    Engine::BuildSceneFrame(frame);
    EXPECT_TRUE(frame.hasLight);
    EXPECT_TRUE((frame.lightDirection - Vector3::down).Magnitude() < 1e-5f);
    EXPECT_EQ(frame.lightColor, Color(2, 1, 1, 2));
    EXPECT_EQ(frame.lines.size(), 4u);
    // The one-frame line is gone next frame; the timed one lasts its second.
    engine.StepFrame(0.5f);
    Engine::BuildSceneFrame(frame);
    ASSERT_EQ(frame.lines.size(), 2u);
    EXPECT_FLOAT_EQ(frame.lines[1].position[1], 1.0f);
    engine.StepFrame(0.6f);
    Engine::BuildSceneFrame(frame);
    EXPECT_TRUE(frame.lines.empty());
}

// Faults caught: callbacks run out of order or around the wrong camera, the pass not keeping the
// settings of its own moment (fog off for one camera leaking to the others or missing), a removed
// callback still run, one failing callback stopping the others.
TEST(SceneFrame, RenderCallbacksRunAroundEachCameraAndItsPassKeepsTheirSettings) {
    EngineFixture engine(RenderTests::RenderFixtureOptions());
    Engine::RenderSettings::SetFog(true);
    Engine::Camera& first = AddCamera("first", {0, 0, -10}, 0);
    Engine::Camera& second = AddCamera("second", {0, 0, -10}, 1);
    std::vector<std::string> calls;
    second.AddRenderCallbacks(
        [&calls] {
            calls.push_back("before second");
            Engine::RenderSettings::SetFog(false);
        },
        [&calls] {
            calls.push_back("after second");
            Engine::RenderSettings::SetFog(true);
        });
    const int removed = first.AddRenderCallbacks([&calls] { calls.push_back("removed"); }, nullptr);
    first.AddRenderCallbacks([] { throw std::runtime_error("broken callback"); },
                             [&calls] { calls.push_back("after first"); });
    first.AddRenderCallbacks([&calls] { calls.push_back("before first"); }, nullptr);
    first.RemoveRenderCallbacks(removed);

    TestSupport::LogCapture log;
    SceneFrame frame;
    Engine::BuildSceneFrame(frame);
    ASSERT_EQ(frame.cameras.size(), 2u);
    EXPECT_EQ(calls, (std::vector<std::string>{"before first", "after first", "before second", "after second"}));
    EXPECT_TRUE(frame.cameras[0].settings.fog);
    EXPECT_FALSE(frame.cameras[1].settings.fog);
    EXPECT_TRUE(Engine::RenderSettings::fog());
    EXPECT_TRUE(log.Contains("broken callback"));
}

// The instances of one camera pass in drawing order, by their x position.
std::vector<float> PassXs(const SceneFrame& frame, const Engine::CameraPass& pass) {
    std::vector<float> xs;
    for (const auto* groups : {&pass.opaqueGroups, &pass.transparentGroups}) {
        for (const Engine::InstanceGroup& group : *groups) {
            for (int i = 0; i < group.count; ++i)
                xs.push_back(
                    frame.instances[static_cast<std::size_t>(group.first) + static_cast<std::size_t>(i)].model[12]);
        }
    }
    return xs;
}

// Faults caught: objects behind the camera, beside its view or past its far plane still drawn
// (all their triangles shaded for nothing); a large object whose centre is outside the view left
// out though part of it shows; culling done for one camera only; a broken transform reaching the
// depth ordering.
TEST(SceneFrame, EachCameraDrawsOnlyWhatItsViewHolds) {
    EngineFixture engine(RenderTests::RenderFixtureOptions());
    AddCamera("forward", {0, 0, 0}, 0);
    Engine::Camera& backward = AddCamera("backward", {0, 0, 0}, 1);
    backward.transform().SetRotation(Engine::Quaternion::Euler(0, 180, 0));
    AddRenderer("in front", PrimitiveMesh::Sphere, {1, 0, 10});
    AddRenderer("behind", PrimitiveMesh::Cube, {2, 0, -10});
    AddRenderer("beside", PrimitiveMesh::Sphere, {300, 0, 10});
    AddRenderer("past the far plane", PrimitiveMesh::Sphere, {4, 0, 2000});
    AddRenderer("large, centre outside", PrimitiveMesh::Sphere, {30, 0, 10}).transform().SetLocalScale({50, 50, 50});
    AddRenderer("transparent behind", PrimitiveMesh::Sphere, {6, 0, -20}, Color(1, 1, 1, 0.5f));
    AddRenderer("not a number", PrimitiveMesh::Sphere, {std::nanf(""), 0, 10}, Color(1, 1, 1, 0.5f));
    SceneFrame frame;
    Engine::BuildSceneFrame(frame);
    ASSERT_EQ(frame.cameras.size(), 2u);
    EXPECT_EQ(PassXs(frame, frame.cameras[0]), (std::vector<float>{1, 30}));
    EXPECT_EQ(PassXs(frame, frame.cameras[1]), (std::vector<float>{2, 30, 6}));
    EXPECT_EQ(frame.culledInstances, 5 + 4);
}

// Faults caught: distant round meshes drawn at full detail (or near ones coarse), shapes without
// detail levels given one, a large object far away made coarse; opaque instances of one group not
// near to far.
TEST(SceneFrame, RoundMeshesTakeADetailLevelFittingTheirSizeOnScreen) {
    struct Case {
        const char* name;
        PrimitiveMesh mesh;
        float distance;
        float scale;
        int expectedDetail;
    };
    // The headless screen is 1920 pixels high: a unit sphere 60 metres away is some 14 pixels across.
    const Case cases[] = {
        {"near sphere", PrimitiveMesh::Sphere, 3, 1, 0},
        {"sphere at 60 metres", PrimitiveMesh::Sphere, 60, 1, 1},
        {"sphere at 300 metres", PrimitiveMesh::Sphere, 300, 1, 2},
        {"large sphere at 300 metres", PrimitiveMesh::Sphere, 300, 100, 0},
        {"capsule at 300 metres", PrimitiveMesh::Capsule, 300, 1, 2},
        {"cube at 300 metres", PrimitiveMesh::Cube, 300, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineFixture engine(RenderTests::RenderFixtureOptions());
        AddCamera("camera", {0, 0, 0}, 0);
        AddRenderer("shape", c.mesh, {0, 0, c.distance}).transform().SetLocalScale({c.scale, c.scale, c.scale});
        SceneFrame frame;
        Engine::BuildSceneFrame(frame);
        ASSERT_EQ(frame.cameras.at(0).opaqueGroups.size(), 1u);
        EXPECT_EQ(frame.cameras[0].opaqueGroups[0].detail, c.expectedDetail);
    }
    EngineFixture engine(RenderTests::RenderFixtureOptions());
    AddCamera("camera", {0, 0, 0}, 0);
    AddRenderer("far", PrimitiveMesh::Cube, {0.1f, 0, 9});
    AddRenderer("near", PrimitiveMesh::Cube, {0.2f, 0, 3});
    AddRenderer("middle", PrimitiveMesh::Cube, {0.3f, 0, 6});
    SceneFrame frame;
    Engine::BuildSceneFrame(frame);
    EXPECT_EQ(PassXs(frame, frame.cameras.at(0)), (std::vector<float>{0.2f, 0.3f, 0.1f}));
}

// Faults caught: debug shapes drawn where they are hidden (a release build), gizmos kept from one
// frame to the next (they pile up), wire shapes missing edges, solid ones missing.
TEST(SceneFrame, GizmosAndDebugLinesComeOnlyWithDebugShapes) {
    auto drawShapes = [] {
        Engine::Gizmos::DrawWireCube(Vector3::zero, Vector3::one);
        Engine::Gizmos::DrawWireSphere(Vector3::zero, 1.0f);
        Engine::Gizmos::DrawLine(Vector3::zero, Vector3::one);
        Engine::Gizmos::DrawSphere({0, 0, 5}, 1.0f);
        Engine::Gizmos::DrawCube({1, 0, 5}, Vector3::one);
        Engine::Debug::DrawLine(Vector3::zero, Vector3::up, Color::green);
    };
    EngineFixture engine(RenderTests::RenderFixtureOptions());
    AddCamera("camera", {0, 0, -10}, 0);
    SceneFrame frame;
    drawShapes();
    Engine::BuildSceneFrame(frame, true);
    const std::size_t wireCube = 12;
    const std::size_t wireSphere = std::size_t{3} * Engine::detail::wireCircleSegments;
    EXPECT_EQ(frame.lines.size(), (wireCube + wireSphere + 1 + 1) * 2);
    EXPECT_EQ(frame.instances.size(), 2u);
    EXPECT_TRUE(Engine::Gizmos::Recorded().empty());
    Engine::BuildSceneFrame(frame, true);
    EXPECT_EQ(frame.lines.size(), 2u);   // the debug line lives out its frame; the gizmos are gone
    EXPECT_TRUE(frame.instances.empty());

    engine.StepFrame();
    drawShapes();
    Engine::BuildSceneFrame(frame, false);
    EXPECT_TRUE(frame.lines.empty());
    EXPECT_TRUE(frame.instances.empty());
    EXPECT_TRUE(Engine::Gizmos::Recorded().empty());
}

// Faults caught: disabled sprite renderers drawn, ones with nothing to show drawn, the enable
// order lost.
TEST(SceneFrame, EnabledSpriteRenderersWithSomethingToShow) {
    EngineFixture engine(RenderTests::RenderFixtureOptions());
    Engine::Sprite sprite("Leaf", {50, 100});
    auto add = [&sprite](const char* name, Vector3 position) -> Engine::SpriteRenderer& {
        GameObject& object = GameObject::Create(name);
        object.transform().SetPosition(position);
        auto& renderer = object.AddComponent<Engine::SpriteRenderer>();
        renderer.sprite = &sprite;
        return renderer;
    };
    add("first", {1, 0, 0});
    add("disabled", {2, 0, 0}).SetEnabled(false);
    add("no sprite", {3, 0, 0}).sprite = nullptr;
    add("clear", {4, 0, 0}).color = Color::clear;
    add("inactive", {5, 0, 0}).gameObject().SetActive(false);
    add("last", {6, 0, 0}).sortingOrder = 3;
    SceneFrame frame;
    Engine::BuildSceneFrame(frame);
    ASSERT_EQ(frame.sprites.size(), 2u);
    EXPECT_FLOAT_EQ(frame.sprites[0].world.m03, 1.0f);
    EXPECT_EQ(frame.sprites[0].size, Engine::Vector2(0.5f, 1.0f));
    EXPECT_FLOAT_EQ(frame.sprites[1].world.m03, 6.0f);
    EXPECT_EQ(frame.sprites[1].sortingOrder, 3);
}

// Faults caught: particles not drawn, drawn for a system that is switched off or has no renderer,
// drawn where the system is not (local space ignored), drawn opaque, lit (a dark side), not faded
// at the end of their life, or drawn at size 0 (hidden coins).
TEST(SceneFrame, LiveParticlesOfRenderedSystemsAreUnlitTransparentDiscs) {
    EngineFixture engine(RenderTests::RenderFixtureOptions());
    AddCamera("Camera", {0, 0, -10}, 0);
    auto add = [](const char* name, Vector3 position, bool withRenderer) -> Engine::ParticleSystem& {
        GameObject& object = GameObject::Create(name);
        object.transform().SetPosition(position);
        object.SetActive(false);
        auto& system = object.AddComponent<Engine::ParticleSystem>();
        system.bursts = {{0.0f, 2}};
        system.startLifetime = 1.0f;
        system.startSize = 0.5f;
        system.startColor = Color(1.0f, 0.5f, 0.0f, 1.0f);
        object.SetActive(true);
        if (withRenderer) object.AddComponent<Engine::ParticleSystemRenderer>();
        return system;
    };
    Engine::ParticleSystem& shown = add("shown", {1, 2, 0}, true);
    add("no renderer", {0, 0, 0}, false);
    add("inactive", {0, 0, 0}, true).gameObject().SetActive(false);
    add("renderer off", {0, 0, 0}, true).GetComponent<Engine::ParticleSystemRenderer>()->SetEnabled(false);

    std::vector<Engine::Particle> particles(2);
    ASSERT_EQ(shown.GetParticles(particles), 2);
    particles[0].position = {0.0f, 1.0f, 0.0f};
    particles[1].remainingLifetime = 0.15f;   // half way through its last 0.3 s: half faded
    shown.SetParticles(particles, 2);
    SceneFrame frame;
    Engine::BuildSceneFrame(frame);
    EXPECT_EQ(frame.particles, 2);
    ASSERT_EQ(frame.instances.size(), 2u);
    ASSERT_EQ(frame.cameras.size(), 1u);
    EXPECT_TRUE(frame.cameras[0].opaqueGroups.empty());
    ASSERT_EQ(frame.cameras[0].transparentGroups.size(), 1u);
    EXPECT_EQ(frame.cameras[0].transparentGroups[0].mesh, PrimitiveMesh::Sphere);
    for (const Engine::MeshInstance& instance : frame.instances) {
        EXPECT_FLOAT_EQ(instance.model[0], 0.5f) << "the particle's size";
        EXPECT_FLOAT_EQ(instance.color[0] + instance.color[1] + instance.color[2], 0.0f) << "no lit colour";
        EXPECT_FLOAT_EQ(instance.emission[0], 1.0f);
        EXPECT_FLOAT_EQ(instance.emission[1], 128.0f / 255.0f);
        EXPECT_FLOAT_EQ(instance.params[0], 0.0f) << "no highlight";
    }
    // Far to near: both are as far from the camera; the moved one is at the system's place + (0, 1, 0).
    std::vector<float> heights, alphas;
    for (const Engine::MeshInstance& instance : frame.instances) {
        heights.push_back(instance.model[13]);
        alphas.push_back(instance.color[3]);
    }
    EXPECT_TRUE((heights == std::vector<float>{3.0f, 2.0f}) || (heights == std::vector<float>{2.0f, 3.0f}));
    EXPECT_FLOAT_EQ(alphas[0] + alphas[1], 1.5f) << "one opaque, one half faded";

    particles[0].startSize = 0.0f;
    shown.SetParticles(particles, 2);
    Engine::BuildSceneFrame(frame);
    EXPECT_EQ(frame.particles, 1) << "a particle of size 0 is not drawn";
}

}  // namespace
