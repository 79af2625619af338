// The gardener's way around the real garden, played by the scripted player through the pointer
// only, headless, from a new game with the tutorial on: up out of the well with the finger still
// down, down and aside in the well and up out of it from its entrance, onto a planted bed by its corners, into the well
// from every side, through the ways between the solid things, along walls and round their corners, and straight out
// towards every edge of the garden, also after many beds moved the fence back. Each case starts a game of its own.

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ECSGame/GameTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Shapes.h"
#include "engine/runtime/Runtime.h"
#include "game/PomvaleRoot.h"
#include "game/beds/PlantSlot.h"
#include "game/beds/PlantSlotsView.h"
#include "game/depots/BasketDepot.h"
#include "game/depots/Well.h"
#include "game/depots/WellDepot.h"
#include "game/plants/IPlant.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterController.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "tests/app/GameSceneOptions.h"
#include "tests/app/GardenPlayer.h"
#include "tests/app/GardenSteps.h"

namespace {

using AppTests::FramesOf;
using Engine::Vector2;
using Engine::Vector3;
using Pomvale::Area;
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
        const Vector3 half = piece->lossyScale() * 5.0f;  // a plane is 10 by 10
        if (std::abs(at.x - middle.x) < half.x && std::abs(at.z - middle.z) < half.z &&
            std::abs(at.y - middle.y) < 1e-4f)
            return true;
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
    ASSERT_TRUE(steps.Play(
        {&Steps::StartPlaying, &Steps::BuyTheFirstSeed, &Steps::DigTheFirstBed, &Steps::ClimbIn, &Steps::FillTheCan}));
    AppTests::GardenPlayer& player = steps.player;

    // The finger goes from down to up without lifting and stays there for 4 s.
    const Pomvale::Well& well = steps.First<Pomvale::Well>();
    // The way out's highest points: the climb's middle, and where it ends on the ground.
    const float top = std::max(well.GetMiddle()->position().y, well.GetExit()->position().y);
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
    EXPECT_LE(highest, top + 1e-4f) << "above the highest point of the way out";
    EXPECT_EQ(offTheGround, 0)
        << "frames out of the well off the ground (in the air over its shaft, or above the grass)";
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
    EXPECT_TRUE(player.WalkTo({well.transform().position()}, [&steps] { return !steps.HasControl(); }))
        << "never climbed in again";
    EXPECT_GT(player.FramesUntil([&game] { return game.WellsEntered() == 2; }, FramesOf(2.0)), 0);
    EXPECT_TRUE(game.log.Errors().empty()) << testing::PrintToString(game.log.Errors());
}

// Faults caught: at 4 times the speed, his can filled with the stick held down and to the left, the
// emptied well's water sank far and he went down with it; let go, the well refilled and its water
// rose past him, so that he stood under the water, hidden, and climbing up only pressed him against
// it from below: no way out. The stick is let go at moments from the can's filling to the water's
// way back up; the water must lift him as it rises, and up must take him out.
TEST(GardenBounds, TheWellsWaterRisingUnderHimLiftsHimAndUpTakesHimOut) {
    struct Case {
        float speed;
        int heldOn;  // frames the stick stays held after the can filled
        bool stalls = false;  // while the water rises, every tenth frame takes 0.3 s
    };
    for (const Case c : {Case{4.0f, 0}, Case{4.0f, 28}, Case{4.0f, 63}, Case{8.0f, 30}, Case{4.0f, 0, true}}) {
        SCOPED_TRACE(testing::Message() << "at x" << c.speed << ", let go " << c.heldOn
                                        << " frames after the can filled" << (c.stalls ? ", frames stalling" : ""));
        Garden game;
        AppTests::GardenSteps& steps = game.steps;
        ASSERT_TRUE(
            steps.Play({&Steps::StartPlaying, &Steps::BuyTheFirstSeed, &Steps::DigTheFirstBed, &Steps::ClimbIn}));
        HalvernTools::ECSGame::DebugSettings::instance().SetTimeSpeed(c.speed);
        const Engine::Transform& water = steps.First<Pomvale::WellDepot>().transform();
        const Engine::BoxCollider* surface = water.gameObject().GetComponent<Engine::BoxCollider>();
        ASSERT_NE(surface, nullptr);
        float deepest = 0.0f;  // how far under the water's top his feet went, at most
        const auto frame = [&] {
            steps.player.Frames(1);
            const float top = surface->worldShape().center.y + surface->worldShape().halfExtents.y;
            if (steps.gardener().activeArea == Area::Well) deepest = std::max(deepest, top - steps.At().y);
        };
        for (int i = 0; i < FramesOf(5.0) && !steps.gardener().canDepot->IsFull(); ++i) {
            steps.player.Push({-0.7f, -0.7f});
            frame();
        }
        ASSERT_TRUE(steps.gardener().canDepot->IsFull());
        for (int i = 0; i < c.heldOn; ++i) {
            steps.player.Push({-0.7f, -0.7f});
            frame();
        }
        steps.player.LetGo();
        for (int i = 0; i < FramesOf(5.0); ++i) {
            if (c.stalls && i % 10 == 0) {
                game.engine.clock().AdvanceSeconds(0.3);
                game.engine.StepFrame(0.3f);
            }
            frame();
        }
        EXPECT_LT(deepest, 0.01f) << "under the water";
        for (int i = 0; i < FramesOf(4.0) && steps.gardener().activeArea != Area::Garden; ++i) {
            steps.player.Push({0.0f, 1.0f});
            frame();
        }
        steps.player.LetGo();
        EXPECT_GT(steps.player.FramesUntil([&steps] { return steps.HasControl(); }, FramesOf(2.0)), -1);
        EXPECT_EQ(steps.gardener().activeArea, Area::Garden) << "shut in the well at y " << steps.At().y;
        EXPECT_EQ(game.WellsEntered(), 1);
        EXPECT_TRUE(game.log.Errors().empty()) << testing::PrintToString(game.log.Errors());
    }
}

// A game in which he has walked into the well at the given speed of time, with a full basket or
// an empty one, and stands at its entrance in control. The finger lifts as the climb in begins, or
// with a drag given, presses again and drags that way through the climb.
struct InTheWell {
    Garden game;
    bool ready = false;

