// Drawing a busy frame offscreen on this machine's GL (software on the build machines): 500 mesh
// renderers and 300 UI widgets (images, sliced sprites, fills, rich-text labels) at 540 x 960.
// Reported: frames per second and milliseconds per frame for the whole frame (engine step, our
// draw-list building, GL submission and drawing, presenting), and separately the CPU time of our
// own draw-list building (scene gathering plus UI vertices).

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SceneFrame.h"
#include "engine/render/SceneRenderSettings.h"
#include "engine/render/Window.h"
#include "engine/render/detail/FontSet.h"
#include "engine/render/detail/UiDrawBuilder.h"
#include "engine/platform/Screen.h"
#include "engine/scene/ResourceService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "support/EngineFixture.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

constexpr int meshCount = 500;
constexpr int widgetCount = 300;

TestSupport::EngineFixtureOptions Options() {
    TestSupport::EngineFixtureOptions options;
    options.assetsDir = POMVALE_ASSETS_DIR;
    options.registerTypes = [](Engine::TypeRegistry& registry) {
        Engine::RegisterEngineUiTypes(registry);
        Engine::RegisterEngineRenderTypes(registry);
    };
    return options;
}

void BuildGarden() {
    GameObject& camera = GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetPosition({0, 12, -22});
    camera.transform().SetEulerAngles({30, 0, 0});
    camera.AddComponent<Engine::Camera>();
    GameObject::Create("Sun").transform().SetEulerAngles({50, -30, 0});
    GameObject::Find("Sun")->AddComponent<Engine::Light>();
    auto& settings = GameObject::Create("Settings").AddComponent<Engine::SceneRenderSettings>();
    settings.fog = true;
    settings.fogDensity = 0.02f;
    settings.Apply();
    const Engine::PrimitiveMesh kinds[] = {Engine::PrimitiveMesh::Cube, Engine::PrimitiveMesh::Sphere, Engine::PrimitiveMesh::Cylinder,
                                           Engine::PrimitiveMesh::Capsule, Engine::PrimitiveMesh::Cone};
    for (int i = 0; i < meshCount; ++i) {
        GameObject& object = GameObject::Create("Plant " + std::to_string(i));
        object.transform().SetPosition({static_cast<float>(i % 25) * 1.2f - 14.4f, 0.0f, static_cast<float>(i / 25) * 1.5f});
        object.transform().SetEulerAngles({0, static_cast<float>(i * 17 % 360), 0});
        object.transform().SetLocalScale({0.6f, 0.6f, 0.6f});
        auto& renderer = object.AddComponent<Engine::MeshRenderer>();
        renderer.mesh = kinds[i % 5];
        renderer.color = Color(0.2f + 0.6f * static_cast<float>(i % 7) / 7.0f, 0.6f, 0.3f, i % 20 == 0 ? 0.6f : 1.0f);
    }
}

void BuildUi() {
    GameObject& root = GameObject::Create("Canvas");
    root.AddComponent<Engine::Canvas>();
    auto& scaler = root.AddComponent<Engine::CanvasScaler>();
    scaler.uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1080, 1920};
    auto* rounded = Engine::Resources::Load<Engine::Sprite>("RoundedRect");
    for (int i = 0; i < widgetCount; ++i) {
        GameObject& object = GameObject::Create("Widget " + std::to_string(i), &root.transform());
        Engine::RectTransform& rect = Engine::UiSystem::EnsureRectTransform(object);
        rect.SetSizeDelta({160, 70});
        rect.SetAnchoredPosition({static_cast<float>(i % 6) * 170.0f - 425.0f, static_cast<float>(i / 6) * 36.0f - 900.0f});
        switch (i % 3) {
            case 0: {
                auto& image = object.AddComponent<Engine::Image>();
                image.sprite = rounded;
                image.type = Engine::Image::Type::Sliced;
                image.color = Color(1.0f, 0.85f, 0.4f, 0.9f);
                break;
            }
            case 1: {
                auto& label = object.AddComponent<Engine::Label>();
                label.text = "Seed <b>" + std::to_string(i) + "</b> <color=#2a7>ready</color>";
                label.fontSize = 26;
                label.alignment = Engine::TextAnchor::MiddleCenter;
                label.color = Color(0.1f, 0.1f, 0.1f, 1.0f);
                break;
            }
            default: {
                auto& image = object.AddComponent<Engine::Image>();
                image.type = Engine::Image::Type::Filled;
                image.fillMethod = Engine::Image::FillMethod::Radial360;
                image.SetFillAmount(static_cast<float>(i % 10) / 10.0f + 0.05f);
                image.color = Color(0.3f, 0.5f, 0.9f, 1.0f);
                break;
            }
        }
    }
}

