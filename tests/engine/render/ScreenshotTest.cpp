// The screenshot a player would see: a garden scene with a red cube in front of the camera and a
// UI panel with a label, drawn offscreen through the real window path and read back from its PNG.
// Checked by what shows where the engine's own maths says it should, never by a stored picture.

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "PomvaleBuildPaths.h"
#include "RenderFixture.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;
using RenderTests::Picture;
using RenderTests::RenderFixture;
using RenderTests::Rgb;

// The checks below depend on these numbers. The scaler matches width alone, so a picture 540 wide
// against the reference 1080 halves canvas units: the 900 by 300 panel covers 450 by 150 pixels,
// with its top edge 60 pixels below the top of the screen. The label, 200 units narrower and 80
// shorter than the panel, covers 350 by 110. A change to the colours, sizes or cube must be
// carried into the tests' thresholds.
constexpr const char* gardenScene = R"({"objects": [
  {"id": 1, "name": "Main Camera", "tag": "MainCamera", "position": [0, 1.5, -6], "euler": [10, 0, 0],
   "components": [{"id": 2, "type": "Camera", "fields": {"fieldOfView": 50}}]},
  {"id": 3, "name": "Sun", "euler": [50, -30, 0], "components": [{"id": 4, "type": "Light"}]},
  {"id": 5, "name": "Render settings", "components": [{"id": 6, "type": "SceneRenderSettings",
   "fields": {"backgroundColor": {"r": 0.55, "g": 0.75, "b": 0.92, "a": 1}}}]},
  {"id": 7, "name": "Ground", "position": [0, -1, 0], "components": [{"id": 8, "type": "MeshRenderer",
   "fields": {"mesh": "Plane", "color": {"r": 0.35, "g": 0.6, "b": 0.3, "a": 1}}}]},
  {"id": 9, "name": "Tree", "position": [-1.6, 0, 1.5], "components": [{"id": 10, "type": "MeshRenderer",
   "fields": {"mesh": "Sphere", "color": {"r": 0.2, "g": 0.55, "b": 0.25, "a": 1}}}]},
  {"id": 11, "name": "Cube", "position": [0.8, 0.2, 0], "euler": [0, 30, 0], "components": [{"id": 12, "type": "MeshRenderer",
   "fields": {"mesh": "Cube", "color": {"r": 0.9, "g": 0.1, "b": 0.1, "a": 1}}}]},
  {"id": 13, "name": "Canvas", "components": [{"id": 14, "type": "RectTransform"}, {"id": 15, "type": "Canvas"},
   {"id": 16, "type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
    "referenceResolution": {"x": 1080, "y": 1920}, "matchWidthOrHeight": 0}}]},
  {"id": 17, "name": "Panel", "parent": 13, "components": [{"id": 18, "type": "RectTransform", "fields": {
    "anchorMin": {"x": 0.5, "y": 1}, "anchorMax": {"x": 0.5, "y": 1}, "pivot": {"x": 0.5, "y": 1},
    "anchoredPosition": {"x": 0, "y": -120}, "sizeDelta": {"x": 900, "y": 300}}},
   {"id": 19, "type": "Image", "fields": {"color": {"r": 1, "g": 0.85, "b": 0.4, "a": 1}, "sprite": "RoundedRect", "type": "Sliced"}}]},
  {"id": 20, "name": "Label", "parent": 17, "components": [{"id": 21, "type": "RectTransform", "fields": {
    "anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1}, "sizeDelta": {"x": -200, "y": -80}}},
   {"id": 22, "type": "Label", "fields": {"text": "Hello <b>garden</b>", "fontSize": 80, "alignment": "MiddleCenter",
    "color": {"r": 0.1, "g": 0.1, "b": 0.1, "a": 1}}}]}]})";

// Bounds of a set of points, with y growing upwards. The sides start inverted, so the first Add
// sets all four. A box that never received a point keeps left at 1e9 and right at -1e9, which
// fails a comparison with a real box.
struct PixelBox {
    float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
    void Add(Vector2 p) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
};

// The cube's own colour is about 230, 26, 26 in bytes, and the wide limits leave room for shading.
// The other scene colours fail as given: the sky and the panel have too much green, while the
// ground, the tree and the text have too little red.
bool IsCubeRed(Rgb pixel) { return pixel.r > 120 && pixel.g < 60 && pixel.b < 60; }

// Corner positions are used as screen pixels without conversion; the 450 pixel width check on the
// panel confirms that the two units agree.
PixelBox ScreenBox(const Engine::RectTransform& rect) {
    PixelBox box;
    for (const Vector3 corner : rect.GetWorldCorners()) box.Add({corner.x, corner.y});
    return box;
}

