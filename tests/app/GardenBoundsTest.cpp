// The gardener's way around the real garden, played by the scripted player through the pointer
// only, headless, from a new game with the tutorial on: up out of the well with the finger still
// down, onto a planted bed by its corners, and straight out towards every edge of the garden. Each
// case starts a game of its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/beds/PlantSlot.h"
#include "game/beds/PlantSlotsView.h"
#include "game/depots/Well.h"
#include "game/player/PlayerCharacter.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "tests/app/GameSceneOptions.h"
#include "tests/app/GardenPlayer.h"
#include "tests/app/GardenSteps.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;
using Pomvale::Area;
using AppTests::FramesOf;
using Steps = AppTests::GardenSteps;

// A new game played through the pointer.
struct Garden {
    TestSupport::LogCapture log;
    TestSupport::EngineFixture engine{AppTests::GameSceneOptions()};
    AppTests::GardenSteps steps{engine};

    int WellsEntered() const {
        const std::vector<std::string> infos = log.Infos();
        return static_cast<int>(std::count(infos.begin(), infos.end(), "Enter Well"));
    }
};

// Whether the point is on one of the ground's planes (the world's objects named Ground...), at
// their height.
bool OnTheGround(Vector3 at) {
    const Engine::GameObject* world = Engine::GameObject::Find("World");
    if (world == nullptr) return false;
    for (const Engine::Transform* piece : world->transform().children()) {
        if (piece->gameObject().name().rfind("Ground", 0) != 0) continue;
        const Vector3 middle = piece->position();
        const Vector3 half = piece->lossyScale() * 5.0f;   // a plane is 10 by 10
        if (std::abs(at.x - middle.x) < half.x && std::abs(at.z - middle.z) < half.z && std::abs(at.y - middle.y) < 1e-4f) return true;
    }
    return false;
}

