// What shows of the world canvases and sprite renderers: drawn into the 3D view with the scene's
// depth, facing where their transform faces, ordered by sorting order and then far to near, clipped
// by their masks. Checked in screenshots at the points the engine's own maths projects.

#include <functional>

#include <gtest/gtest.h>

#include "engine/assets/Sprite.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "support/UiTestTree.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Quaternion;
using Engine::SpriteRenderer;
using Engine::Vector2;
using Engine::Vector3;
using RenderTests::AddMainCamera;
using RenderTests::Near;
using RenderTests::Picture;
using RenderTests::RenderFixture;
using RenderTests::Rgb;
using RenderTests::Show;

// A flat-lit opaque cube: ambient white, no light.
Engine::MeshRenderer& AddCube(Vector3 position, Vector3 scale, Color color) {
    Engine::RenderSettings::SetAmbientLight(Color::white);
    GameObject& object = GameObject::Create("Cube");
    object.transform().SetPosition(position);
    object.transform().SetLocalScale(scale);
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    renderer.color = color;
    renderer.smoothness = 0.0f;
    return renderer;
}

SpriteRenderer& AddSprite(Engine::Sprite& sprite, Vector3 position, Color color = Color::white) {
    GameObject& object = GameObject::Create("Sprite");
    object.transform().SetPosition(position);
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.sprite = &sprite;
    renderer.color = color;
    return renderer;
}

// A world canvas of width x height units at 100 units a metre, with a full-size image.
Engine::Canvas& AddWorldCanvas(Vector3 position, Vector2 size, Color color) {
    Engine::Canvas& canvas = TestSupport::MakeCanvas("World canvas");
    canvas.renderMode = Engine::RenderMode::WorldSpace;
    Engine::RectTransform& rect = Engine::UiSystem::EnsureRectTransform(canvas.gameObject());
    rect.SetSizeDelta(size);
    rect.SetPosition(position);
    rect.SetLocalScale({0.01f, 0.01f, 0.01f});
    Engine::RectTransform& image = TestSupport::MakeImageRect("Image", rect, Vector2::zero, size);
    image.gameObject().GetComponent<Engine::Image>()->color = color;
    return canvas;
}

Rgb At(const Picture& shot, Vector3 world) {
    const Vector3 screen = Engine::Camera::main()->WorldToScreenPoint(world);
    return shot.At({screen.x, screen.y});
}

struct Probe {
    const char* name;
    Vector3 world;
    Color expected;
};

void ExpectProbes(const Picture& shot, const std::vector<Probe>& probes, int tolerance = 8) {
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.name);
        EXPECT_TRUE(Near(At(shot, probe.world), probe.expected, tolerance)) << Show(At(shot, probe.world));
    }
}