    InTheWell(float speed, bool carrying, std::optional<Vector2> dragThroughTheClimb) {
        AppTests::GardenSteps& steps = game.steps;
        if (!steps.Play({&Steps::StartPlaying, &Steps::BuyTheFirstSeed, &Steps::DigTheFirstBed})) return;
        if (carrying) {
            Pomvale::PomvaleRoot::instance()->character->UnlockBasket();
            Pomvale::BasketDepot& basket = *Steps::gardener().basketDepot;
            Steps::gardener().ShowBasket(true);
            while (!basket.IsFull()) basket.Add(HcUtils::ResourceType::Apple);
        }
        HalvernTools::ECSGame::DebugSettings::instance().SetTimeSpeed(speed);
        if (!steps.player.WalkTo(AppTests::WayIntoTheWell(), [&steps] { return !steps.HasControl(); })) return;
        for (int i = 0; i < FramesOf(2.0) && !steps.HasControl(); ++i) {
            if (dragThroughTheClimb) steps.player.Push(*dragThroughTheClimb);
            steps.player.Frames(1);
        }
        ready = Steps::gardener().activeArea == Area::Well && steps.HasControl() && game.WellsEntered() == 1;
    }

    // The finger up, not lifted, until he is out of the well; whether he climbed out onto the climb's
    // exit and got control back there.
    [[nodiscard]] testing::AssertionResult UpOut(float speed) {
        AppTests::GardenSteps& steps = game.steps;
        for (int i = 0; i < FramesOf(6.0 / speed) && Steps::gardener().activeArea != Area::Garden; ++i) {
            steps.player.Push({0.0f, 1.0f});
            steps.player.Frames(1);
        }
        steps.player.LetGo();
        const Vector3 at = Steps::At();
        if (Steps::gardener().activeArea != Area::Garden)
            return testing::AssertionFailure() << "shut in the well at y " << at.y;
        if (steps.player.FramesUntil([&steps] { return steps.HasControl(); }, FramesOf(2.0)) < 0)
            return testing::AssertionFailure() << "no control out of the well";
        const Vector3 exit = steps.First<Pomvale::Well>().GetExit()->position();
        if ((Steps::At() - exit).Magnitude() > 0.05f)
            return testing::AssertionFailure()
                   << "out at " << at.x << ", " << at.y << ", " << at.z << ", not at the climb's exit";
        return testing::AssertionSuccess();
    }
};

// The speed of the game's time and whether he carries a full basket into the well.
struct WellVisit {
    const char* name;
    float speed;
    bool carrying;
};

void PrintTo(const WellVisit& visit, std::ostream* out) { *out << visit.name; }

// Each speed and load a test of its own, so that they run side by side: every case plays the tutorial up to the
// well in a game of its own first, which is most of its time.
class GardenBoundsDraggedInTheWell : public testing::TestWithParam<WellVisit> {};

// Faults caught: in the well, a long drag down took him out of it the wrong way, through its walls
// and not by the climb. At 1 and 4 times the speed, carrying or not, with the finger lifted for the
// climb in or dragging through it, he drags down or aside for the row's time: all the while he
// stays in the well, inside its shaft and above the climb's bottom; then up climbs him out.
TEST_P(GardenBoundsDraggedInTheWell, DownOrAsideHeStaysInItsShaft) {
    const float speed = GetParam().speed;
    const bool carrying = GetParam().carrying;
    struct Case {
        Vector2 drag;
        double seconds;  // in the game's time
        bool throughTheClimb;
    };
    const Case cases[] = {
        {{0.0f, -1.0f}, 3.0, false},
        {{0.0f, -1.0f}, 3.0, true},
        {{-0.7f, -0.7f}, 1.5, true},
        {{1.0f, 0.0f}, 1.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "drag (" << c.drag.x << ", " << c.drag.y << ") for " << c.seconds << " s"
                                        << (c.throughTheClimb ? ", also through the climb in" : ""));
        InTheWell in(speed, carrying, c.throughTheClimb ? std::optional<Vector2>(c.drag) : std::nullopt);
        ASSERT_TRUE(in.ready) << "never stood in the well in control";
        const Pomvale::Well& well = in.game.steps.First<Pomvale::Well>();
        const Vector3 shaft = well.GetEntrance()->position();
        const float bottom = well.GetBottom()->position().y;
        int outOfTheShaft = 0, belowTheBottom = 0, outOfTheWell = 0;
        for (int i = 0; i < static_cast<int>(FramesOf(c.seconds / speed)); ++i) {
            in.game.steps.player.Push(c.drag);
            in.game.steps.player.Frames(1);
            const Vector3 at = Steps::At();
            // His width in from the shaft's walls.
            if (std::abs(at.x - shaft.x) > 1.0f || std::abs(at.z - shaft.z) > 1.0f) ++outOfTheShaft;
            if (at.y < bottom - 1e-3f) ++belowTheBottom;
            if (Steps::gardener().activeArea != Area::Well) ++outOfTheWell;
        }
        EXPECT_EQ(outOfTheWell, 0) << "frames out of the well without climbing up";
        EXPECT_EQ(outOfTheShaft, 0) << "frames outside the shaft";
        EXPECT_EQ(belowTheBottom, 0) << "frames below the climb's bottom";
        EXPECT_TRUE(in.UpOut(speed));
        EXPECT_EQ(in.game.WellsEntered(), 1);
        EXPECT_TRUE(in.game.log.Errors().empty()) << testing::PrintToString(in.game.log.Errors());
    }
}

INSTANTIATE_TEST_SUITE_P(GardenBounds, GardenBoundsDraggedInTheWell,
                         testing::Values(WellVisit{"AtTheGamesSpeed", 1.0f, false},
                                         WellVisit{"AtTheGamesSpeedCarrying", 1.0f, true},
                                         WellVisit{"AtFourTimesTheSpeed", 4.0f, false},
                                         WellVisit{"AtFourTimesTheSpeedCarrying", 4.0f, true}),
                         [](const testing::TestParamInfo<WellVisit>& visit) { return std::string(visit.param.name); });

