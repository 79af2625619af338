#include "game/depots/WellDepot.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ECSGame/ECSUtils.h"
#include "engine/core/Transform.h"
#include "game/depots/SimpleDepotsController.h"
#include "game/depots/WaterCanDepot.h"
#include "game/depots/WellConfig.h"
#include "game/depots/WellController.h"
#include "game/depots/WellData.h"
#include "support/LogCapture.h"
#include "tests/game/GameFixture.h"
#include "tests/kit/KitTestSupport.h"

namespace GameTests {
namespace {

namespace ECSUtils = HalvernTools::ECSGame::ECSUtils;
using HcUtils::ResourceType;
using KitTests::Journal;
using Pomvale::WellDepot;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr int wellCapacity = 100000;   // hundredths: 1000 units
constexpr std::int64_t clockTicksPerSecond = 10'000'000;

// The game with its root and the well's water at (0, 0, 0), started (one frame, the clock still)
// and holding `amount` hundredths.
struct WellScene {
    GameFixture game;
    WellDepot* well = nullptr;

    explicit WellScene(int amount) {
        game.MakeRoot();
        well = &MakeWell();
        game.Step();
        well->SetAmount(amount);
    }
    // After a restart: the well made again from the saved record, not yet started.
    WellDepot& MakeWell() {
        Engine::GameObject& object = Engine::GameObject::Create("WellWater");
        object.SetActive(false);
        WellDepot& depot = object.AddComponent<WellDepot>();
        depot.type = ResourceType::Water;
        depot._amount = 0;
        depot._capacity = wellCapacity;
        object.SetActive(true);
        return depot;
    }
    // Frames of dt seconds, the wall clock moving with them.
    void Run(int frames, float dt) {
        for (int i = 0; i < frames; ++i) {
            game.engine.clock().AdvanceSeconds(dt);
            game.engine.StepFrame(dt);
        }
    }
    [[nodiscard]] Pomvale::SimpleDepotData Saved() const {
        return Pomvale::SimpleDepotsController::GetData(game.root().well->Entity());
    }
    [[nodiscard]] std::int64_t Stamp() const { return game.root().well->LastRaiseTime(); }
};

// The time the app was closed is added on the first frame after the start, clamped at the
// capacity, and the record keeps what the well holds.
TEST(WellDepot, TimeClosedIsAddedOnTheFirstFrameUpToTheCapacity) {
    struct Case {
        const char* name;
        int before;
        int expected;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"room for all", 30000, 90000, {"W.ValuesChanged"}},
        {"clamped", 50000, 100000, {"W.Filled", "W.ValuesChanged"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WellScene scene(c.before);
        scene.game.Step();
        scene.game.Restart();
        scene.game.engine.clock().AdvanceSeconds(60.0);
        scene.game.MakeRoot();
        EXPECT_EQ(scene.Saved().Amount, c.before);
        WellDepot& well = scene.MakeWell();
        Journal journal;
        scene.game.Step();   // the start (the saved amount), then the first refill
        EXPECT_EQ(well.Amount(), c.expected);
        EXPECT_EQ(scene.Saved().Amount, c.expected);
        journal.Watch(well, "W");
        scene.game.Step();   // the clock stands still: nothing more
        EXPECT_EQ(well.Amount(), c.expected);
        EXPECT_THAT(journal.lines, IsEmpty());
        journal.lines.Clear();
        // One more second: a full well raises its events again and stays full.
        scene.Run(1, 1.0f);
        if (c.expected == wellCapacity) {
            EXPECT_EQ(journal.lines, (std::vector<std::string>{"W.Filled", "W.ValuesChanged"}));
        }
    }
}

// 10 s of frames add 10 units (10000 hundredths) whatever the frame rate; what a frame has not yet
// earned counts in a later one, and the stamp stays less than one hundredth's time behind now.
TEST(WellDepot, RefillRateHoldsAtAnyFrameRate) {
    struct Case {
        const char* name;
        float dt;
        int frames;
    };
    const Case cases[] = {
        {"60 frames a second", 1.0f / 60.0f, 600},
        {"32 frames a second", 1.0f / 32.0f, 320},
        {"0.5 ms frames", 0.0005f, 20000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WellScene scene(20000);
        scene.Run(c.frames, c.dt);
        // Within one frame's worth of water (the rate is 1000 hundredths a second).
        const int oneFrame = static_cast<int>(std::ceil(1000.0f * c.dt));
        EXPECT_NEAR(scene.well->Amount() - 20000, 10000, oneFrame);
        EXPECT_EQ(scene.Saved().Amount, scene.well->Amount());
        const std::int64_t behind = Engine::WallClock::Current().LocalNowTicks() - scene.Stamp();
        EXPECT_GE(behind, 0);
        EXPECT_LT(behind, clockTicksPerSecond / 1000);
    }
}

// A clock set back an hour (daylight saving, a trip) drains nothing; the well refills from the new
// now on.
TEST(WellDepot, ClockSetBackLeavesTheAmount) {
    WellScene scene(50000);
    scene.game.engine.clock().AdvanceSeconds(-3600.0);
    scene.Run(4, 1.0f / 32.0f);
    // The frame of the change earns nothing; the three after it earn 3 x 31.25 hundredths.
    EXPECT_EQ(scene.well->Amount(), 50000 + 93);
    EXPECT_EQ(scene.Saved().Amount, scene.well->Amount());
    const std::int64_t behind = Engine::WallClock::Current().LocalNowTicks() - scene.Stamp();
    EXPECT_GE(behind, 0);
    EXPECT_LT(behind, clockTicksPerSecond / 1000);
}

// A transfer counts whole units: 150 hundredths fire one unit and keep 50, with no Depleted; less
// than a unit starts nothing; a can with room for 3 takes 3.
TEST(WellDepot, TransfersCountWholeUnits) {
    struct Case {
        const char* name;
        int amount;
        int canAmount;   // of 30
        int fired;       // 0: refused
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"150 hundredths", 150, 0, 1, {"W.LastUnitArived", "W.TransferFinished"}},
        {"less than a unit", 99, 0, 0, {}},
        {"room for 3", 1000, 27, 3, {"W.LastUnitArived", "W.TransferFinished"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WellScene scene(c.amount);
        Engine::GameObject& canObject = Engine::GameObject::Create("Can");
        canObject.transform().SetPosition({0.0f, 3.0f, 2.0f});
        Pomvale::WaterCanDepot& can = canObject.AddComponent<Pomvale::WaterCanDepot>();
        can.type = ResourceType::Water;
        can._amount = c.canAmount;
        can._capacity = 30;
        Journal journal;
        journal.Watch(*scene.well, "W", false);
        const auto pair = scene.well->Transfer(can, ResourceType::Default);
        ASSERT_EQ(pair != nullptr, c.fired > 0);
        if (pair != nullptr) {
            ASSERT_TRUE(scene.game.StepUntil([&] { return !pair->Active(); }));
        }
        EXPECT_EQ(can.Amount(), c.canAmount + c.fired);
        EXPECT_EQ(scene.well->Amount(), c.amount - 100 * c.fired);
        EXPECT_EQ(journal.lines, c.events);
    }
}

// With 1000 hundredths of free space the surface's target is 1 unit below where the water started;
// while the amount changes every frame the surface moves there at one unit a second and stops on
// it; when the amount stops changing the surface stops where it is.
TEST(WellDepot, SurfaceGlidesTowardsItsDepthWhileTheAmountChanges) {
    WellScene scene(wellCapacity);
    const float start = scene.well->transform().position().y;
    auto changeEveryFrame = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            scene.well->SetAmount(wellCapacity - 1000 + (i % 2));   // 1000 or 999 free: the clock is still
            scene.game.Step();
        }
    };
    changeEveryFrame(16);
    EXPECT_NEAR(scene.well->transform().position().y, start - 0.5f, 1e-4f);
    scene.game.Step(16);   // nothing changes: the surface waits
    EXPECT_NEAR(scene.well->transform().position().y, start - 0.5f, 1e-4f);
    changeEveryFrame(24);
    EXPECT_NEAR(scene.well->transform().position().y, start - 1.0f, 2e-3f);
    EXPECT_GE(scene.well->transform().position().y, start - 1.0f - 1e-5f);
}

// Half empty, the surface is far above its depth and moves at one unit a second of frame time:
// 1/32 in every 1/32 s frame in which the amount changed, however often it changed in that frame
// (a drop leaving as the well refills), and not at all in a frame in which it did not.
TEST(WellDepot, SurfaceMovesOnceAFrameByTheFrameTime) {
    struct Case {
        const char* name;
        bool refills;   // the wall clock moves with the frames
        bool pours;     // drops leave for a can, one every 0.07 s
    };
    const Case cases[] = {
        {"refilling", true, false},
        {"a drop leaving as the well refills", true, true},
        {"drops leaving, the clock still", false, true},
    };
    constexpr float dt = 1.0f / 32.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WellScene scene(wellCapacity / 2);
        Engine::GameObject& canObject = Engine::GameObject::Create("Can");
        canObject.transform().SetPosition({0.0f, 3.0f, 2.0f});
        Pomvale::WaterCanDepot& can = canObject.AddComponent<Pomvale::WaterCanDepot>();
        can.type = ResourceType::Water;
        can._amount = 0;
        can._capacity = 30;
        if (c.pours) {
            ASSERT_NE(scene.well->Transfer(can, ResourceType::Default), nullptr);
        }
        int bothInOneFrame = 0;
        for (int frame = 0; frame < 40; ++frame) {
            const float before = scene.well->transform().position().y;
            const int amountBefore = scene.well->Amount();
            const int poured = can.Amount() + static_cast<int>(can.UnitsOnTheWay().size());
            if (c.refills) {
                scene.Run(1, dt);
            } else {
                scene.game.engine.StepFrame(dt);
            }
            const bool dropLeft = can.Amount() + static_cast<int>(can.UnitsOnTheWay().size()) > poured;
            const bool refilled = c.refills && scene.well->Amount() != amountBefore - (dropLeft ? 100 : 0);
            bothInOneFrame += dropLeft && refilled;
            const bool changed = scene.well->Amount() != amountBefore;
            EXPECT_NEAR(before - scene.well->transform().position().y, changed ? dt : 0.0f, 1e-5f) << "frame " << frame;
        }
        if (c.pours && c.refills) {
            EXPECT_GT(bothInOneFrame, 5);
        }
    }
}

// A world reset from the developer panel makes a new well record (a full well): the depot takes it
// and goes on refilling and saving into it.
TEST(WellDepot, WorldResetHandsTheDepotTheNewRecord) {
    WellScene scene(20000);
    TestSupport::LogCapture log;
    scene.game.root().ResetWorld();
    EXPECT_EQ(scene.well->Amount(), wellCapacity);
    scene.well->SetAmount(30000);
    scene.Run(32, 1.0f / 32.0f);
    EXPECT_EQ(scene.well->Amount(), 31000);
    EXPECT_EQ(scene.Saved().Amount, 31000);
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
}  // namespace GameTests
