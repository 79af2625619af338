// What the renderer draws, checked in screenshots of small scenes made in code: meshes and their
// winding, light, fog, transparency, background colours, cameras, debug lines and gizmos.

#include "engine/render/FrameRenderer.h"

#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Gizmos.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderSettings.h"
#include "RenderFixture.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::MeshRenderer;
using Engine::PrimitiveMesh;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;
using RenderTests::AddMainCamera;
using RenderTests::Near;
using RenderTests::Picture;
using RenderTests::RenderFixture;
using RenderTests::Rgb;
using RenderTests::Show;

MeshRenderer& AddMesh(PrimitiveMesh mesh, Vector3 position, Color color) {
    GameObject& object = GameObject::Create("Mesh");
    object.transform().SetPosition(position);
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = mesh;
    renderer.color = color;
    renderer.smoothness = 0.0f;
    return renderer;
}

// A light shining along +z: surfaces that face the default camera are fully lit.
void AddLightFromTheCamera() { GameObject::Create("Sun").AddComponent<Engine::Light>(); }

Vector2 Centre(const RenderFixture& render) {
    return {static_cast<float>(render.width()) * 0.5f, static_cast<float>(render.height()) * 0.5f};
}

// Faults caught: a mesh missing, or wound the wrong way so its front is culled and its inside
// shows (dark: the inside faces away from the light); mirrored objects turned inside out.
TEST(FrameRenderer, EveryPrimitiveShowsItsLitFront) {
    struct Case {
        const char* name;
        PrimitiveMesh mesh;
        Vector3 scale;
        bool facePlaneToCamera;
    };
    const Case cases[] = {
        {"cube", PrimitiveMesh::Cube, {1, 1, 1}, false},
        {"sphere", PrimitiveMesh::Sphere, {1, 1, 1}, false},
        {"cylinder", PrimitiveMesh::Cylinder, {1, 1, 1}, false},
        {"capsule", PrimitiveMesh::Capsule, {1, 1, 1}, false},
        {"cone", PrimitiveMesh::Cone, {1, 1, 1}, false},
        {"plane", PrimitiveMesh::Plane, {0.1f, 1, 0.1f}, true},
        {"mirrored cube", PrimitiveMesh::Cube, {-1, 1, 1}, false},
        {"mirrored sphere", PrimitiveMesh::Sphere, {1, 1, -1}, false},
        {"cube mirrored twice", PrimitiveMesh::Cube, {-1, -1, 1}, false},
    };
    RenderFixture render;
    AddMainCamera({0, 0, -5});
    AddLightFromTheCamera();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshRenderer& mesh = AddMesh(c.mesh, {0, 0, 0}, Color::white);
        mesh.transform().SetLocalScale(c.scale);
        // The plane's face (its y axis) turned toward the camera.
        if (c.facePlaneToCamera) mesh.transform().SetRotation(Quaternion::LookRotation(Vector3::up, Vector3::back));
        const Picture shot = render.Shot();
        const Rgb pixel = shot.At(Centre(render));
        EXPECT_GT(pixel.r, 220) << Show(pixel);
        EXPECT_GT(pixel.b, 220) << Show(pixel);
        // The picture's corner shows the camera's background.
        EXPECT_TRUE(Near(shot.AtRow(0, 0), Color::black)) << Show(shot.AtRow(0, 0));
        render.engine().runtime().DestroyImmediate(&mesh.gameObject());
    }
}