struct Scene {
    TestSupport::EngineFixture engine{Options()};
    std::unique_ptr<Engine::Window> window;

    Scene() {
        Engine::WindowOptions options;
        options.offscreen = true;
        options.resizable = false;
        window = Engine::Window::Open(options);
        if (window) window->Attach(engine.runtime());
        BuildGarden();
        BuildUi();
        // The first frames read the sprite and compile the driver's shaders; the figures are
        // about the frames after.
        for (int i = 0; i < 3 && window; ++i) {
            (void)window->PumpEvents(engine.runtime());
            engine.StepFrame();
            window->Render();
            window->Present();
        }
    }
};

void RenderFrame(benchmark::State& state) {
    Scene scene;
    if (!scene.window) {
        state.SkipWithError("no offscreen window");
        return;
    }
    double sceneBuild = 0.0;
    double uiBuild = 0.0;
    double submit = 0.0;
    for (auto _ : state) {
        (void)scene.window->PumpEvents(scene.engine.runtime());
        scene.engine.StepFrame();
        scene.window->Render();
        scene.window->Present();
        const Engine::RenderStats& stats = scene.window->renderStats();
        sceneBuild += stats.sceneBuildMs;
        uiBuild += stats.uiBuildMs;
        submit += stats.submitMs;
    }
    const auto frames = static_cast<double>(state.iterations());
    const Engine::RenderStats& last = scene.window->renderStats();
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["scene_list_ms"] = sceneBuild / frames;
    state.counters["ui_list_ms"] = uiBuild / frames;
    state.counters["our_lists_ms"] = (sceneBuild + uiBuild) / frames;
    state.counters["gl_submit_ms"] = submit / frames;
    state.counters["meshes"] = last.meshInstances;
    state.counters["ui_items"] = last.uiItems;
    state.counters["ui_vertices"] = last.uiVertices;
    state.counters["draw_calls"] = last.drawCalls;
}
BENCHMARK(RenderFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The scene half of our draw-list building alone, headless.
void BuildSceneFrameOnly(benchmark::State& state) {
    TestSupport::EngineFixture engine(Options());
    BuildGarden();
    engine.StepFrame();
    Engine::SceneFrame frame;
    for (auto _ : state) {
        Engine::BuildSceneFrame(frame);
        benchmark::DoNotOptimize(frame.instances.data());
    }
}
BENCHMARK(BuildSceneFrameOnly)->Unit(benchmark::kMicrosecond);

// The UI half of our draw-list building alone, headless: the font atlas without a GPU, sprites
// without pictures (drawn as plain rectangles).
void BuildUiDrawListOnly(benchmark::State& state) {
    struct NoPictures final : Engine::detail::ISpritePictures {
        const Engine::detail::SpritePicture* Find(const Engine::Sprite&) override { return nullptr; }
    } pictures;
    TestSupport::EngineFixture engine(Options());
    Engine::Screen::SetSize(540, 960);
    BuildUi();
    engine.StepFrame();
    Engine::detail::FontSet fonts;
    Engine::detail::UiDrawBuilder builder(fonts);
    const std::vector<Engine::WorldSprite> noSprites;
    for (auto _ : state) {
        const Engine::detail::UiFrame& ui = builder.Build(Engine::UiSystem::drawList(), noSprites, 540, 960, pictures);
        benchmark::DoNotOptimize(ui.screen.vertices.data());
    }
    state.counters["ui_vertices"] = builder.stats().vertices;
}
BENCHMARK(BuildUiDrawListOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