TEST(Screenshot, ShowsTheCubeThePanelAndTheLabelWhereTheEngineSaysTheyAre) {
    RenderFixture render(POMVALE_ASSETS_DIR);
    ASSERT_TRUE(render.engine().LoadScene(gardenScene));
    const Picture shot = render.Shot(3);
    ASSERT_EQ(shot.width, 540);
    ASSERT_EQ(shot.height, 960);

    // The cube: its colour at the projected centre, and its silhouette exactly where its projected
    // corners put it (the projection helpers agree with what is drawn).
    const Engine::Camera* camera = Engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const Engine::Transform& cube = Engine::GameObject::Find("Cube")->transform();
    // Screen points count y from the bottom, and At takes them in that form, so no flip is needed
    // here.
    const Vector3 centre = camera->WorldToScreenPoint(cube.position());
    // A block of 25 pixels has to be red, so one stray red pixel cannot satisfy the check.
    for (int dx = -2; dx <= 2; ++dx) {
        for (int dy = -2; dy <= 2; ++dy) {
            const Rgb pixel = shot.At({centre.x + static_cast<float>(dx), centre.y + static_cast<float>(dy)});
            EXPECT_TRUE(IsCubeRed(pixel))
                << "at the cube's centre " << dx << ", " << dy << ": " << RenderTests::Show(pixel);
        }
    }
    PixelBox projected;
    // The three bits of the index choose the sign on x, y and z: 5 is binary 101 and gives (0.5,
    // -0.5, 0.5). A cube is convex, so its outline's extremes fall on projected corners and eight
    // points are enough.
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 local{(corner & 1) != 0 ? 0.5f : -0.5f, (corner & 2) != 0 ? 0.5f : -0.5f,
                            (corner & 4) != 0 ? 0.5f : -0.5f};
        // TransformPoint applies the cube's 30 degree turn and its position before the projection.
        const Vector3 screen = camera->WorldToScreenPoint(cube.TransformPoint(local));
        projected.Add({screen.x, screen.y});
    }
    // The whole picture is scanned, so red drawn anywhere else would stretch this box and fail the
    // comparison.
    PixelBox drawn;
    for (int row = 0; row < shot.height; ++row) {
        for (int x = 0; x < shot.width; ++x) {
            // AtRow counts rows from the top while the projected box counts y from the bottom. The
            // half moves to the pixel's centre: in a picture 960 high, row 0 becomes 959.5 and row
            // 959 becomes 0.5.
            if (IsCubeRed(shot.AtRow(x, row)))
                drawn.Add({static_cast<float>(x) + 0.5f, static_cast<float>(shot.height - row) - 0.5f});
        }
    }
    // Pixel centres lie half a pixel inside the true edge and blended edge pixels may miss the red
    // limits, so two pixels of slack are allowed.
    EXPECT_NEAR(drawn.left, projected.left, 2.0f);
    EXPECT_NEAR(drawn.right, projected.right, 2.0f);
    EXPECT_NEAR(drawn.bottom, projected.bottom, 2.0f);
    EXPECT_NEAR(drawn.top, projected.top, 2.0f);

    // The panel's colour inside its rectangle, away from the text; its rounded corner shows the sky.
    const PixelBox panel =
        ScreenBox(*dynamic_cast<Engine::RectTransform*>(&Engine::GameObject::Find("Panel")->transform()));
    // 900 canvas units times 540 / 1080 gives 450 pixels.
    EXPECT_NEAR(panel.right - panel.left, 450.0f, 0.5f);
    const Vector2 insidePanel{panel.left + 30.0f, (panel.bottom + panel.top) * 0.5f};
    EXPECT_TRUE(RenderTests::Near(shot.At(insidePanel), {1.0f, 0.85f, 0.4f, 1.0f}))
        << RenderTests::Show(shot.At(insidePanel));
    // One pixel in from the top left corner lies within the rectangle but outside the rounding; a
    // square-cornered image would show the panel's colour here.
    EXPECT_TRUE(RenderTests::Near(shot.At({panel.left + 1.0f, panel.top - 1.0f}), {0.55f, 0.75f, 0.92f, 1.0f}, 12));

    // Dark text pixels where the label is, mixed with the panel's colour between the letters.
    const PixelBox label =
        ScreenBox(*dynamic_cast<Engine::RectTransform*>(&Engine::GameObject::Find("Label")->transform()));
    int dark = 0;
    int panelColoured = 0;
    int darkOutside = 0;
    for (int row = 0; row < shot.height; ++row) {
        for (int x = 0; x < shot.width; ++x) {
            const Rgb pixel = shot.AtRow(x, row);
            // The text colour is about 26 in each channel. The panel's lowest channel, blue, is
            // about 102, so plain panel never counts as dark, and lighter blended letter edges
            // count as neither.
            const bool isDark = pixel.r < 70 && pixel.g < 70 && pixel.b < 70;
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(shot.height - row) - 0.5f;
            const bool inLabel = px >= label.left && px <= label.right && py >= label.bottom && py <= label.top;
            const bool inPanel = px >= panel.left && px <= panel.right && py >= panel.bottom && py <= panel.top;
            if (inLabel && isDark) ++dark;
            if (inLabel && RenderTests::Near(pixel, {1.0f, 0.85f, 0.4f, 1.0f})) ++panelColoured;
            // Dark pixels are counted outside the label only within the panel, because the 3D
            // scene around it may have dark shades of its own.
            if (inPanel && !inLabel && isDark) ++darkOutside;
        }
    }
    EXPECT_GT(dark, 500);
    // Letters leave more background than ink, so a label filled with a solid dark block would pass
    // the previous check but fail this one.
    EXPECT_GT(panelColoured, dark);
    EXPECT_EQ(darkOutside, 0);
}

}  // namespace