// Faults caught: the light's colour or the ambient light ignored, a surface turned from the light
// still lit.
TEST(FrameRenderer, LightAndAmbientColourSurfaces) {
    RenderFixture render;
    AddMainCamera({0, 0, -5});
    auto& light = GameObject::Create("Sun").AddComponent<Engine::Light>();
    light.color = Color(1.0f, 0.5f, 0.0f, 1.0f);
    light.intensity = 0.5f;
    Engine::RenderSettings::SetAmbientLight({0.2f, 0.2f, 0.2f, 1.0f});
    AddMesh(PrimitiveMesh::Cube, {-1, 0, 0}, Color::white);
    MeshRenderer& turned = AddMesh(PrimitiveMesh::Cube, {1, 0, 0}, Color::white);
    turned.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    turned.transform().SetRotation(Quaternion::Euler(0, 180, 0));
    light.transform().SetRotation(Quaternion::Euler(0, 0, 0));
    const Picture shot = render.Shot();
    const Engine::Camera* camera = Engine::Camera::main();
    const Vector3 left = camera->WorldToScreenPoint({-1, 0, -0.5f});
    // Lit front: ambient 0.2 plus light (1, 0.5, 0) x 0.5.
    EXPECT_TRUE(Near(shot.At({left.x, left.y}), {0.7f, 0.45f, 0.2f, 1.0f})) << Show(shot.At({left.x, left.y}));

    // Light from behind: the faces the camera sees get the ambient light only.
    light.transform().SetRotation(Quaternion::Euler(0, 180, 0));
    const Picture back = render.Shot();
    EXPECT_TRUE(Near(back.At({left.x, left.y}), {0.2f, 0.2f, 0.2f, 1.0f})) << Show(back.At({left.x, left.y}));
}