// Faults caught: standing at the well's entrance inside, holding up did not climb him out. At 1 and
// 4 times the speed, carrying or not, the finger lifted for the climb in or dragging down through
// it, up from the entrance takes him out by the climb.
TEST(GardenBounds, UpFromTheWellsEntranceClimbsHimOut) {
    for (const float speed : {1.0f, 4.0f}) {
        for (const bool carrying : {false, true}) {
            for (const bool throughTheClimb : {false, true}) {
                SCOPED_TRACE(testing::Message() << "at x" << speed << (carrying ? ", carrying" : "")
                                                << (throughTheClimb ? ", dragging down through the climb in" : ""));
                InTheWell in(speed, carrying,
                             throughTheClimb ? std::optional<Vector2>(Vector2{0.0f, -1.0f}) : std::nullopt);
                ASSERT_TRUE(in.ready) << "never stood in the well in control";
                EXPECT_TRUE(in.UpOut(speed));
                EXPECT_EQ(in.game.WellsEntered(), 1);
                EXPECT_TRUE(in.game.log.Errors().empty()) << testing::PrintToString(in.game.log.Errors());
            }
        }
    }
}

// Fault caught: walked into the well with the finger held up, he climbed straight out again the
// moment he stood in it, his can still empty. At 1 and 4 times the speed, carrying or not, the
// finger held up through the climb in and 2 s on leaves him in the well; then up climbs him out
// once the finger has lifted and pressed again, or once the same drag has turned down and back up.
TEST(GardenBounds, WalkedInHoldingUpHeStaysInTheWellUntilTheDragIsNew) {
    for (const float speed : {1.0f, 4.0f}) {
        for (const bool carrying : {false, true}) {
            for (const bool lifted : {true, false}) {
                SCOPED_TRACE(testing::Message() << "at x" << speed << (carrying ? ", carrying" : "")
                                                << (lifted ? ", the finger lifted" : ", the drag turned down"));
                InTheWell in(speed, carrying, Vector2{0.0f, 1.0f});
                ASSERT_TRUE(in.ready) << "never stood in the well in control";
                AppTests::GardenPlayer& player = in.game.steps.player;
                int outOfTheWell = 0;
                for (int i = 0; i < static_cast<int>(FramesOf(2.0 / speed)); ++i) {
                    player.Push({0.0f, 1.0f});
                    player.Frames(1);
                    if (Steps::gardener().activeArea != Area::Well) ++outOfTheWell;
                }
                EXPECT_EQ(outOfTheWell, 0) << "frames out of the well with the finger held up since the garden";
                if (lifted) {
                    player.LetGo();
                    player.Frames(1);
                } else {
                    for (int i = 0; i < 3; ++i) {
                        player.Push({0.0f, -1.0f});
                        player.Frames(1);
                    }
                }
                EXPECT_TRUE(in.UpOut(speed));
                EXPECT_EQ(in.game.WellsEntered(), 1);
                EXPECT_TRUE(in.game.log.Errors().empty()) << testing::PrintToString(in.game.log.Errors());
            }
        }
    }
}

// Faults caught: only the mound digs (a round target that his body reaches within 1.25 of the
// bed's middle, while the bed reaches 1.15 along each axis), so stepping onto the bed by a corner
// does nothing. He walks straight at a point just inside a corner of the planted bed and stops
// there; the bed must be dug, with him still off its middle along both axes.
TEST(GardenBounds, SteppingOntoAPlantedBedByACornerDigsIt) {
    struct Case {
        const char* name;
        std::vector<Vector3> way;  // from the stall's counter; the last point is the corner's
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
        EXPECT_TRUE(game.steps.player.WalkTo(c.way, [&] {
            return !steps.HasControl() && (touched = steps.At(), true);
        })) << "stood by the corner and nothing happened";
        const Vector3 offMiddle = touched - bed.transform().position();
        EXPECT_GT(std::abs(offMiddle.x), 0.6f);
        EXPECT_GT(std::abs(offMiddle.z), 0.6f);
        EXPECT_GT(game.steps.player.FramesUntil([&bed] { return bed.Phase() == Pomvale::PlantSlotPhase::Active; },
                                                FramesOf(3.0)),
                  0);
        EXPECT_TRUE(game.log.Errors().empty()) << testing::PrintToString(game.log.Errors());
    }
}

