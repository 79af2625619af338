// The gardener in sight: the real garden played by the scripted player through the pointer
// (headless frames, as fast as the engine runs), drawn offscreen through the window path at the
// places the loop sends him, and checked where the game camera puts him: the pixels there must be
// his own colours, not scenery in front of him.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/runtime/Runtime.h"
#include "game/beds/PlantSlot.h"
#include "game/beds/PlantSlotsView.h"
#include "game/plants/IPlant.h"
#include "game/player/PlayerCharacter.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "tests/app/DrawnApart.h"
#include "tests/app/GameSceneOptions.h"
#include "tests/app/GardenPlayer.h"
#include "tests/app/GardenSteps.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using AppTests::FramesOf;
using Engine::Vector3;
using RenderTests::Picture;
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

    // A screenshot, then the same frame drawn again with his own renderers (his figure and what
    // he carries) switched off: the pixels that change are where the game camera shows him. At
    // least a third of the screen box from his feet to his hat must be him; behind the awning
    // only his hat was, inside a canopy only a few leaves' gaps.
    void ExpectHimSeen(const std::string& where) {
        SCOPED_TRACE(where);
        player.Frames(2);
        std::string keptAs = where;
        std::replace_if(
            keptAs.begin(), keptAs.end(), [](char c) { return c == ' ' || c == '\''; }, '-');
        const Picture with = render.Shot(2, keptAs);
        const Picture without =
            AppTests::DrawnWithout(render, pictures.Path(), AppTests::GardenSteps::gardener().gameObject());

        const Engine::Camera* camera = Engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        const Vector3 right = camera->transform().right() * 0.4f;
        AppTests::ScreenBox onScreen;
        for (const Vector3 corner : {At() - right, At() + right, At() + Vector3{0.0f, 1.9f, 0.0f} - right,
                                     At() + Vector3{0.0f, 1.9f, 0.0f} + right}) {
            const Vector3 screen = camera->WorldToScreenPoint(corner);
            ASSERT_GT(screen.z, 0.0f);
            onScreen.Add(screen);
        }
        ASSERT_TRUE(onScreen.left >= 0.0f && onScreen.right < static_cast<float>(with.width) &&
                    onScreen.bottom >= 0.0f && onScreen.top < static_cast<float>(with.height))
            << "off the screen";
        const AppTests::ChangedPixels seen = AppTests::ChangedIn(with, without, onScreen);
        const int box = seen.looked;
        const int him = seen.changed;
        EXPECT_GE(him * 3, box) << him << " of " << box << " pixels of his screen box show him";
    }

    TestSupport::TempDir pictures;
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
    ASSERT_TRUE(
        game.player.WalkTo({{-1.6f, 0.0f, -2.6f}, {-1.6f, 0.0f, 2.6f}, scales + Vector3{0.0f, 0.0f, -1.4f}}, {}));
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
    ASSERT_GT(game.player.FramesUntil([&bed] { return bed.Plant()->Level() == 3; }, FramesOf(8.0)), 0)
        << "the tree never grew";
    game.ExpectHimSeen("in front of the grown tree");

    // Straight at its trunk from the front, and from either side.
    const struct {
        const char* name;
        Vector3 from;
    } approaches[] = {
        {"onto the tree's bed from the front", tree + Vector3{0.0f, 0.0f, -2.5f}},
        {"onto the tree's bed from the east", tree + Vector3{1.5f, 0.0f, 0.8f}},
        {"onto the tree's bed from the west", tree + Vector3{-2.0f, 0.0f, -0.3f}},
    };
    for (const auto& approach : approaches) {
        ASSERT_TRUE(game.player.WalkTo({approach.from}, {})) << approach.name;
        game.WalkAt(tree);
        game.ExpectHimSeen(approach.name);
    }
    EXPECT_TRUE(game.log.Errors().empty()) << testing::PrintToString(game.log.Errors());
}

