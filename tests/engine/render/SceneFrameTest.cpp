#include "engine/render/SceneFrame.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderSettings.h"
#include "RenderTestTypes.h"
#include "support/LogCapture.h"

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
            for (int i = 0; i < group.count; ++i) z.push_back(frame.instances[static_cast<std::size_t>(group.first + i)].model[14]);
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
    first.AddRenderCallbacks([] { throw std::runtime_error("broken callback"); }, [&calls] { calls.push_back("after first"); });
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

}  // namespace