// Faults caught: the well's curb was solid only at its front and its trigger reached out of its
// back and sides, so walking past it to the bed behind it took him into the well. He walks at the
// middle of the well, the stick held the same way for 3 s, from behind it, from either side and
// from its back corners: nothing but the open front takes him in.
TEST(GardenBounds, HeEntersTheWellOnlyThroughItsFront) {
    struct Case {
        const char* name;
        std::vector<Vector3> way;  // from where the game starts him; the last point is where he walks from
        bool enters;
    };
    const Case cases[] = {
        {"from behind", {{1.2f, 0.0f, -1.0f}, {1.2f, 0.0f, 2.2f}, {3.6f, 0.0f, 2.2f}}, false},
        {"from the west", {{0.8f, 0.0f, -0.9f}}, false},
        {"from the east", {{6.4f, 0.0f, -3.5f}, {6.4f, 0.0f, -0.9f}}, false},
        {"at its back west corner", {{1.2f, 0.0f, -1.0f}, {1.2f, 0.0f, 2.0f}}, false},
        {"at its back east corner", {{6.2f, 0.0f, -3.5f}, {6.2f, 0.0f, 2.2f}}, false},
        {"from the front", {{3.6f, 0.0f, -4.5f}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Garden game;
        ASSERT_TRUE(game.steps.Play({&Steps::StartPlaying}));
        const Pomvale::Well& well = game.steps.First<Pomvale::Well>();
        ASSERT_TRUE(game.steps.player.WalkTo(c.way, {})) << "never got to where the walk starts";
        ASSERT_EQ(game.WellsEntered(), 0) << "in the well on the way there";
        const Vector2 stick =
            AppTests::GardenPlayer::StickTowards(game.steps.At(), well.transform().parent()->position());
        bool tookControl = false;
        for (int i = 0; i < FramesOf(3.0); ++i) {
            game.steps.player.Push(stick);
            game.steps.player.Frames(1);
            tookControl = tookControl || !game.steps.HasControl();
        }
        game.steps.player.LetGo();
        if (c.enters) {
            EXPECT_GT(game.steps.player.FramesUntil([&game] { return game.WellsEntered() == 1; }, FramesOf(2.0)), -1);
        } else {
            game.steps.player.Frames(FramesOf(1.5));
            EXPECT_EQ(game.WellsEntered(), 0);
            EXPECT_FALSE(tookControl) << "a climb took control from him";
            EXPECT_EQ(game.steps.gardener().activeArea, Area::Garden);
        }
        EXPECT_TRUE(game.log.Errors().empty()) << testing::PrintToString(game.log.Errors());
    }
}

// Faults caught: the seller at the stall's west end had no solid, so walking past that end of the
// stall he walked through her. He walks straight at her, the stick held the same way for 3 s,
// from the west hedge, from in front of her and from behind the stall's west end, and never comes
// nearer her than his own width and hers side by side.
TEST(GardenBounds, TheSellerIsSolidLikeTheCounter) {
    struct Case {
        const char* name;
        std::vector<Vector3> way;  // from where the game starts him; the last point is where he walks from
    };
    const Case cases[] = {
        {"from the west hedge", {{-1.6f, 0.0f, -3.2f}, {-6.4f, 0.0f, -3.2f}, {-6.4f, 0.0f, -1.3f}}},
        {"from in front of her", {{-1.6f, 0.0f, -3.2f}, {-5.35f, 0.0f, -3.2f}}},
        {"from behind the stall's west end",
         {{-1.6f, 0.0f, -3.2f}, {-1.6f, 0.0f, 2.65f}, {-6.3f, 0.0f, 2.65f}, {-5.6f, 0.0f, 0.4f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Garden game;
        ASSERT_TRUE(game.steps.Play({&Steps::StartPlaying}));
        const Engine::Transform& seller = *Engine::GameObject::Find("Seller")->transform().Find("Figure");
        ASSERT_TRUE(game.steps.player.WalkTo(c.way, {})) << "never got to where the walk starts";
        const Vector2 stick = AppTests::GardenPlayer::StickTowards(game.steps.At(), seller.position());
        float nearest = 1e9f;
        for (int i = 0; i < FramesOf(3.0); ++i) {
            game.steps.player.Push(stick);
            game.steps.player.Frames(1);
            Vector3 apart = game.steps.At() - seller.position();
            apart.y = 0.0f;
            nearest = std::min(nearest, apart.Magnitude());
        }
        game.steps.player.LetGo();
        // His controller's radius and her body's.
        EXPECT_GE(nearest, 0.35f + 0.29f) << "he walked into her";
        EXPECT_TRUE(game.log.Errors().empty()) << testing::PrintToString(game.log.Errors());
    }
}

// What a solid collider takes of the ground at his height: a core (a point, a segment or a
// rectangle on the ground plane, as (x, z)) grown by a radius.
struct Footprint {
    std::string name;
    std::vector<Vector2> core;
    float radius = 0.0f;
};

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

float PointToSegment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float lengthSquared = Vector2::Dot(ab, ab);
    const float t = lengthSquared > 0.0f ? std::clamp(Vector2::Dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).Magnitude();
}

float SegmentToSegment(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    const float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a), d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
    if (((d1 > 0.0f && d2 < 0.0f) || (d1 < 0.0f && d2 > 0.0f)) &&
        ((d3 > 0.0f && d4 < 0.0f) || (d3 < 0.0f && d4 > 0.0f)))
        return 0.0f;
    return std::min(
        {PointToSegment(a, c, d), PointToSegment(b, c, d), PointToSegment(c, a, b), PointToSegment(d, a, b)});
}

// Inside a convex polygon given in order (either way round), its edges included.
bool InsidePolygon(Vector2 p, const std::vector<Vector2>& polygon) {
    if (polygon.size() < 3) return false;
    bool negative = false, positive = false;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const float side = Cross(polygon[(i + 1) % polygon.size()] - polygon[i], p - polygon[i]);
        negative = negative || side < 0.0f;
        positive = positive || side > 0.0f;
    }
    return !(negative && positive);
}

// The clear way between two footprints; 0 or less when they touch or overlap.
float Gap(const Footprint& a, const Footprint& b) {
    float cores = 1e9f;
    for (const Vector2 p : a.core) {
        if (InsidePolygon(p, b.core)) cores = 0.0f;
    }
    for (const Vector2 p : b.core) {
        if (InsidePolygon(p, a.core)) cores = 0.0f;
    }
    const auto edges = [](const std::vector<Vector2>& core) {
        std::vector<std::pair<Vector2, Vector2>> found;
        if (core.size() < 3) found.emplace_back(core.front(), core.back());
        else
            for (std::size_t i = 0; i < core.size(); ++i) found.emplace_back(core[i], core[(i + 1) % core.size()]);
        return found;
    };
    for (const auto& [p, q] : edges(a.core)) {
        for (const auto& [r, t] : edges(b.core)) cores = std::min(cores, SegmentToSegment(p, q, r, t));
    }
    return cores - a.radius - b.radius;
}

// Every solid collider of the scene that stands in his way at his height (from the ground to the
// top of his controller), his own and those of moving bodies (fruit) aside.
std::vector<Footprint> SolidFootprints(float top) {
    std::vector<Footprint> found;
    const Engine::GameObject& gardener = AppTests::GardenSteps::gardener().gameObject();
    for (Engine::Collider* collider : Engine::Runtime::Current().FindObjectsOfType<Engine::Collider>()) {
        if (collider->isTrigger || !collider->isActiveAndEnabled() || collider->attachedRigidbody() != nullptr)
            continue;
        if (&collider->transform().root().gameObject() == &gardener) continue;
        const Engine::detail::WorldShape shape = collider->worldShape();
        Footprint print{collider->gameObject().name(), {}, 0.0f};
        if (shape.kind == Engine::detail::WorldShape::Kind::Box) {
            const Vector3 h = shape.halfExtents;
            float low = 1e9f, high = -1e9f;
            for (const Vector3 corner :
                 {Vector3{h.x, h.y, h.z}, Vector3{h.x, h.y, -h.z}, Vector3{-h.x, h.y, -h.z}, Vector3{-h.x, h.y, h.z}}) {
                const Vector3 at = shape.center + shape.rotation * corner;
                const Vector3 under = shape.center + shape.rotation * Vector3{corner.x, -corner.y, corner.z};
                print.core.push_back({at.x, at.z});
                low = std::min({low, at.y, under.y});
                high = std::max({high, at.y, under.y});
            }
            if (high < 0.0f || low > top) continue;
        } else {
            const Vector3 start = shape.SegmentStart();
            const Vector3 end = shape.SegmentEnd();
            // An upright capsule's cut at his height: its full radius beside its segment, less above
            // or below it.
            const float above = std::max({0.0f, std::min(start.y, end.y) - top, -std::max(start.y, end.y)});
            if (above >= shape.radius) continue;
            print.radius = std::sqrt(shape.radius * shape.radius - above * above);
            print.core = {{start.x, start.z}, {end.x, end.z}};
        }
        found.push_back(print);
    }
    return found;
}

// Faults caught: a scenery tree stood where the beds of the garden's far rows go, one between
// two beds' trees with less than his width between them and one inside a bed; another stood a
// hand's breadth off the south hedge, a pocket he got stuck in. Every two solid things either
// touch as one wall or leave him his width (with the controller's skin on both sides) to pass, in
// the starting garden and with each further bed bought, every planted tree full grown.
TEST(GardenBounds, SolidThingsTouchOrLeaveHimRoomToPass) {
    Garden game;
    ASSERT_TRUE(game.steps.Play({&Steps::StartPlaying}));
    const Engine::CharacterController* body = game.steps.gardener().GetComponent<Engine::CharacterController>();
    ASSERT_NE(body, nullptr);
    const Engine::detail::WorldShape him = body->worldShape();
    const float width = 2.0f * (him.radius + body->skinWidth);
    const float top = him.center.y + him.halfLength + him.radius;
    // Far enough that the newest bed's row is well past the farthest scenery.
    constexpr int allBeds = 24;
    for (int beds = 1; beds <= allBeds; ++beds) {
        SCOPED_TRACE(testing::Message() << beds << " beds");
        Steps::GrowBedsTo(beds);
        game.steps.player.Frames(1);
        const std::vector<Footprint> prints = SolidFootprints(top);
        ASSERT_GT(prints.size(), 4u);
        std::ostringstream tight;
        for (std::size_t i = 0; i < prints.size(); ++i) {
            for (std::size_t j = i + 1; j < prints.size(); ++j) {
                const float gap = Gap(prints[i], prints[j]);
                if (gap > 1e-3f && gap < width)
                    tight << prints[i].name << " and " << prints[j].name << " leave " << gap << "; ";
            }
        }
        EXPECT_EQ(tight.str(), "") << "his width is " << width;
    }
}

// Faults caught: the narrow ways of the garden held him or were too tight to pass. With the first
// two beds' trees full grown he walks through each way between two solid things, one after the
// other, and comes out at its other end.
TEST(GardenBounds, HeWalksThroughEveryWayBetweenTheSolidThings) {
    struct Case {
        const char* name;
        std::vector<Vector3> way;  // the last two points: into the way and out at its other end
    };
    const Case cases[] = {
        {"between the stall and the first tree", {{-1.6f, 0.0f, -3.2f}, {-1.6f, 0.0f, 2.6f}}},
        {"between the stall's crates and the scales", {{-1.6f, 0.0f, 2.65f}, {-6.2f, 0.0f, 2.65f}}},
        {"between the stall and the west hedge", {{-5.975f, 0.0f, 2.0f}, {-5.975f, 0.0f, -3.2f}}},
        {"between the first tree and the well",
         {{-5.975f, 0.0f, -4.5f}, {1.525f, 0.0f, -4.5f}, {1.525f, 0.0f, -3.2f}, {1.525f, 0.0f, 1.325f}}},
        {"between the well's back and the second tree", {{1.525f, 0.0f, 1.325f}, {6.075f, 0.0f, 1.325f}}},
        {"between the well and the east hedge", {{6.075f, 0.0f, 1.325f}, {6.075f, 0.0f, -3.2f}}},
    };
    Garden game;
    ASSERT_TRUE(game.steps.Play({&Steps::StartPlaying}));
    Steps::GrowBedsTo(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(game.steps.player.WalkTo(c.way, {}))
            << "held at (" << game.steps.At().x << ", " << game.steps.At().z << ")";
    }
    EXPECT_EQ(game.WellsEntered(), 0);
    EXPECT_TRUE(game.log.Errors().empty()) << testing::PrintToString(game.log.Errors());
}

// The solid collider his controller reaches into by more than a centimetre, if any.
std::string SolidHeIsIn() {
    const Pomvale::PlayerCharacter& gardener = AppTests::GardenSteps::gardener();
    const Engine::CharacterController* body = gardener.GetComponent<Engine::CharacterController>();
    if (body == nullptr) return "no controller";
    const Engine::detail::WorldShape him = body->worldShape();
    for (Engine::Collider* collider : Engine::Runtime::Current().FindObjectsOfType<Engine::Collider>()) {
        if (collider->isTrigger || !collider->isActiveAndEnabled() || collider == body) continue;
        const std::optional<Engine::detail::Contact> contact = Engine::detail::Penetration(him, collider->worldShape());
        if (contact && contact->depth > 0.01f) return collider->gameObject().name();
    }
    return "";
}

// Faults caught: walls and corners that catch him. He stands beside a wall, a little before its
// corner where it has one, the stick held at 30 degrees into it for 0.6 s of game time (at the
// game's speed, and at 4 times it in a quarter of the frames): he goes along the wall at the part of
// the push along it and on round its corner the way the push leaves; never into a wall.
TEST(GardenBounds, PushedAtAnAngleIntoAWallHeGoesAlongItAndRoundItsCorners) {
    struct Case {
        const char* name;
        Vector3 from;  // beside the wall
        Vector2 push;  // on the ground, x and z: 30 degrees into the wall
        Vector2 along;  // the wall's way the push leaves him
    };
    const float into = 0.5f;  // sin 30
    const float alongIt = 0.866f;  // cos 30
    const Case cases[] = {
        {"the west hedge, up the garden", {-6.6f, 0.0f, 4.0f}, {-into, alongIt}, {0, 1}},
        {"the south hedge, to the east", {0.0f, 0.0f, -7.1f}, {alongIt, -into}, {1, 0}},
        {"the stall's right side, round its back-right corner", {-1.9f, 0.0f, 1.35f}, {-into, alongIt}, {0, 1}},
        {"the stall's back, round its back-right corner", {-2.7f, 0.0f, 2.2f}, {alongIt, -into}, {1, 0}},
        {"the well's back, round its back-right corner", {4.7f, 0.0f, 1.05f}, {alongIt, -into}, {1, 0}},
        {"the well's east side, round its back-right corner", {5.55f, 0.0f, 0.2f}, {-into, alongIt}, {0, 1}},
        {"the stall's back, through the pocket by the scales", {-4.5f, 0.0f, 2.2f}, {-alongIt, -into}, {-1, 0}},
        {"the scales' front, out of the pocket", {-3.95f, 0.0f, 3.1f}, {alongIt, into}, {1, 0}},
    };
    for (const float speed : {1.0f, 4.0f}) {
        Garden game;
        ASSERT_TRUE(game.steps.Play({&Steps::StartPlaying}));
        HalvernTools::ECSGame::DebugSettings::instance().SetTimeSpeed(speed);
        Pomvale::PlayerCharacter& gardener = game.steps.gardener();
        std::string inside;
        const auto pushFor = [&game, &inside, speed](Vector2 push) {
            const Vector3 way{push.x, 0.0f, push.y};
            for (int i = 0; i < FramesOf(0.6 / speed); ++i) {
                game.steps.player.Push(AppTests::GardenPlayer::StickTowards(Steps::At(), Steps::At() + way));
                game.steps.player.Frames(1);
                if (inside.empty()) inside = SolidHeIsIn();
            }
            game.steps.player.LetGo();
        };
        // How far the same push takes him on open ground.
        gardener.transform().SetPosition({-3.6f, 0.0f, -4.5f});
        game.steps.player.Frames(2);
        Vector3 before = Steps::At();
        pushFor({1.0f, 0.0f});
        const float open = (Steps::At() - before).Magnitude();
        ASSERT_GT(open, 0.5f);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " at x" << speed);
            gardener.transform().SetPosition(c.from);
            game.steps.player.Frames(2);
            before = Steps::At();
            inside.clear();
            pushFor(c.push);
            const Vector3 moved = Steps::At() - before;
            const float gone = Vector2::Dot({moved.x, moved.z}, c.along);
            EXPECT_GT(gone, 0.9f * alongIt * open) << "along the wall";
            EXPECT_LT(gone, 1.05f * open);
            EXPECT_EQ(inside, "") << "into a wall";
            EXPECT_EQ(gardener.activeArea, Area::Garden);
        }
        EXPECT_EQ(game.WellsEntered(), 0);
        EXPECT_TRUE(game.log.Errors().empty()) << testing::PrintToString(game.log.Errors());
    }
}