// Faults caught: the well's roof or its curb hides him where he walks round it; the narrow ways
// beside the well, with the first beds' trees grown, hold him out of sight. Behind the well he walks
// straight at it and stays outside, in sight; then through the way between it and the first tree
// and along its back past the second tree.
TEST(GardenSight, BehindTheWellAndInTheWaysBesideIt) {
    SeenGarden game;
    ASSERT_TRUE(game.steps.Play({&Steps::StartPlaying}));
    Steps::GrowBedsTo(3);
    const Vector3 well = Engine::GameObject::Find("Well")->transform().position();
    ASSERT_TRUE(game.player.WalkTo({{1.525f, 0.0f, -3.2f}, {1.525f, 0.0f, 1.325f}, {well.x, 0.0f, 1.325f}}, {}));
    game.WalkAt(well);
    EXPECT_GT(game.At().z, well.z + 1.4f) << "not held behind the well";
    EXPECT_EQ(AppTests::GardenSteps::gardener().activeArea, Pomvale::Area::Garden);
    game.ExpectHimSeen("behind the well");
    ASSERT_TRUE(game.player.WalkTo({{1.525f, 0.0f, 1.325f}, {1.525f, 0.0f, -0.9f}}, {}));
    game.ExpectHimSeen("between the well and the first tree");
    ASSERT_TRUE(game.player.WalkTo({{1.525f, 0.0f, 1.325f}, {5.2f, 0.0f, 1.325f}}, {}));
    game.ExpectHimSeen("between the well's back and the second tree");
    EXPECT_TRUE(game.log.Errors().empty()) << testing::PrintToString(game.log.Errors());
}

// Faults caught: from the 13th bed on the ground ended before the fence and the hedges stopped
// short of it, so by the fence's west corner he stood over the sky beside a hedge's end. With 13
// beds he walks up the west side to that corner and is seen there, on the ground.
TEST(GardenSight, AtTheFencesCornerAfterTheThirteenthBed) {
    SeenGarden game;
    ASSERT_TRUE(game.steps.Play({&Steps::StartPlaying}));
    while (Pomvale::PlantSlotsView::instance()->slots.size() < 13) {
        Pomvale::PlantSlotsView::instance()->PlantSeed(Pomvale::InventoryItemType::AppleSeed);
    }
    const float fence = Engine::GameObject::Find("Fence")->transform().position().z;
    ASSERT_TRUE(game.player.WalkTo(
        {{-1.6f, 0.0f, -2.6f}, {-1.6f, 0.0f, 2.6f}, {-5.0f, 0.0f, 6.0f}, {-5.0f, 0.0f, fence - 3.0f}}, {},
        AppTests::FramesOf(40.0)));
    game.WalkAt({-8.0f, 0.0f, fence + 1.0f});
    EXPECT_LT(game.At().z, fence);
    EXPECT_GT(game.At().x, -7.1f);
    game.ExpectHimSeen("at the fence's west corner");
    EXPECT_TRUE(game.log.Errors().empty()) << testing::PrintToString(game.log.Errors());
}

// Faults caught: the scenery's trees beyond the fence stood where the scene put them when the
// fence moved out past them, so from the 13th bed on their trunks stood in the way along the west
// hedge and their crowns hid him. With 13 beds and with 25, every tree that stood beyond the fence
// at the start still stands beyond it, and he walks up the west hedge to the fence, seen all the
// way where those trees stood.
TEST(GardenSight, AlongTheWestHedgeToTheFenceAsTheGardenGrows) {
    SeenGarden game;
    ASSERT_TRUE(game.steps.Play({&Steps::StartPlaying}));
    const Engine::Transform& fence = Engine::GameObject::Find("Fence")->transform();
    // The scenery's trees: every tree of the scene with a solid of its own that is no bed's.
    std::vector<const Engine::GameObject*> beyond;
    for (const Engine::CapsuleCollider* solid :
         Engine::Runtime::Current().FindObjectsOfType<Engine::CapsuleCollider>()) {
        const Engine::GameObject& tree = solid->gameObject();
        if (tree.name().rfind("Tree", 0) == 0 && tree.GetComponentInParent<Pomvale::PlantSlot>() == nullptr &&
            tree.transform().position().z > fence.position().z)
            beyond.push_back(&tree);
    }
    ASSERT_GE(beyond.size(), 4u) << "the scene has fewer trees beyond the fence";
    for (const int beds : {13, 25}) {
        SCOPED_TRACE(testing::Message() << beds << " beds");
        Steps::GrowBedsTo(beds);
        game.player.Frames(1);
        const float fenceZ = fence.position().z;
        for (const Engine::GameObject* tree : beyond) {
            const Engine::CapsuleCollider& solid = *tree->GetComponent<Engine::CapsuleCollider>();
            EXPECT_GT(solid.bounds().min().z, fenceZ) << tree->name() << " inside the fence";
        }
        // Down the west hedge to the scales' row, or to it round the stall and the scales from the
        // start, then up the hedge to the fence.
        const std::vector<Vector3> toTheHedge =
            beds == 13 ? std::vector<Vector3>{{-1.6f, 0.0f, -2.6f}, {-1.6f, 0.0f, 2.65f}, {-6.3f, 0.0f, 2.65f}}
                       : std::vector<Vector3>{{-6.3f, 0.0f, 2.65f}};
        ASSERT_TRUE(game.player.WalkTo(toTheHedge, {}, AppTests::FramesOf(30.0))) << "never at the west hedge";
        for (const float z : {16.2f, 19.2f, 23.5f, fenceZ - 1.5f}) {
            ASSERT_TRUE(game.player.WalkTo({{-6.3f, 0.0f, z}}, {}, AppTests::FramesOf(20.0)))
                << "held at (" << game.At().x << ", " << game.At().z << ") on the way to z " << z;
            game.ExpectHimSeen(std::to_string(beds) + " beds by the west hedge at z " +
                               std::to_string(static_cast<int>(z)));
        }
    }
    EXPECT_TRUE(game.log.Errors().empty()) << testing::PrintToString(game.log.Errors());
}

