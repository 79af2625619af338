/*
 * Checks how a canvas gets its scale, size and place among other canvases. The scale arithmetic is
 * tested on its own, with screen sizes passed straight to the scaler. The other tests start an
 * EngineFixture and build live canvases in it, then let a frame step or a direct ApplyScreen call
 * carry the screen size or camera view into the canvas rectangle. Settings therefore have to be in
 * place before that step or call.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "support/UiTestTree.h"

namespace {

using Engine::CanvasScaler;
using Engine::Vector2;
using Engine::Vector3;
using TestSupport::EngineFixture;

TEST(CanvasScaler, FactorFollowsTheScreenAgainstTheReference) {
    using Match = CanvasScaler::ScreenMatchMode;
    struct Case {
        const char* name;
        CanvasScaler::ScaleMode mode;
        Match match;
        float matchWidthOrHeight;
        Vector2 reference;
        Vector2 screen;
        float expected;
    };
    // With height matched, 2400 / 1920 gives 1.25; with width matched, 540 / 1080 gives 0.5. The
    // half-way row has ratios 4 and 1: their base-2 logarithms 2 and 0 average to 1, and 2 to the
    // power 1 is 2, where a plain average would give 2.5. Expand and shrink both see ratios 4 and
    // 2 and differ in which one they take.
    const Case cases[] = {
        {"constant",
         CanvasScaler::ScaleMode::ConstantPixelSize,
         Match::MatchWidthOrHeight,
         0.0f,
         {800, 600},
         {1080, 2400},
         1.5f},
        {"match height",
         CanvasScaler::ScaleMode::ScaleWithScreenSize,
         Match::MatchWidthOrHeight,
         1.0f,
         {1080, 1920},
         {1080, 2400},
         1.25f},
        {"match width",
         CanvasScaler::ScaleMode::ScaleWithScreenSize,
         Match::MatchWidthOrHeight,
         0.0f,
         {1080, 1920},
         {540, 2400},
         0.5f},
        {"half way on a log scale",
         CanvasScaler::ScaleMode::ScaleWithScreenSize,
         Match::MatchWidthOrHeight,
         0.5f,
         {100, 100},
         {400, 100},
         2.0f},
        {"expand takes the smaller ratio",
         CanvasScaler::ScaleMode::ScaleWithScreenSize,
         Match::Expand,
         0.0f,
         {100, 100},
         {400, 200},
         2.0f},
        {"shrink takes the larger ratio",
         CanvasScaler::ScaleMode::ScaleWithScreenSize,
         Match::Shrink,
         0.0f,
         {100, 100},
         {400, 200},
         4.0f},
        {"a zero reference falls back to 1",
         CanvasScaler::ScaleMode::ScaleWithScreenSize,
         Match::MatchWidthOrHeight,
         1.0f,
         {0, 0},
         {400, 200},
         1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasScaler scaler;
        scaler.uiScaleMode = c.mode;
        // Set in all rows but expected back from the constant one alone, so a scaler that ignored
        // its mode would return 1.5 elsewhere. The zero reference expects 1, which shows that its
        // fallback is not this field.
        scaler.scaleFactor = 1.5f;
        scaler.screenMatchMode = c.match;
        scaler.matchWidthOrHeight = c.matchWidthOrHeight;
        scaler.referenceResolution = c.reference;
        EXPECT_NEAR(scaler.ComputeScaleFactor(c.screen), c.expected, 1e-4f);
    }
}

TEST(Canvas, RootFollowsTheScreenThroughItsScaler) {
    EngineFixture engine;
    Engine::Screen::SetSize(1080, 2400);
    Engine::Canvas& canvas = TestSupport::MakeCanvas();
    auto& scaler = canvas.gameObject().AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1080.0f, 1920.0f};
    scaler.matchWidthOrHeight = 1.0f;
    // The frame applies the scaler: 2400 / 1920 = 1.25, so the canvas measures 2400 / 1.25 = 1920
    // by 1080 / 1.25 = 864 units.
    engine.StepFrame();
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.25f);
    EXPECT_FLOAT_EQ(canvas.rectTransform().rect().height, 1920.0f);
    EXPECT_FLOAT_EQ(canvas.rectTransform().rect().width, 864.0f);

    // Rotated to landscape: the next frame refits the canvas.
    Engine::Screen::SetSize(2400, 1080);
    engine.StepFrame();
    EXPECT_NEAR(canvas.rectTransform().rect().height, 1080.0f / canvas.scaleFactor(), 1e-3f);
    // The size is in canvas units but the position is in screen pixels, so the centre of a
    // 2400-pixel width lies at 1200 whatever the scale.
    EXPECT_NEAR(canvas.rectTransform().position().x, 1200.0f, 1e-3f);
}

TEST(Canvas, CameraModeFillsTheCameraView) {
    EngineFixture engine;
    Engine::GameObject& view = Engine::GameObject::Create("Camera");
    auto& camera = view.AddComponent<Engine::Camera>();
    view.transform().SetPosition({0.0f, 0.0f, -10.0f});
    Engine::Canvas& canvas = TestSupport::MakeCanvas();
    canvas.renderMode = Engine::RenderMode::ScreenSpaceCamera;
    canvas.worldCamera = &camera;
    canvas.planeDistance = 5.0f;
    // Places the canvas at once, so no frame has to run before the corners are read.
    canvas.ApplyScreen();
    // The canvas corners project onto the screen corners.
    const auto corners = canvas.rectTransform().GetWorldCorners();
    const Vector3 bottomLeft = camera.WorldToScreenPoint(corners[0]);
    const Vector3 topRight = camera.WorldToScreenPoint(corners[2]);
    EXPECT_NEAR(bottomLeft.x, 0.0f, 0.05f);
    EXPECT_NEAR(bottomLeft.y, 0.0f, 0.05f);
    EXPECT_NEAR(topRight.x, 1080.0f, 0.05f);
    EXPECT_NEAR(topRight.y, 1920.0f, 0.05f);
    // The z of a projected point is its distance in front of the camera, which has to equal
    // planeDistance.
    EXPECT_NEAR(bottomLeft.z, 5.0f, 1e-4f);
    EXPECT_EQ(canvas.eventCamera(), &camera);
}

TEST(Canvas, NestedCanvasBelongsToTheRoot) {
    EngineFixture engine;
    Engine::Canvas& root = TestSupport::MakeCanvas();
    Engine::RectTransform& inner = TestSupport::MakeRect("Inner", root.rectTransform());
    auto& nested = inner.gameObject().AddComponent<Engine::Canvas>();
    EXPECT_TRUE(root.isRootCanvas());
    EXPECT_FALSE(nested.isRootCanvas());
    EXPECT_EQ(&nested.rootCanvas(), &root);
    EXPECT_EQ(Engine::UiSystem::rootCanvases(), std::vector<Engine::Canvas*>{&root});
    // Switches off the component and leaves its object active. The nested canvas becomes a root at
    // once, with no frame in between.
    root.SetEnabled(false);
    EXPECT_TRUE(nested.isRootCanvas());
}

}  // namespace