// Runs play once at the game's speed and once at 4 times it, each time in a new game started with
// the gardener carrying his basket; the log of each game holds no error at its end.
void AtBothSpeedsWithTheBasket(
    const std::function<void(float speed, Garden& game, Pomvale::BasketDepot& basket)>& play) {
    for (const float speed : {1.0f, 4.0f}) {
        SCOPED_TRACE(testing::Message() << "at x" << speed);
        Garden game;
        ASSERT_TRUE(game.steps.Play({&Steps::StartPlaying}));
        HalvernTools::ECSGame::DebugSettings::instance().SetTimeSpeed(speed);
        Pomvale::PomvaleRoot::instance()->character->UnlockBasket();
        game.steps.gardener().ShowBasket(true);
        Pomvale::BasketDepot* const basket = game.steps.gardener().basketDepot.Get();
        ASSERT_NE(basket, nullptr);
        play(speed, game, *basket);
        EXPECT_TRUE(game.log.Errors().empty()) << testing::PrintToString(game.log.Errors());
    }
}

// Faults caught: by the stall's back-right corner, next to the scales with fruit in his basket, a
// push did not move him at all, with open ground all round: the mouse went down and moved on
// within one frame (a quick hand, or a frame made slow by the sale), so the joystick started where
// the pointer already was and read no push until it moved again. From that spot, the sale
// running, the stick pushed for half a second in each way a player pushes there that is open
// ground (every way but down and down-left, into the stall's back), the pointer going down and
// pushing in the one frame: he walks as far as the same push takes him on open ground (at the
// game's speed, and at 4 times it in a quarter of the frames).
TEST(GardenBounds, WithFruitByTheScalesAQuickPushWalksHimEveryOpenWay) {
    struct Way {
        const char* name;
        Vector2 stick;
    };
    const float diagonal = 0.7071f;
    const Way ways[] = {
        {"left", {-1.0f, 0.0f}}, {"up and left", {-diagonal, diagonal}},
        {"up", {0.0f, 1.0f}},    {"up and right", {diagonal, diagonal}},
        {"right", {1.0f, 0.0f}}, {"down and right", {diagonal, -diagonal}},
    };
    const Vector3 spot{-2.0f, 0.0f, 2.25f};
    AtBothSpeedsWithTheBasket([&](float speed, Garden& game, Pomvale::BasketDepot& basket) {
        Pomvale::PlayerCharacter& gardener = game.steps.gardener();
        AppTests::GardenPlayer& player = game.steps.player;
        const int pushFrames = FramesOf(0.5 / speed);
        // How far the push takes him on open ground, the pointer down a frame before it moves.
        gardener.transform().SetPosition({-3.6f, 0.0f, -4.5f});
        player.Frames(2);
        Vector3 before = Steps::At();
        for (int i = 0; i < pushFrames; ++i) {
            player.Push({1.0f, 0.0f});
            player.Frames(1);
        }
        player.LetGo();
        const float open = (Steps::At() - before).Magnitude();
        ASSERT_GT(open, 0.4f);
        for (const Way& way : ways) {
            SCOPED_TRACE(way.name);
            while (!basket.IsFull()) basket.Add(HcUtils::ResourceType::Apple);
            gardener.transform().SetPosition(spot);
            ASSERT_GT(player.FramesUntil([&basket] { return basket.Amount() < basket.Capacity() - 2; }, FramesOf(2.0)),
                      0)
                << "no sale by the scales";
            gardener.transform().SetPosition(spot);
            before = Steps::At();
            for (int i = 0; i < pushFrames; ++i) {
                player.PushAtOnce(way.stick);
                player.Frames(1);
            }
            player.LetGo();
            EXPECT_GT((Steps::At() - before).Magnitude(), 0.8f * open)
                << "held at (" << Steps::At().x << ", " << Steps::At().z << ")";
            EXPECT_EQ(gardener.activeArea, Area::Garden);
        }
    });
}