// Faults caught: sprite renderers not drawn at all, drawn mirrored, flips ignored, the tint
// ignored, a sprite seen edge-on when it was turned to face the camera (a billboard), the back of
// a sprite culled, a sprite without a sprite drawn.
TEST(WorldUi, SpriteRenderersShowTheirPictureFacingTheirTransform) {
    struct Case {
        const char* name;
        std::function<void(SpriteRenderer&)> setUp;
        std::vector<Probe> probes;
    };
    // The sprite is 4 x 2 metres at the origin: red on its left, blue on its right.
    const std::vector<Case> cases = {
        {"plain",
         [](SpriteRenderer&) {},
         {{"left", {-1, 0, 0}, Color::red},
          {"right", {1, 0, 0}, Color::blue},
          {"outside", {2.5f, 0, 0}, Color::black}}},
        {"flipped",
         [](SpriteRenderer& s) { s.flipX = true; },
         {{"left", {-1, 0, 0}, Color::blue}, {"right", {1, 0, 0}, Color::red}}},
        {"tinted",
         [](SpriteRenderer& s) { s.color = Color(0.5f, 0.5f, 0.5f, 1.0f); },
         {{"left", {-1, 0, 0}, {0.5f, 0, 0, 1}}}},
        {"seen from behind",
         [](SpriteRenderer& s) { s.transform().SetRotation(Quaternion::Euler(0, 180, 0)); },
         {{"left", {-1, 0, 0}, Color::blue}, {"right", {1, 0, 0}, Color::red}}},
        {"no sprite",
         [](SpriteRenderer& s) { s.sprite = nullptr; },
         {{"left", {-1, 0, 0}, Color::black}, {"right", {1, 0, 0}, Color::black}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderFixture render;
        render.WriteHalvesPicture("Sprites/Halves.png");
        Engine::Sprite halves("Halves", {2, 1}, "Sprites/Halves.png");
        halves.pixelsPerUnit = 0.5f;
        AddMainCamera({0, 0, -10});
        SpriteRenderer& sprite = AddSprite(halves, Vector3::zero);
        c.setUp(sprite);
        ExpectProbes(render.Shot(3), c.probes);
    }

    // A billboard turned as its camera is turned shows its full width; unturned, seen at 45
    // degrees, it looks narrower.
    for (const bool billboard : {true, false}) {
        SCOPED_TRACE(billboard ? "billboard" : "unturned");
        RenderFixture render;
        render.WriteHalvesPicture("Sprites/Halves.png");
        Engine::Sprite halves("Halves", {2, 1}, "Sprites/Halves.png");
        halves.pixelsPerUnit = 0.5f;
        const Quaternion turned = Quaternion::Euler(0, -45, 0);
        AddMainCamera(turned * Vector3(0, 0, -10)).transform().SetRotation(turned);
        SpriteRenderer& sprite = AddSprite(halves, Vector3::zero);
        if (billboard) sprite.transform().SetRotation(turned);
        const Vector3 right = turned * Vector3::right;
        const Picture shot = render.Shot(3);
        ExpectProbes(shot, {{"left edge", right * -1.8f, billboard ? Color::red : Color::black},
                            {"right edge", right * 1.8f, billboard ? Color::blue : Color::black}});
    }
}

// Faults caught: world sprites drawn over meshes in front of them (no depth) or hidden by meshes
// behind them; overlapping sprites drawn in enable order instead of sorting order, or near to far.
TEST(WorldUi, SpritesTakeTheScenesDepthAndTheirOrder) {
    RenderFixture render;
    Engine::Sprite plain("Plain", {100, 100});   // no picture: a rectangle of its tint, 1 x 1 metre
    AddMainCamera({0, 0, -10});
    AddCube({-2, 0, -2}, {1, 1, 1}, Color::green);   // in front of the left sprite
    AddCube({2, 0, 3}, {3, 3, 1}, Color::green);     // behind the right sprite
    AddSprite(plain, {-2, 0, 0}, Color::red);
    AddSprite(plain, {2, 0, 0}, Color::red);
    // Two at one place: the higher sorting order is drawn last, whatever the enable order.
    AddSprite(plain, {0, 2, 0}, Color::yellow).sortingOrder = 2;
    AddSprite(plain, {0, 2, 0}, Color::blue).sortingOrder = 1;
    // Two of one sorting order at different depths: the nearer is drawn last.
    AddSprite(plain, {0, -2, 0}, Color::cyan);
    AddSprite(plain, {0, -2, 1}, Color::magenta);
    const Picture shot = render.Shot(3);
    ExpectProbes(shot, {{"cube in front", {-2, 0, -2.5f}, Color::green},
                        {"sprite before the cube behind", {2, 0, 0}, Color::red},
                        {"cube behind, past the sprite", {2, 1.3f, 2.5f}, Color::green},
                        {"higher sorting order", {0, 2, 0}, Color::yellow},
                        {"nearer of two", {0, -2, 0}, Color::cyan}});
}

// Faults caught: world canvases drawn over the scene without depth, laid flat toward the screen
// instead of facing where their transform faces, drawn when behind the camera, their labels and
// masks lost; overlapping canvases in the wrong order.
TEST(WorldUi, WorldCanvasesDrawInTheSceneWithDepth) {
    RenderFixture render;
    AddMainCamera({0, 0, -10});
    // A 4 x 2 metre green panel at the origin, with a label and a masked red child.
    Engine::Canvas& panel = AddWorldCanvas(Vector3::zero, {400, 200}, Color::green);
    Engine::RectTransform& label = TestSupport::MakeRect("Label", panel.rectTransform(), {-100, 50}, {180, 80});
    auto& text = label.gameObject().AddComponent<Engine::Label>();
    text.text = "MMM";
    text.fontSize = 60.0f;
    text.color = Color::white;
    text.alignment = Engine::TextAnchor::MiddleCenter;
    Engine::RectTransform& mask = TestSupport::MakeRect("Mask", panel.rectTransform(), {100, -50}, {100, 60});
    mask.gameObject().AddComponent<Engine::RectMask>();
    TestSupport::MakeImageRect("Masked", mask, Vector2::zero, {300, 300})
        .gameObject()
        .GetComponent<Engine::Image>()
        ->color = Color::red;
    AddCube({-1.5f, -0.6f, -1}, {0.5f, 0.5f, 0.5f}, Color::blue);   // in front of the panel
    // Behind the camera: nothing of it may show.
    AddWorldCanvas({0, 0, -12}, {4000, 4000}, Color::magenta);
    // A canvas partly behind the panel, of the same sorting order (the nearer panel shows over it),
    // and one behind another drawn over it by a higher sorting order.
    AddWorldCanvas({2, 1, 1}, {200, 200}, Color::yellow);
    AddWorldCanvas({-3, 2, 1}, {200, 200}, Color::cyan).sortingOrder = 1;
    AddWorldCanvas({-2.5f, 2, 0.5f}, {100, 100}, Color::white);

    const Picture shot = render.Shot(3);
    ExpectProbes(shot, {{"panel", {0.5f, 0.5f, 0}, Color::green},
                        {"cube in front of the panel", {-1.5f, -0.6f, -1.3f}, Color::blue},
                        {"mask's inside", {1, -0.5f, 0}, Color::red},
                        {"past the mask, still the panel", {1.7f, -0.5f, 0}, Color::green},
                        {"past the panel", {0, 1.2f, 0}, Color::black},
                        {"panel over the canvas behind it", {1.5f, 0.5f, 0}, Color::green},
                        {"canvas behind, past the panel", {2.5f, 1.5f, 1}, Color::yellow},
                        {"higher sorting order behind", {-2.6f, 2, 0.5f}, Color::cyan}});
    // The label's text: lit pixels inside its rectangle on the panel.
    const Engine::Camera& camera = *Engine::Camera::main();
    int lit = 0;
    const Vector3 low = camera.WorldToScreenPoint({-1.9f, 0.1f, 0});
    const Vector3 high = camera.WorldToScreenPoint({-0.1f, 0.9f, 0});
    for (float x = low.x; x < high.x; x += 1.0f) {
        for (float y = low.y; y < high.y; y += 1.0f) {
            const Rgb pixel = shot.At({x, y});
            lit += (pixel.r > 150 && pixel.b > 150) ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 200);
    int magenta = 0;
    for (int row = 0; row < shot.height; row += 4) {
        for (int x = 0; x < shot.width; x += 4) magenta += Near(shot.AtRow(x, row), Color::magenta, 30) ? 1 : 0;
    }
    EXPECT_EQ(magenta, 0);
}

// A canvas turned 60 degrees about y is seen foreshortened: its half width of 2 metres reaches only
// 1 metre across the view.
TEST(WorldUi, WorldCanvasesFaceWhereTheirTransformFaces) {
    for (const float yaw : {0.0f, 60.0f}) {
        SCOPED_TRACE(testing::Message() << "yaw " << yaw);
        RenderFixture render;
        AddMainCamera({0, 0, -10});
        Engine::Canvas& panel = AddWorldCanvas(Vector3::zero, {400, 200}, Color::green);
        panel.transform().SetRotation(Quaternion::Euler(0, yaw, 0));
        const Picture shot = render.Shot(3);
        const bool turned = yaw != 0.0f;
        ExpectProbes(shot, {{"centre", Vector3::zero, Color::green},
                            {"1.5 metres right", {1.5f, 0, 0}, turned ? Color::black : Color::green},
                            {"half a metre left", {-0.5f, 0, 0}, Color::green}});
    }
}

}  // namespace
