// The gardener in sight: the real garden played by the scripted player through the pointer
// (headless frames, as fast as the engine runs), drawn offscreen through the window path at the
// places the loop sends him, and checked where the game camera puts him: his body's blue must
// show there, not scenery in front of him.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ECSGame/tutorial/TutorialSettings.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneService.h"
#include "engine/ui/RectTransform.h"
#include "game/PomvaleRoot.h"
#include "game/beds/PlantSlot.h"
#include "game/beds/PlantSlotsView.h"
#include "game/levels/PomvaleMoneyController.h"
#include "game/player/PlayerCharacter.h"
#include "game/store/InventoryView.h"
#include "game/store/SeedStore.h"
#include "kit/input/JoystickCharacterController.h"
#include "support/LogCapture.h"
#include "tests/app/GameSceneOptions.h"
#include "tests/app/GardenPlayer.h"
#include "tests/app/GardenSteps.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;
using RenderTests::Picture;
using RenderTests::Rgb;
using AppTests::FramesOf;
using Steps = AppTests::GardenSteps;

// The garden in an offscreen window, played headless between screenshots.
struct SeenGarden {
    TestSupport::LogCapture log;
    RenderTests::RenderFixture render{AppTests::GameSceneOptions()};
    AppTests::GardenSteps steps{render.engine()};
    AppTests::GardenPlayer& player = steps.player;

    static Vector3 At() { return AppTests::GardenSteps::At(); }
    // Walks straight at a point until he is there or has stood still for a few frames (something
    // holds him).
    void WalkAt(Vector3 target) {
        Vector3 last = At();
        int still = 0;
        for (int i = 0; i < FramesOf(6.0) && still < 5; ++i) {
            Vector3 way = target - At();
            way.y = 0.0f;
            if (way.Magnitude() < 0.2f) break;
            player.Push(AppTests::GardenPlayer::StickTowards(At(), target));
            player.Frames(1);
            still = (At() - last).Magnitude() < 1e-3f ? still + 1 : 0;
            last = At();
        }
        player.LetGo();
    }

    // A screenshot: his body's blue must show around where the game camera puts the low part of
    // his axis (seen from above, the ray to a point there meets his front higher up, below his
    // shirt). A third of the points will do: what he carries may stand in front of the rest.
    void ExpectHimSeen(const std::string& where) {
        SCOPED_TRACE(where);
        player.Frames(2);
        const Picture shot = render.Shot(2);
        const Engine::Camera* camera = Engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        const Vector3 right = camera->transform().right();
        int points = 0;
        int blue = 0;
        std::string seen;
        for (const float height : {0.3f, 0.45f, 0.6f}) {
            for (const float side : {-0.12f, 0.0f, 0.12f}) {
                const Vector3 screen = camera->WorldToScreenPoint(At() + Vector3{0.0f, height, 0.0f} + right * side);
                ASSERT_GT(screen.z, 0.0f);
                ASSERT_TRUE(screen.x >= 0.0f && screen.x < static_cast<float>(shot.width) && screen.y >= 0.0f &&
                            screen.y < static_cast<float>(shot.height))
                    << "off the screen at (" << screen.x << ", " << screen.y << ")";
                const Rgb pixel = shot.At({screen.x, screen.y});
                ++points;
                if (pixel.b > pixel.r + 40 && pixel.b > pixel.g) ++blue;
                seen += " " + RenderTests::Show(pixel);
            }
        }
        EXPECT_GE(blue * 3, points) << blue << " of " << points << " points show his blue:" << seen;
    }
};

// Faults caught: behind the stall, where a gardener coming from the scales runs into it, only his
// hat shows above the awning.
TEST(GardenSight, AtTheStallFromTheFrontAndFromBehind) {
    SeenGarden game;
    ASSERT_TRUE(game.steps.Play({&Steps::StartPlaying, &Steps::IntoTheStall}));
    game.ExpectHimSeen("at the stall's counter");
    ASSERT_TRUE(game.steps.Play({&Steps::BuyTheFirstSeed}));

    // Round the stall to the scales, then straight back at the stall as from a sale.
    const Vector3 scales = Engine::GameObject::Find("Scales")->transform().position();
    ASSERT_TRUE(game.player.WalkTo({{-1.6f, 0.0f, -2.6f}, {-1.6f, 0.0f, 2.6f}, scales + Vector3{0.0f, 0.0f, -1.4f}}, {}));
    const Vector3 stall = Engine::GameObject::Find("SeedStore")->transform().position();
    game.WalkAt(stall);
    EXPECT_GT(game.At().z, stall.z) << "not behind the stall";
    game.ExpectHimSeen("behind the stall");
    EXPECT_TRUE(game.log.Errors().empty()) << testing::PrintToString(game.log.Errors());
}

// Faults caught: walking onto a grown tree's bed, he walks into its canopy and vanishes. The tree
// is grown as a player grows it: the bed dug, the can filled at the well, two canfuls poured.
TEST(GardenSight, BesideAGrownTree) {
    SeenGarden game;
    ASSERT_TRUE(game.steps.Play({&Steps::StartPlaying, &Steps::BuyTheFirstSeed, &Steps::DigTheFirstBed, &Steps::ClimbIn,
                                 &Steps::FillTheCan, &Steps::ClimbOut}));
    const Pomvale::PlantSlot& bed = *Pomvale::PlantSlotsView::instance()->slots.at(0);
    const Vector3 tree = bed.transform().position();
    ASSERT_TRUE(game.player.WalkTo({tree + Vector3{0.0f, 0.0f, -1.6f}}, {}));
    ASSERT_GT(game.player.FramesUntil([&bed] { return bed.Plant()->Level() == 3; }, FramesOf(8.0)), 0) << "the tree never grew";
    game.ExpectHimSeen("in front of the grown tree");

    // Straight at its trunk from the front, and from either side.
    const struct {
        const char* name;
        Vector3 from;
    } approaches[] = {
        {"onto the tree's bed from the front", tree + Vector3{0.0f, 0.0f, -2.5f}},
        {"onto the tree's bed from the east", tree + Vector3{2.0f, 0.0f, -0.3f}},
        {"onto the tree's bed from the west", tree + Vector3{-2.0f, 0.0f, -0.3f}},
    };
    for (const auto& approach : approaches) {
        ASSERT_TRUE(game.player.WalkTo({approach.from}, {})) << approach.name;
        game.WalkAt(tree);
        game.ExpectHimSeen(approach.name);
    }
    EXPECT_TRUE(game.log.Errors().empty()) << testing::PrintToString(game.log.Errors());
}

}  // namespace