// Faults caught: out of the well the joystick, still held up, walks him straight back in ("Enter
// Well" twice); in again, at the entrance he is still inside the well's trigger, so climbing up
// never takes him out, he rises through the roof without end and left and right do nothing. Once
// he has walked off the well's trigger, walking at the well takes him in again.
TEST(GardenBounds, HoldingUpOutOfTheWellLeavesHimInTheGardenUnderControl) {
    Garden game;
    AppTests::GardenSteps& steps = game.steps;
    ASSERT_TRUE(steps.Play({&Steps::StartPlaying, &Steps::BuyTheFirstSeed, &Steps::DigTheFirstBed, &Steps::ClimbIn, &Steps::FillTheCan}));
    AppTests::GardenPlayer& player = steps.player;

    // The finger goes from down to up without lifting and stays there for 4 s.
    const Pomvale::Well& well = steps.First<Pomvale::Well>();
    const float top = well.GetMiddle()->position().y;
    float highest = steps.At().y;
    int offTheGround = 0;
    bool out = false;
    for (int i = 0; i < FramesOf(4.0); ++i) {
        player.Push({0.0f, 1.0f});
        player.Frames(1);
        highest = std::max(highest, steps.At().y);
        out = out || steps.gardener().activeArea == Area::Garden;
        if (out && !OnTheGround(steps.At())) ++offTheGround;
    }
    EXPECT_EQ(steps.gardener().activeArea, Area::Garden);
    EXPECT_LE(highest, top + 1e-4f) << "above the rim, the highest point of the way out";
    EXPECT_EQ(offTheGround, 0) << "frames out of the well off the ground (in the air over its shaft, or above the grass)";
    EXPECT_EQ(game.WellsEntered(), 1);
    EXPECT_TRUE(steps.HasControl());

    // Left, then right, with the finger still down: each steers him from the next frame on.
    for (const Vector2 stick : {Vector2{-1.0f, 0.0f}, Vector2{1.0f, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << "stick " << stick.x);
        const Vector3 before = steps.At();
        player.Push(stick);
        player.Frames(1);
        EXPECT_GT((steps.At() - before).Magnitude(), 0.01f);
        EXPECT_GT(Vector2::Dot(AppTests::GardenPlayer::StickTowards(before, steps.At()), stick), 0.95f);
    }
    player.LetGo();
    EXPECT_EQ(game.WellsEntered(), 1);

    // Off the well's trigger and back at the well: in he goes again.
    const Vector3 front = well.GetExit()->position() + Vector3{0.0f, 0.0f, -1.5f};
    ASSERT_TRUE(player.WalkTo({front}, {}));
    EXPECT_EQ(game.WellsEntered(), 1);
    EXPECT_TRUE(player.WalkTo({well.transform().position()}, [&steps] { return !steps.HasControl(); })) << "never climbed in again";
    EXPECT_GT(player.FramesUntil([&game] { return game.WellsEntered() == 2; }, FramesOf(2.0)), 0);
    EXPECT_TRUE(game.log.Errors().empty()) << testing::PrintToString(game.log.Errors());
}

// Faults caught: only the mound digs (a round target that his body reaches within 1.25 of the
// bed's middle, while the bed reaches 1.15 along each axis), so stepping onto the bed by a corner
// does nothing. He walks straight at a point just inside a corner of the planted bed and stops
// there; the bed must be dug, with him still off its middle along both axes.
TEST(GardenBounds, SteppingOntoAPlantedBedByACornerDigsIt) {
    struct Case {
        const char* name;
        std::vector<Vector3> way;   // from the stall's counter; the last point is the corner's
    };
    const Case cases[] = {
        {"from the front, by its front right corner", {{0.9f, 0.0f, -3.2f}, {0.9f, 0.0f, -0.9f}}},
        {"from the side, by its back left corner", {{-1.9f, 0.0f, -2.6f}, {-1.9f, 0.0f, 0.9f}, {-0.9f, 0.0f, 0.9f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Garden game;
        AppTests::GardenSteps& steps = game.steps;
        ASSERT_TRUE(steps.Play({&Steps::StartPlaying, &Steps::BuyTheFirstSeed}));
        Pomvale::PlantSlot& bed = *Pomvale::PlantSlotsView::instance()->slots.at(0);
        ASSERT_EQ(bed.Phase(), Pomvale::PlantSlotPhase::Inactive);
        Vector3 touched;
        EXPECT_TRUE(game.steps.player.WalkTo(c.way, [&] { return !steps.HasControl() && (touched = steps.At(), true); }))
            << "stood by the corner and nothing happened";
        const Vector3 offMiddle = touched - bed.transform().position();
        EXPECT_GT(std::abs(offMiddle.x), 0.6f);
        EXPECT_GT(std::abs(offMiddle.z), 0.6f);
        EXPECT_GT(game.steps.player.FramesUntil([&bed] { return bed.Phase() == Pomvale::PlantSlotPhase::Active; }, FramesOf(3.0)), 0);
        EXPECT_TRUE(game.log.Errors().empty()) << testing::PrintToString(game.log.Errors());
    }
}

// The garden's edges as the scene lays them out: the inner faces of the hedges and the fence's line.
struct Edges {
    float west = 0.0f, east = 0.0f, south = 0.0f, fence = 0.0f;
};

// None when the scene lacks one of them.
std::optional<Edges> TheEdges() {
    const Engine::GameObject* west = Engine::GameObject::Find("HedgeWest");
    const Engine::GameObject* east = Engine::GameObject::Find("HedgeEast");
    const Engine::GameObject* south = Engine::GameObject::Find("HedgeSouth");
    const Engine::GameObject* fence = Engine::GameObject::Find("Fence");
    if (west == nullptr || east == nullptr || south == nullptr || fence == nullptr) return std::nullopt;
    const auto half = [](const Engine::GameObject* hedge) { return hedge->transform().lossyScale() * 0.5f; };
    return Edges{west->transform().position().x + half(west).x, east->transform().position().x - half(east).x,
                 south->transform().position().z + half(south).z, fence->transform().position().z};
}

enum class Edge { West, East, South, Fence };

struct WalkOut {
    const char* name;
    bool buySeed;               // the new bed moves the fence back first
    std::vector<Vector3> way;   // to where the walk starts; none: from where the game starts him
    Vector2 stick;
    Edge stopsAt;
};

void PrintTo(const WalkOut& walk, std::ostream* out) { *out << walk.name; }

// One game a direction, each a test of its own: ten seconds of walking is most of a test's time.
class GardenBoundsWalkOut : public testing::TestWithParam<WalkOut> {};

// Faults caught: hedges and fence without colliders, so he walks off the ground into the sky to
// the south and through the fence to the north; a fence collider that stays where the fence stood
// when the fence moves back for a new bed.
TEST_P(GardenBoundsWalkOut, TenSecondsStraightOutEndsOnTheGroundInsideTheHedges) {
    const WalkOut& c = GetParam();
    Garden game;
    ASSERT_TRUE(game.steps.Play({&Steps::StartPlaying}));
    const float fenceAtStart = Engine::GameObject::Find("Fence")->transform().position().z;
    if (c.buySeed) {
        ASSERT_TRUE(game.steps.Play({&Steps::BuyTheFirstSeed}));
    }
    if (!c.way.empty()) {
        ASSERT_TRUE(game.steps.player.WalkTo(c.way, {}));
    }
    for (int i = 0; i < FramesOf(10.0); ++i) {
        game.steps.player.Push(c.stick);
        game.steps.player.Frames(1);
    }
    game.steps.player.LetGo();

    const Vector3 at = game.steps.At();
    const std::optional<Edges> found = TheEdges();
    ASSERT_TRUE(found.has_value()) << "the scene lacks a hedge or the fence";
    const Edges& edges = *found;
    EXPECT_TRUE(OnTheGround(at)) << "at (" << at.x << ", " << at.y << ", " << at.z << ")";
    EXPECT_GT(at.x, edges.west);
    EXPECT_LT(at.x, edges.east);
    EXPECT_GT(at.z, edges.south);
    EXPECT_LT(at.z, edges.fence);
    // The edge he walked at is what holds him: he stands right at it.
    const float gap = c.stopsAt == Edge::West    ? at.x - edges.west
                      : c.stopsAt == Edge::East  ? edges.east - at.x
                      : c.stopsAt == Edge::South ? at.z - edges.south
                                                 : edges.fence - at.z;
    EXPECT_LT(gap, 0.8f) << "stopped short of the edge";
    if (c.buySeed) {
        EXPECT_GT(at.z, fenceAtStart + 0.5f) << "held where the fence stood";
    }
    EXPECT_TRUE(game.log.Errors().empty()) << testing::PrintToString(game.log.Errors());
}

INSTANTIATE_TEST_SUITE_P(
    GardenBounds, GardenBoundsWalkOut,
    testing::Values(WalkOut{"North", false, {}, {0.0f, 1.0f}, Edge::Fence}, WalkOut{"South", false, {}, {0.0f, -1.0f}, Edge::South},
                    WalkOut{"East", false, {}, {1.0f, 0.0f}, Edge::East}, WalkOut{"West", false, {}, {-1.0f, 0.0f}, Edge::West},
                    // Past where the fence stood before the bought seed's new bed moved it back.
                    WalkOut{"NorthAfterASeed", true, {{-1.7f, 0.0f, -2.6f}}, {0.0f, 1.0f}, Edge::Fence}),
    [](const testing::TestParamInfo<WalkOut>& walk) { return std::string(walk.param.name); });

}  // namespace
