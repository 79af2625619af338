// Drawing a busy frame offscreen on this machine's GL (software on the build machines): 500 mesh
// renderers, 12 particle bursts of 16 and 300 UI widgets (images, sliced sprites, fills, rich-text labels) at 540 x
// 960, and the same garden with the world-space content a garden shows (icons as billboarded sprite renderers, world
// canvases with amount panels and floating "+1" texts). Reported: frames per second and milliseconds per frame for the
// whole frame (engine step, our draw-list building, GL submission and drawing, presenting), and separately the CPU time
// of our own draw-list building (scene gathering plus UI vertices). Then the start of a window up to its first drawn
// frame of a main menu: window, GL context, shaders and font atlas, the menu, the first frame read back.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/assets/Sprite.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/platform/Screen.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SceneFrame.h"
#include "engine/render/SceneRenderSettings.h"
#include "engine/render/Window.h"
#include "engine/render/detail/FontSet.h"
#include "engine/render/detail/UiDrawBuilder.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ResourceService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineFixture.h"
#include "PomvaleBuildPaths.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

constexpr int meshCount = 500;
constexpr int burstCount = 12;
constexpr int particlesPerBurst = 16;
constexpr int widgetCount = 300;

TestSupport::EngineFixtureOptions Options() {
    TestSupport::EngineFixtureOptions options;
    options.assetsDir = POMVALE_ASSETS_DIR;
    options.registerTypes = [](Engine::TypeRegistry& registry) { Engine::RegisterEngineRenderTypes(registry); };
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
    const Engine::PrimitiveMesh kinds[] = {Engine::PrimitiveMesh::Cube, Engine::PrimitiveMesh::Sphere,
                                           Engine::PrimitiveMesh::Cylinder, Engine::PrimitiveMesh::Capsule,
                                           Engine::PrimitiveMesh::Cone};
    for (int i = 0; i < meshCount; ++i) {
        GameObject& object = GameObject::Create("Plant " + std::to_string(i));
        object.transform().SetPosition(
            {static_cast<float>(i % 25) * 1.2f - 14.4f, 0.0f, static_cast<float>(i / 25) * 1.5f});
        object.transform().SetEulerAngles({0, static_cast<float>(i * 17 % 360), 0});
        object.transform().SetLocalScale({0.6f, 0.6f, 0.6f});
        auto& renderer = object.AddComponent<Engine::MeshRenderer>();
        renderer.mesh = kinds[i % 5];
        renderer.color = Color(0.2f + 0.6f * static_cast<float>(i % 7) / 7.0f, 0.6f, 0.3f, i % 20 == 0 ? 0.6f : 1.0f);
    }
    // Bursts as a level-up or a dig makes them, living for the whole run so every frame draws them.
    for (int i = 0; i < burstCount; ++i) {
        GameObject& object = GameObject::Create("Burst " + std::to_string(i));
        object.SetActive(false);
        object.transform().SetPosition(
            {static_cast<float>(i % 4) * 7.0f - 10.5f, 1.0f, static_cast<float>(i / 4) * 10.0f + 2.0f});
        auto& system = object.AddComponent<Engine::ParticleSystem>();
        system.duration = 1.0f;
        system.startLifetime = 1.0e6f;
        system.startSpeed = 0.02f;
        system.startSize = 0.2f;
        system.startColor = Color(0.9f, 0.2f, 0.2f, 1.0f);
        system.shapeType = Engine::ParticleSystemShapeType::Hemisphere;
        system.shapeRadius = 0.5f;
        system.bursts = {{0.0f, particlesPerBurst}};
        object.AddComponent<Engine::ParticleSystemRenderer>();
        object.SetActive(true);
    }
}

// A screen canvas laid out for 1080 x 1920, as the game's are.
GameObject& AddScreenCanvas(const std::string& name) {
    GameObject& root = GameObject::Create(name);
    root.AddComponent<Engine::Canvas>();
    auto& scaler = root.AddComponent<Engine::CanvasScaler>();
    scaler.uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1080, 1920};
    return root;
}