// Faults caught: flat patches of another green lay on the ground beside the scenery's trees and
// across the hedges' line, where the ground reads as a stray shadow or an unfilled square. Drawn
// as the game camera sees the start, with every thing standing on the ground switched off, the
// grass between each hedge and the beds and round the trees by the south hedge is one even green:
// from pixel to pixel only the fog's gradual change.
TEST(GardenSight, TheGroundBesideTheHedgesIsOneEvenGreen) {
    SeenGarden game;
    ASSERT_TRUE(game.steps.Play({&Steps::StartPlaying}));
    game.player.Frames(2);
    std::vector<Engine::MeshRenderer*> switched;
    for (Engine::MeshRenderer* renderer : Engine::Runtime::Current().FindObjectsOfType<Engine::MeshRenderer>()) {
        if (!renderer->enabled() || renderer->bounds().max().y < 0.05f) continue;
        renderer->SetEnabled(false);
        switched.push_back(renderer);
    }
    const Picture ground = AppTests::DrawnNow(game.render, game.pictures.Path());
    const std::filesystem::path kept = std::getenv("RENDER_TESTS_SHOTS") != nullptr
                                           ? std::filesystem::path(std::getenv("RENDER_TESTS_SHOTS"))
                                           : std::filesystem::path();
    if (!kept.empty()) {
        std::filesystem::create_directories(kept);
        std::filesystem::copy_file(game.pictures / "now.png",
                                   kept / "GardenSight.TheGroundBesideTheHedgesIsOneEvenGreen.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    for (Engine::MeshRenderer* renderer : switched) renderer->SetEnabled(true);

    const Engine::Camera& camera = *Engine::Camera::main();
    const struct {
        const char* name;
        float west, east, south, north;   // a rectangle of the ground, world x and z
    } regions[] = {
        {"between the west hedge and the beds, beyond the fence", -7.0f, -4.3f, 8.5f, 18.0f},
        {"between the east hedge and the beds, beyond the fence", 4.3f, 7.0f, 8.5f, 18.0f},
        {"round the tree by the south hedge's west end", -7.0f, -3.4f, -7.5f, -5.0f},
        {"round the tree by the south hedge's east end", 3.8f, 7.0f, -7.5f, -5.0f},
    };
    for (const auto& region : regions) {
        SCOPED_TRACE(region.name);
        AppTests::ScreenBox box;
        for (const Vector3 corner :
             {Vector3{region.west, 0.0f, region.south}, Vector3{region.east, 0.0f, region.south},
              Vector3{region.west, 0.0f, region.north}, Vector3{region.east, 0.0f, region.north}})
            box.Add(camera.WorldToScreenPoint(corner));
        // Each pixel of the box whose ray meets the ground inside the rectangle, against its right
        // neighbour when that one's does too.
        const auto inside = [&camera, &region](float x, float y) {
            const Engine::Ray ray = camera.ScreenPointToRay({x + 0.5f, y + 0.5f, 0.0f});
            if (!(ray.direction.y < 0.0f)) return false;
            const Vector3 at = ray.GetPoint(-ray.origin.y / ray.direction.y);
            return at.x > region.west && at.x < region.east && at.z > region.south && at.z < region.north;
        };
        int compared = 0;
        int steepest = 0;
        for (float y = std::max(box.bottom, 0.0f); y < std::min(box.top, 959.0f); y += 1.0f) {
            for (float x = std::max(box.left, 0.0f); x < std::min(box.right, 538.0f); x += 1.0f) {
                if (!inside(x, y) || !inside(x + 1.0f, y)) continue;
                const RenderTests::Rgb a = ground.At({x, y});
                const RenderTests::Rgb b = ground.At({x + 1.0f, y});
                steepest = std::max(steepest, std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b));
                ++compared;
            }
        }
        EXPECT_GT(compared, 500) << "the region is hardly on the screen";
        EXPECT_LE(steepest, 6) << "an edge between two greens on the ground";
    }
    EXPECT_TRUE(game.log.Errors().empty()) << testing::PrintToString(game.log.Errors());
}

}  // namespace