// The GPU's fog matches RenderSettings::FogAmount at the surface's depth, for every mode.
TEST(FrameRenderer, FogCoversByDepthAsTheSettingsSay) {
    using Engine::FogMode;
    struct Case {
        const char* name;
        FogMode mode;
        float density;
    };
    const Case cases[] = {{"linear", FogMode::Linear, 0.0f},
                          {"exponential", FogMode::Exponential, 0.03f},
                          {"exponential squared", FogMode::ExponentialSquared, 0.03f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderFixture render;
        AddMainCamera({0, 0, 0});
        // Black and matte, so the pixel is the fog alone: fog colour times the amount.
        MeshRenderer& wall = AddMesh(PrimitiveMesh::Cube, {0, 0, 30}, Color::black);
        wall.transform().SetLocalScale({40, 40, 1});
        Engine::RenderSettingsValues settings;
        settings.fog = true;
        settings.fogMode = c.mode;
        settings.fogColor = Color::magenta;
        settings.fogStartDistance = 10.0f;
        settings.fogEndDistance = 50.0f;
        settings.fogDensity = c.density;
        Engine::RenderSettings::SetValues(settings);
        const float amount = Engine::RenderSettings::FogAmount(settings, 29.5f);
        const Picture shot = render.Shot();
        EXPECT_GT(amount, 0.2f);
        EXPECT_TRUE(Near(shot.At(Centre(render)), Color::magenta * amount)) << Show(shot.At(Centre(render)));
    }
}

// Faults caught: a transparent object hiding what is behind it, or drawn behind an opaque one.
TEST(FrameRenderer, TransparentObjectsBlendOverWhatIsBehind) {
    RenderFixture render;
    AddMainCamera({0, 0, -5});
    Engine::RenderSettings::SetAmbientLight(Color::white);
    AddMesh(PrimitiveMesh::Cube, {0, 0, 2}, Color::red);
    AddMesh(PrimitiveMesh::Sphere, {0, 0, 0}, Color(0.0f, 0.0f, 1.0f, 0.5f));
    const Picture shot = render.Shot();
    EXPECT_TRUE(Near(shot.At(Centre(render)), {0.5f, 0.0f, 0.5f, 1.0f})) << Show(shot.At(Centre(render)));
}

// Faults caught: particles not drawn at all, drawn lit (dark without a light), or not where their
// system is.
TEST(FrameRenderer, ParticlesShowAsDiscsOfTheirColour) {
    RenderFixture render;
    AddMainCamera({0, 0, -5});
    GameObject& object = GameObject::Create("Sparks");
    object.SetActive(false);
    auto& sparks = object.AddComponent<Engine::ParticleSystem>();
    sparks.playOnAwake = false;
    sparks.startLifetime = 10.0f;
    sparks.startSize = 1.0f;
    sparks.startColor = Color(1.0f, 0.8f, 0.1f, 1.0f);
    sparks.bursts = {{0.0f, 1}};
    object.AddComponent<Engine::ParticleSystemRenderer>();
    object.SetActive(true);
    EXPECT_TRUE(Near(render.Shot().At(Centre(render)), Color::black)) << "nothing before it plays";
    sparks.Play();
    const Picture shot = render.Shot();
    EXPECT_TRUE(Near(shot.At(Centre(render)), sparks.startColor, 4)) << Show(shot.At(Centre(render)));
    EXPECT_TRUE(Near(shot.At(Centre(render) + Vector2{150.0f, 0.0f}), Color::black)) << "a small disc, not the screen";
}

// The scene's background colour wins over the camera's; without one the first camera's shows; a
// later camera draws over the picture without clearing it.
TEST(FrameRenderer, BackgroundsAndCameraOrder) {
    {
        RenderFixture render;
        AddMainCamera({0, 0, -5}, Color::blue);
        EXPECT_TRUE(Near(render.Shot().AtRow(5, 5), Color::blue));
        auto& settings = GameObject::Create("Settings").AddComponent<Engine::SceneRenderSettings>();
        settings.backgroundColor = Color(0.2f, 0.6f, 0.4f, 1.0f);
        settings.Apply();
        EXPECT_TRUE(Near(render.Shot().AtRow(5, 5), settings.backgroundColor));
    }
    RenderFixture render;
    Engine::RenderSettings::SetAmbientLight(Color::white);
    AddMainCamera({0, 0, -5}, Color::blue).depth = 0;
    Engine::Camera& second = AddMainCamera({100, 0, -5}, Color::yellow);
    second.depth = 1;
    AddMesh(PrimitiveMesh::Cube, {100, 0, 0}, Color::green);
    AddMesh(PrimitiveMesh::Sphere, {0, 2, 0}, Color::red);
    const Picture shot = render.Shot();
    EXPECT_TRUE(Near(shot.At(Centre(render)), Color::green)) << Show(shot.At(Centre(render)));
    EXPECT_TRUE(Near(shot.AtRow(5, 5), Color::blue));
    const Vector3 sphere = Engine::Camera::allCameras().front()->WorldToScreenPoint({0, 2, 0});
    EXPECT_TRUE(Near(shot.At({sphere.x, sphere.y}), Color::red)) << Show(shot.At({sphere.x, sphere.y}));
}

TEST(FrameRenderer, DebugLinesShowForTheirTime) {
    RenderFixture render;
    AddMainCamera({0, 0, -5});
    Engine::Debug::DrawLine({-10, 0, 0}, {10, 0, 0}, Color::green, 0.1f);
    const Engine::Camera* camera = Engine::Camera::main();
    const Vector3 onLine = camera->WorldToScreenPoint({1, 0, 0});
    Picture shot = render.Shot(1);
    int green = 0;
    for (int dy = -1; dy <= 1; ++dy)
        green += Near(shot.At({onLine.x, onLine.y + static_cast<float>(dy)}), Color::green, 40) ? 1 : 0;
    EXPECT_GE(green, 1);
    render.Frame(0.2f);
    shot = render.Shot(1);
    for (int dy = -1; dy <= 1; ++dy)
        EXPECT_TRUE(Near(shot.At({onLine.x, onLine.y + static_cast<float>(dy)}), Color::black));
}

// Faults caught: gizmos not drawn, drawn without their matrix or colour, wire shapes filled,
// debug shapes shown in a build that hides them, a gizmo of an earlier frame lingering.
TEST(FrameRenderer, GizmosAndDebugLinesShowOnlyWhereDebugShapesAre) {
    auto red = [](Rgb p) { return p.r > 100 && p.g < 60 && p.b < 60; };
    auto green = [](Rgb p) { return p.g > 100 && p.r < 60 && p.b < 60; };
    auto blue = [](Rgb p) { return p.b > 100 && p.r < 60 && p.g < 60; };
    auto black = [](Rgb p) { return p.r < 8 && p.g < 8 && p.b < 8; };
    auto drawShapes = [] {
        Engine::Gizmos::SetColor(Color::red);
        Engine::Gizmos::SetMatrix(Engine::Matrix4x4::TRS({2, 0, 0}, Quaternion::identity, Vector3::one));
        Engine::Gizmos::DrawSphere(Vector3::zero, 0.5f);
        Engine::Gizmos::SetColor(Color::green);
        Engine::Gizmos::SetMatrix(Engine::Matrix4x4::identity);
        Engine::Gizmos::DrawWireCube({-2, 0, 0}, {2, 2, 2});
        Engine::Gizmos::SetColor(Color::blue);
        Engine::Gizmos::DrawCube({0, 2.5f, 0}, {1, 1, 1});
        Engine::Debug::DrawLine({-10, -2.5f, 0}, {10, -2.5f, 0}, Color::green, 1.0f);
    };
    struct Probe {
        const char* name;
        Vector3 world;
        bool (*shown)(Rgb);
    };
    const Probe probes[] = {{"solid sphere moved by its matrix", {2, 0, -0.5f}, red},
                            {"wire cube's front right edge", {-1, 0, -1}, green},
                            {"solid cube", {0, 2.5f, -0.5f}, blue},
                            {"debug line", {1, -2.5f, 0}, green}};
    auto nearLine = [](const Picture& shot, Vector3 screen, bool (*matches)(Rgb)) {
        for (int d = -1; d <= 1; ++d) {
            if (matches(shot.At({screen.x + static_cast<float>(d), screen.y})) ||
                matches(shot.At({screen.x, screen.y + static_cast<float>(d)}))) {
                return true;
            }
        }
        return false;
    };
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "develop" : "release");
        RenderFixture render;
        render.window().SetDebugShapesShown([shown] { return shown; });
        AddMainCamera({0, 0, -8});
        drawShapes();
        const Picture shot = render.Shot(1);
        const Engine::Camera& camera = *Engine::Camera::main();
        for (const Probe& probe : probes) {
            SCOPED_TRACE(probe.name);
            const Vector3 screen = camera.WorldToScreenPoint(probe.world);
            EXPECT_EQ(nearLine(shot, screen, probe.shown), shown) << Show(shot.At({screen.x, screen.y}));
            if (!shown) {
                EXPECT_TRUE(nearLine(shot, screen, black));
            }
        }
        // A wire cube is its edges only.
        const Vector3 inside = camera.WorldToScreenPoint({-2, 0.5f, 0});
        EXPECT_TRUE(black(shot.At({inside.x, inside.y}))) << Show(shot.At({inside.x, inside.y}));
        // Gizmos last the frame they were drawn in; the timed line lasts its second.
        const Picture next = render.Shot(1);
        const Vector3 sphere = camera.WorldToScreenPoint({2, 0, -0.5f});
        EXPECT_TRUE(black(next.At({sphere.x, sphere.y}))) << Show(next.At({sphere.x, sphere.y}));
        const Vector3 line = camera.WorldToScreenPoint({1, -2.5f, 0});
        EXPECT_EQ(nearLine(next, line, green), shown);
    }
}

TEST(FrameRenderer, CountsItsWork) {
    RenderFixture render;
    AddMainCamera({0, 0, -5});
    for (int i = 0; i < 10; ++i)
        AddMesh(i % 2 == 0 ? PrimitiveMesh::Cube : PrimitiveMesh::Sphere, {0, 0, static_cast<float>(i)}, Color::white);
    render.Frame();
    const Engine::RenderStats& stats = render.window().renderStats();
    EXPECT_EQ(stats.cameras, 1);
    EXPECT_EQ(stats.meshInstances, 10);
    EXPECT_EQ(stats.drawCalls, 2);
    EXPECT_GE(stats.sceneBuildMs, 0.0);
}

}  // namespace