void BuildUi() {
    GameObject& root = AddScreenCanvas("Canvas");
    auto* rounded = Engine::Resources::Load<Engine::Sprite>("RoundedRect");
    for (int i = 0; i < widgetCount; ++i) {
        GameObject& object = GameObject::Create("Widget " + std::to_string(i), &root.transform());
        Engine::RectTransform& rect = Engine::UiSystem::EnsureRectTransform(object);
        rect.SetSizeDelta({160, 70});
        rect.SetAnchoredPosition(
            {static_cast<float>(i % 6) * 170.0f - 425.0f, static_cast<float>(i / 6) * 36.0f - 900.0f});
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

constexpr int iconCount = 40;
constexpr int panelCount = 30;
constexpr int floatingTextCount = 20;

// A world canvas at position, 100 canvas units a metre, turned as the camera is.
Engine::RectTransform& AddWorldCanvas(const std::string& name, Vector3 position, Vector2 size) {
    GameObject& object = GameObject::Create(name);
    auto& canvas = object.AddComponent<Engine::Canvas>();
    canvas.renderMode = Engine::RenderMode::WorldSpace;
    Engine::RectTransform& rect = Engine::UiSystem::EnsureRectTransform(object);
    rect.SetSizeDelta(size);
    rect.SetPosition(position);
    rect.SetEulerAngles({30, 0, 0});
    rect.SetLocalScale({0.01f, 0.01f, 0.01f});
    return rect;
}

Engine::Label& AddWorldLabel(Engine::RectTransform& parent, const std::string& text, float size) {
    GameObject& object = GameObject::Create("Label", &parent);
    Engine::RectTransform& rect = Engine::UiSystem::EnsureRectTransform(object);
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    auto& label = object.AddComponent<Engine::Label>();
    label.text = text;
    label.fontSize = size;
    label.alignment = Engine::TextAnchor::MiddleCenter;
    label.color = Color::white;
    return label;
}

// What a garden shows in the world: icons over depots and tutorial arrows as sprite renderers
// facing the camera, depot amount panels and floating price texts as world canvases.
void BuildWorldUi() {
    auto* circle = Engine::Resources::Load<Engine::Sprite>("Circle");
    auto* rounded = Engine::Resources::Load<Engine::Sprite>("RoundedRect");
    for (int i = 0; i < iconCount; ++i) {
        GameObject& object = GameObject::Create("Icon " + std::to_string(i));
        object.transform().SetPosition(
            {static_cast<float>(i % 8) * 3.0f - 10.5f, 1.5f, static_cast<float>(i / 8) * 6.0f});
        object.transform().SetEulerAngles({30, 0, 0});
        auto& renderer = object.AddComponent<Engine::SpriteRenderer>();
        renderer.sprite = circle;
        renderer.color = Color(1.0f, 0.9f, 0.3f, 1.0f);
    }
    for (int i = 0; i < panelCount; ++i) {
        Engine::RectTransform& canvas =
            AddWorldCanvas("Depot panel " + std::to_string(i),
                           {static_cast<float>(i % 6) * 4.0f - 10.0f, 2.2f, static_cast<float>(i / 6) * 7.0f},
                           {160, 60});
        auto& panel = canvas.gameObject().AddComponent<Engine::Image>();
        panel.sprite = rounded;
        panel.type = Engine::Image::Type::Sliced;
        panel.color = Color(0.1f, 0.1f, 0.1f, 0.7f);
        AddWorldLabel(canvas, std::to_string(i % 9) + " / <b>10</b>", 36);
    }
    for (int i = 0; i < floatingTextCount; ++i) {
        Engine::RectTransform& canvas =
            AddWorldCanvas("Floating text " + std::to_string(i),
                           {static_cast<float>(i % 5) * 5.0f - 10.0f, 3.0f, static_cast<float>(i / 5) * 8.0f + 2.0f},
                           {120, 60});
        AddWorldLabel(canvas, "<color=#ffd21f>+" + std::to_string(i + 1) + "</color>", 48);
    }
}

struct Scene {
    TestSupport::EngineFixture engine{Options()};
    std::unique_ptr<Engine::Window> window;

    explicit Scene(bool worldUi = false) {
        Engine::WindowOptions options;
        options.offscreen = true;
        options.resizable = false;
        window = Engine::Window::Open(options);
        if (window) window->Attach(engine.runtime());
        BuildGarden();
        BuildUi();
        if (worldUi) BuildWorldUi();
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

void DrawFrames(benchmark::State& state, bool worldUi) {
    Scene scene(worldUi);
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
    state.counters["culled"] = last.culledInstances;
    state.counters["particles"] = last.particles;
    state.counters["ui_items"] = last.uiItems;
    state.counters["ui_vertices"] = last.uiVertices;
    state.counters["draw_calls"] = last.drawCalls;
}

void RenderFrame(benchmark::State& state) { DrawFrames(state, false); }
BENCHMARK(RenderFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The same garden with its world-space icons, panels and floating texts.
void RenderFrameWithWorldUi(benchmark::State& state) { DrawFrames(state, true); }
BENCHMARK(RenderFrameWithWorldUi)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// A main menu as the game shows it: a full-screen background, a title, a play button (a sliced
// sprite with a label), a round settings button and the coins and level labels.
void BuildMainMenu() {
    GameObject& root = AddScreenCanvas("Menu");
    auto* rounded = Engine::Resources::Load<Engine::Sprite>("RoundedRect");
    auto* circle = Engine::Resources::Load<Engine::Sprite>("Circle");
    auto add = [&root](const std::string& name, Vector2 position, Vector2 size) -> GameObject& {
        GameObject& object = GameObject::Create(name, &root.transform());
        Engine::RectTransform& rect = Engine::UiSystem::EnsureRectTransform(object);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return object;
    };
    add("Background", {0, 0}, {1080, 1920}).AddComponent<Engine::Image>().color = Color(0.55f, 0.78f, 0.45f, 1.0f);
    auto label = [&add](const std::string& name, const std::string& text, Vector2 position, float size) {
        auto& shown = add(name, position, {900, size * 1.4f}).AddComponent<Engine::Label>();
        shown.text = text;
        shown.fontSize = size;
        shown.alignment = Engine::TextAnchor::MiddleCenter;
        shown.color = Color::white;
    };
    label("Title", "<b>Pomvale</b>", {0, 500}, 120);
    label("Level", "Level <b>3</b>", {0, 300}, 60);
    label("Coins", "<color=#ffd21f><b>1 250</b></color>", {300, 850}, 56);
    auto& play = add("Play", {0, -400}, {600, 180}).AddComponent<Engine::Image>();
    play.sprite = rounded;
    play.type = Engine::Image::Type::Sliced;
    play.color = Color(1.0f, 0.6f, 0.2f, 1.0f);
    label("Play label", "<b>PLAY</b>", {0, -400}, 80);
    auto& settings = add("Settings", {-420, 850}, {120, 120}).AddComponent<Engine::Image>();
    settings.sprite = circle;
    settings.preserveAspect = true;
}

// From nothing to the first drawn frame of the main menu: the engine, the window with its GL
// context and the renderer (shaders, font atlas), the menu, one frame drawn and read back. Each
// start is timed on its own; the counters split it.
void StartToFirstFrame(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    auto since = [](Clock::time_point start) {
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    double openMs = 0.0;
    double frameMs = 0.0;
    double firstStartMs = -1.0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        TestSupport::EngineFixture engine(Options());
        Engine::WindowOptions options;
        options.offscreen = true;
        options.resizable = false;
        const Clock::time_point opening = Clock::now();
        std::unique_ptr<Engine::Window> window = Engine::Window::Open(options);
        if (!window) {
            state.SkipWithError("no offscreen window");
            return;
        }
        openMs += since(opening);
        window->Attach(engine.runtime());
        BuildMainMenu();
        const Clock::time_point drawing = Clock::now();
        (void)window->PumpEvents(engine.runtime());
        engine.StepFrame();
        window->Render();
        const std::vector<std::uint8_t> pixels = window->ReadPixels();
        benchmark::DoNotOptimize(pixels.data());
        frameMs += since(drawing);
        const double total = since(start);
        if (firstStartMs < 0.0) firstStartMs = total;
        state.SetIterationTime(total / 1000.0);
    }
    const auto starts = static_cast<double>(state.iterations());
    // The process's first start also loads the GL driver and reads the font files from disk.
    state.counters["first_start_ms"] = firstStartMs;
    state.counters["window_and_renderer_ms"] = openMs / starts;
    state.counters["first_frame_ms"] = frameMs / starts;
}
BENCHMARK(StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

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
