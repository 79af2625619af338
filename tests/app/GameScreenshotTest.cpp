// What a player sees when the game starts: the real scenes drawn offscreen through the window path,
// checked region by region against where the engine's own maths puts the sky, the ground and the
// main menu's play button, never against a stored picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/LogCapture.h"
#include "tests/app/GameSceneOptions.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;
using RenderTests::Picture;
using RenderTests::Rgb;

struct Box {
    float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
};

// The screen box of a rect transform on a canvas seen through its camera.
Box ScreenBox(const Engine::RectTransform& rect, const Engine::Camera& uiCamera) {
    Box box;
    for (const Vector3 corner : rect.GetWorldCorners()) {
        const Vector3 screen = uiCamera.WorldToScreenPoint(corner);
        box.left = std::min(box.left, screen.x);
        box.right = std::max(box.right, screen.x);
        box.bottom = std::min(box.bottom, screen.y);
        box.top = std::max(box.top, screen.y);
    }
    return box;
}

bool IsGrassy(Rgb pixel) { return pixel.g > pixel.r + 25 && pixel.g > pixel.b + 40; }

TEST(GameScreenshot, TheMainMenuOverTheGardenShowsSkyGroundAndThePlayButton) {
    TestSupport::LogCapture log;
    RenderTests::RenderFixture render(AppTests::GameSceneOptions());
    ASSERT_TRUE(render.engine().runtime().scenes().LoadSceneNow(0));
    const Picture shot = render.Shot(4);
    ASSERT_EQ(shot.width, 540);
    ASSERT_EQ(shot.height, 960);
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());

    // Not a blank or one-coloured frame: many colours, none covering most of it.
    std::map<std::tuple<int, int, int>, int> colours;
    for (int row = 0; row < shot.height; ++row) {
        for (int x = 0; x < shot.width; ++x) {
            const Rgb pixel = shot.AtRow(x, row);
            ++colours[{pixel.r / 8, pixel.g / 8, pixel.b / 8}];
        }
    }
    int largest = 0;
    for (const auto& [colour, count] : colours) largest = std::max(largest, count);
    EXPECT_GT(colours.size(), 50U);
    EXPECT_LT(largest, shot.width * shot.height / 2);

    // The sky: the top corners, beside the money counter, are the daylight colour the frame is
    // cleared and fogged with.
    const Engine::Color sky = Engine::RenderSettings::fogColor();
    for (const Vector2 corner : {Vector2{8.0f, 952.0f}, Vector2{532.0f, 952.0f}}) {
        SCOPED_TRACE(testing::Message() << "sky at " << corner.x << ", " << corner.y);
        EXPECT_TRUE(RenderTests::Near(shot.At(corner), sky, 30)) << RenderTests::Show(shot.At(corner));
    }
    EXPECT_GT(sky.b, sky.r) << "a daylight sky is blue";

    // The ground beside the player, where the camera shows it, is grass.
    const Engine::Camera* camera = Engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const Engine::GameObject* player = Engine::GameObject::Find("Player");
    ASSERT_NE(player, nullptr);
    for (const Vector3 offset : {Vector3{-1.6f, 0.0f, 0.5f}, Vector3{1.6f, 0.0f, 0.5f}}) {
        const Vector3 screen = camera->WorldToScreenPoint(player->transform().position() + offset);
        SCOPED_TRACE(testing::Message() << "ground at " << screen.x << ", " << screen.y);
        ASSERT_GT(screen.z, 0.0f);
        EXPECT_TRUE(IsGrassy(shot.At({screen.x, screen.y}))) << RenderTests::Show(shot.At({screen.x, screen.y}));
    }
    // The new game's first bed, in front of the gardener, shows its soil.
    const Engine::GameObject* bed = Engine::GameObject::Find("PlantSlot(Clone)");
    ASSERT_NE(bed, nullptr) << "no bed was laid out";
    const Vector3 soil = camera->WorldToScreenPoint(bed->transform().position() + Vector3{0.4f, 0.13f, 0.4f});
    const Rgb soilPixel = shot.At({soil.x, soil.y});
    EXPECT_TRUE(soilPixel.r > soilPixel.g + 20 && soilPixel.g > soilPixel.b + 10) << "bed " << RenderTests::Show(soilPixel);
    const Vector3 playerOnScreen = camera->WorldToScreenPoint(player->transform().position());
    EXPECT_GT(playerOnScreen.x, 0.0f);
    EXPECT_LT(playerOnScreen.x, 540.0f);
    EXPECT_GT(playerOnScreen.y, 0.0f);
    EXPECT_LT(playerOnScreen.y, 960.0f);

    // The play button: its colour inside its rectangle, away from its caption, and light caption
    // pixels in its middle.
    const Engine::GameObject* play = Engine::GameObject::Find("PlayButton");
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(play->activeInHierarchy());
    const auto* rect = dynamic_cast<const Engine::RectTransform*>(&play->transform());
    ASSERT_NE(rect, nullptr);
    const Engine::Canvas* canvas = play->GetComponentInParent<Engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    const Engine::Camera* uiCamera = canvas->eventCamera();
    ASSERT_NE(uiCamera, nullptr);
    const Box button = ScreenBox(*rect, *uiCamera);
    EXPECT_GT(button.right - button.left, 100.0f);
    const Engine::Color face = play->GetComponent<Engine::Image>()->color;
    const Vector2 beside{button.left + 12.0f, (button.bottom + button.top) * 0.5f};
    EXPECT_TRUE(RenderTests::Near(shot.At(beside), face, 6)) << RenderTests::Show(shot.At(beside));
    int light = 0;
    for (float x = button.left + 20.0f; x < button.right - 20.0f; x += 1.0f) {
        const Rgb pixel = shot.At({x, (button.bottom + button.top) * 0.5f});
        if (pixel.r > 220 && pixel.g > 220 && pixel.b > 220) ++light;
    }
    EXPECT_GT(light, 10) << "no caption on the play button";
}

}  // namespace