// Fault caught: at the stall's back-right corner, the scales up and to the left, a push to the left
// and a little up stopped him dead: the solid behind the stall (which keeps him out of the
// awning's shadow) reaches further back than the awning, and a push that met its side almost
// head-on kept only its small part along the side, so he crept up it at a fifth of his pace. A
// push that meets a wall at a slant now keeps most of his pace along it. From that spot, fruit in
// his basket, each push a player gives towards the scales takes him, in a second, at least three
// quarters as far as on open ground, and on to the scales, whose sale starts; at the game's speed
// and at 4 times it.
TEST(GardenBounds, FromTheStallsBackCornerEveryPushTowardsTheScalesWalksHimThere) {
    struct Way {
        const char* name;
        Vector2 stick;
    };
    const Way ways[] = {
        {"left, a little up", {-0.96f, 0.27f}},
        {"up and left", {-0.7071f, 0.7071f}},
        {"up, a little left", {-0.27f, 0.96f}},
    };
    // Beside the solid behind the stall, pressed against its right side, level with the awning's
    // back edge.
    const Vector3 corner{-1.87f, 0.0f, 0.4f};
    AtBothSpeedsWithTheBasket([&](float speed, Garden& game, Pomvale::BasketDepot& basket) {
        Pomvale::PlayerCharacter& gardener = game.steps.gardener();
        AppTests::GardenPlayer& player = game.steps.player;
        const int pushFrames = FramesOf(1.0 / speed);
        const auto push = [&](Vector2 stick) {
            const Vector3 before = Steps::At();
            for (int i = 0; i < pushFrames; ++i) {
                player.Push(stick);
                player.Frames(1);
            }
            return (Steps::At() - before).Magnitude();
        };
        // How far the push takes him on open ground.
        gardener.transform().SetPosition({-3.6f, 0.0f, -4.5f});
        player.Frames(2);
        const float open = push({1.0f, 0.0f});
        player.LetGo();
        ASSERT_GT(open, 0.8f);
        for (const Way& way : ways) {
            SCOPED_TRACE(way.name);
            while (!basket.IsFull()) basket.Add(HcUtils::ResourceType::Apple);
            gardener.transform().SetPosition(corner);
            player.Frames(2);
            const float walked = push(way.stick);
            EXPECT_GT(walked, 0.75f * open) << "held at (" << Steps::At().x << ", " << Steps::At().z << ")";
            const int sold = player.FramesUntil(
                [&] {
                    player.Push(Vector2(-0.7071f, 0.7071f));
                    return basket.Amount() < basket.Capacity();
                },
                FramesOf(4.0 / speed));
            player.LetGo();
            EXPECT_GT(sold, 0) << "no sale; he stands at (" << Steps::At().x << ", " << Steps::At().z << ")";
            EXPECT_EQ(gardener.activeArea, Area::Garden);
        }
    });
}

// Points on the surface of a sphere renderer, by latitude and longitude.
std::vector<Vector3> SpherePoints(const Engine::MeshRenderer& renderer) {
    std::vector<Vector3> points;
    constexpr int rings = 12, around = 24;
    for (int i = 0; i <= rings; ++i) {
        const float latitude = 3.14159265f * (static_cast<float>(i) / rings - 0.5f);
        for (int k = 0; k < around; ++k) {
            const float longitude = 6.2831853f * static_cast<float>(k) / around;
            const Vector3 onUnit{std::cos(latitude) * std::cos(longitude), std::sin(latitude),
                                 std::cos(latitude) * std::sin(longitude)};
            points.push_back(renderer.transform().TransformPoint(onUnit * 0.5f));
        }
    }
    return points;
}

// Faults caught: a grown tree's crown hung lower than his head and wider than the tree's solid,
// so he walked into the leaves. For the garden's own trees and every kind of bed tree at its two
// solid levels: each point of the crown below the top of his hat lies inside the tree's solid.
TEST(GardenBounds, TreeCrownsAreAboveHisHeadOrInsideTheTreesSolid) {
    Garden game;
    ASSERT_TRUE(game.steps.Play({&Steps::StartPlaying}));
    float head = 0.0f;
    for (const Engine::MeshRenderer* part :
         game.steps.gardener().gameObject().GetComponentsInChildren<Engine::MeshRenderer>()) {
        head = std::max(head, part->bounds().max().y);
    }
    ASSERT_GT(head, 1.5f);
    Pomvale::PlantSlotsView& view = *Pomvale::PlantSlotsView::instance();
    for (const Pomvale::InventoryItemType seed :
         {Pomvale::InventoryItemType::AppleSeed, Pomvale::InventoryItemType::LemonSeed,
          Pomvale::InventoryItemType::CherrySeed}) {
        view.PlantSeed(seed);
    }
    struct Tree {
        std::string name;
        const Engine::GameObject* object;
    };
    const auto check = [head](const Tree& tree) {
        SCOPED_TRACE(tree.name);
        std::vector<const Engine::Collider*> solids;
        for (const Engine::Collider* collider : tree.object->GetComponentsInChildren<Engine::Collider>()) {
            if (!collider->isTrigger && collider->isActiveAndEnabled()) solids.push_back(collider);
        }
        ASSERT_FALSE(solids.empty()) << "no solid";
        int below = 0;
        float worst = 0.0f;
        for (const Engine::MeshRenderer* part : tree.object->GetComponentsInChildren<Engine::MeshRenderer>()) {
            // The crown is the tree's round parts; fruit hangs on it as a body of its own.
            if (!part->isActiveAndEnabled() || part->mesh != Engine::PrimitiveMesh::Sphere ||
                part->gameObject().GetComponentInParent<Engine::Rigidbody>() != nullptr) {
                continue;
            }
            for (const Vector3 point : SpherePoints(*part)) {
                if (point.y >= head) continue;
                ++below;
                float outside = 1e9f;
                for (const Engine::Collider* solid : solids)
                    outside = std::min(outside, (solid->ClosestPoint(point) - point).Magnitude());
                worst = std::max(worst, outside);
            }
        }
        EXPECT_GT(below, 0);
        EXPECT_LT(worst, 0.02f) << "a point of the tree below his head stands that far out of its solid";
    };
    for (const Engine::Transform* piece : Engine::GameObject::Find("World")->transform().children()) {
        if (piece->gameObject().name().rfind("Tree", 0) == 0) check({piece->gameObject().name(), &piece->gameObject()});
    }
    for (int level = 2; level <= 3; ++level) {
        for (const Engine::Handle<Pomvale::PlantSlot>& handle : view.slots) {
            Pomvale::PlantSlot* bed = handle.Get();
            if (bed == nullptr || bed->Plant() == nullptr) continue;
            if (bed->Phase() == Pomvale::PlantSlotPhase::Inactive) bed->Activate();
            while (bed->Plant()->Level() < level) bed->Plant()->Grow(true);
            // Past the level-up's pop, the crown at its full size.
            game.steps.player.Frames(FramesOf(1.0));
            const auto* tree = dynamic_cast<const Engine::Component*>(bed->Plant());
            ASSERT_NE(tree, nullptr);
            check({tree->gameObject().name() + " at level " + std::to_string(level), &tree->gameObject()});
        }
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
    bool buySeed;  // the new bed moves the fence back first
    std::vector<Vector3> way;  // to where the walk starts; none: from where the game starts him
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
    testing::Values(WalkOut{"North", false, {}, {0.0f, 1.0f}, Edge::Fence},
                    WalkOut{"South", false, {}, {0.0f, -1.0f}, Edge::South},
                    WalkOut{"East", false, {}, {1.0f, 0.0f}, Edge::East},
                    WalkOut{"West", false, {}, {-1.0f, 0.0f}, Edge::West},
                    // Past where the fence stood before the bought seed's new bed moved it back.
                    WalkOut{"NorthAfterASeed", true, {{-1.7f, 0.0f, -2.6f}}, {0.0f, 1.0f}, Edge::Fence}),
    [](const testing::TestParamInfo<WalkOut>& walk) { return std::string(walk.param.name); });

// Where the fence stands and how far the garden's pieces reach towards it.
struct Reach {
    float fence = 0.0f;
    std::string shortOfIt;  // the pieces that end before the fence's far side, with their far ends
};

Reach HowFarThePiecesReach() {
    Reach found;
    const Engine::GameObject* fence = Engine::GameObject::Find("Fence");
    if (fence == nullptr) return {0.0f, "no fence"};
    found.fence = fence->transform().position().z;
    std::ostringstream shortOfIt;
    for (const char* name : {"Ground", "GroundEast", "GroundBehindWell", "HedgeWest", "HedgeEast"}) {
        const Engine::GameObject* piece = Engine::GameObject::Find(name);
        if (piece == nullptr) {
            shortOfIt << name << " is missing; ";
            continue;
        }
        for (const Engine::Component* part : piece->GetComponents<Engine::Component>()) {
            float farEnd = 0.0f;
            const char* kind = "renderer";
            if (const auto* drawn = dynamic_cast<const Engine::Renderer*>(part)) {
                farEnd = drawn->bounds().max().z;
            } else if (const auto* solid = dynamic_cast<const Engine::Collider*>(part)) {
                farEnd = solid->bounds().max().z;
                kind = "collider";
            } else {
                continue;
            }
            if (farEnd < found.fence + 1.0f) shortOfIt << name << "'s " << kind << " ends at " << farEnd << "; ";
        }
    }
    found.shortOfIt = shortOfIt.str();
    return found;
}

// Faults caught: the ground and the hedges were laid out for the first twelve beds; from the 13th
// bed on the fence stood past their ends, the ground stopped short of it and he walked out between
// a hedge's end and the fence. After each count of beds the ground (its every plane), the hedges
// and the hedges' colliders reach past the fence; at 13 beds he walks into the corner of the west
// hedge and the fence and is held inside. The last row puts the fence where the garden's very last
// bed moves it.
TEST(GardenBounds, TheGroundAndTheHedgesReachTheFenceWhereverItStands) {
    Garden game;
    ASSERT_TRUE(game.steps.Play({&Steps::StartPlaying}));
    Pomvale::PlantSlotsView& view = *Pomvale::PlantSlotsView::instance();
    for (const int beds : {1, 12, 13, 40}) {
        SCOPED_TRACE(testing::Message() << beds << " beds");
        while (static_cast<int>(view.slots.size()) < beds) view.PlantSeed(Pomvale::InventoryItemType::AppleSeed);
        game.steps.player.Frames(1);
        const Reach reach = HowFarThePiecesReach();
        EXPECT_NEAR(reach.fence, view.slots.back()->transform().position().z + Pomvale::Fence::distance, 1e-3f);
        EXPECT_EQ(reach.shortOfIt, "");
        for (const float x : {-7.0f, -3.0f, 0.0f, 3.0f, 3.6f, 7.0f}) {
            EXPECT_TRUE(OnTheGround({x, 0.0f, reach.fence - 0.5f})) << "no ground before the fence at x " << x;
            EXPECT_TRUE(OnTheGround({x, 0.0f, reach.fence + 0.5f})) << "no ground behind the fence at x " << x;
        }
        if (beds != 13) continue;
        // Round the stall and up the west side to the corner, then out west and out north.
        const std::vector<Vector3> way{{-1.6f, 0.0f, -2.6f},
                                       {-1.6f, 0.0f, 2.6f},
                                       {-5.0f, 0.0f, 6.0f},
                                       {-5.0f, 0.0f, reach.fence - 3.0f},
                                       {-6.3f, 0.0f, reach.fence - 0.7f}};
        ASSERT_TRUE(game.steps.player.WalkTo(way, {}, FramesOf(40.0)))
            << "never got to the corner, held at (" << game.steps.At().x << ", " << game.steps.At().z << ")";
        const std::optional<Edges> edges = TheEdges();
        ASSERT_TRUE(edges.has_value());
        for (const Vector2 stick : {Vector2{-1.0f, 0.0f}, Vector2{0.0f, 1.0f}, Vector2{-0.7f, 0.7f}}) {
            SCOPED_TRACE(testing::Message() << "stick " << stick.x << ", " << stick.y);
            for (int i = 0; i < FramesOf(2.0); ++i) {
                game.steps.player.Push(stick);
                game.steps.player.Frames(1);
            }
            game.steps.player.LetGo();
            const Vector3 at = game.steps.At();
            EXPECT_GT(at.x, edges->west);
            EXPECT_LT(at.z, edges->fence);
            EXPECT_TRUE(OnTheGround(at)) << "at (" << at.x << ", " << at.y << ", " << at.z << ")";
        }
    }

    // The last bed the garden can have: the fence is told of a bed at its place.
    SCOPED_TRACE("the last bed");
    Pomvale::PlantSlot& newest = *view.slots.back();
    newest.transform().SetLocalPosition(view.GetSlotPosition(9999));
    view.SlotViewAdded.Invoke(newest);
    const Reach reach = HowFarThePiecesReach();
    EXPECT_GT(reach.fence, 10000.0f);
    EXPECT_EQ(reach.shortOfIt, "");
    EXPECT_TRUE(OnTheGround({-7.0f, 0.0f, reach.fence - 0.5f}));
    EXPECT_TRUE(game.log.Errors().empty()) << testing::PrintToString(game.log.Errors());
}

}  // namespace
