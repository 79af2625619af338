/*
 * Tests how depots count, lock and pass units to each other. The early tests drive one depot's
 * setters and check the amount with the order of events; the later ones start a transfer between
 * two depots, step frames and follow each unit from the source through its flight to the target.
 * Timing is read from the game clock and event order from a shared journal. The last tests break a
 * transfer from outside, by interrupting it, removing a unit's template or destroying a depot, and
 * check that it still ends and unlocks what is left.
 */
#include "kit/depots/BaseDepot.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "support/LogCapture.h"
#include "tests/kit/KitTestSupport.h"

namespace {

using HcUtils::ResourceType;
using KitTests::DepotSetup;
using KitTests::Journal;
using KitTests::KitFixture;
using KitTests::TestDepot;
using testing::Each;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr Engine::Vector3 sourcePoint{0.0f, 0.0f, 0.0f};
constexpr Engine::Vector3 targetPoint{4.0f, 0.0f, 0.0f};

TEST(BaseDepot, AmountSetterClampsAndRaisesItsEventsInOrder) {
    // The new value is compared with the current amount before clamping. That is why setting 12 on
    // a full depot of 10 raises events although the amount stays 10, while setting 4 on 4 is
    // silent.
    struct Case {
        const char* name;
        int amount, capacity, value;
        bool emptyOnFilled;   // a Filled handler that sets the amount to 0
        int expectedAmount;
        std::vector<std::string> expected;
    };
    // With capacity -1 the value 5 counts as filling, and the clamp then ends at 0, which counts
    // as empty: both events come from one call. In the last row the handler's own SetAmount(0)
    // raises the first Depleted and ValuesChanged; the outer call then carries on, finds 0 and
    // raises them again.
    const Case cases[] = {
        {"the current value", 4, 10, 4, false, 4, {}},
        {"inside the range", 4, 10, 7, false, 7, {"ValuesChanged"}},
        {"capacity + 5", 4, 10, 15, false, 10, {"Filled", "ValuesChanged"}},
        {"above the capacity when already full", 10, 10, 12, false, 10, {"Filled", "ValuesChanged"}},
        {"exactly the capacity", 4, 10, 10, false, 10, {"Filled", "ValuesChanged"}},
        {"-3", 4, 10, -3, false, 0, {"Depleted", "ValuesChanged"}},
        {"0", 4, 10, 0, false, 0, {"Depleted", "ValuesChanged"}},
        {"capacity still unset", -1, -1, 5, false, 0, {"Filled", "Depleted", "ValuesChanged"}},
        {"a Filled handler empties it",
         4,
         10,
         12,
         true,
         0,
         {"Filled", "Depleted", "ValuesChanged", "Depleted", "ValuesChanged"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each row, so no listener or amount carries over.
        KitFixture kit;
        TestDepot& depot = kit.MakeDepot({"A", sourcePoint, c.amount, c.capacity});
        Journal journal;
        journal.Watch(depot, "A");
        // Added after the journal's listener, so Filled is on record before the handler's nested
        // events.
        if (c.emptyOnFilled) depot.Filled.AddListener([](HcUtils::IDepot& filled) { filled.SetAmount(0); });
        depot.SetAmount(c.value);
        EXPECT_EQ(depot.Amount(), c.expectedAmount);
        std::vector<std::string> expected;
        for (const std::string& event : c.expected) expected.push_back("A." + event);
        EXPECT_EQ(journal.lines, expected);
    }
}

TEST(BaseDepot, CapacitySetterRaisesOnChangeOnlyAndNeverClamps) {
    KitFixture kit;
    TestDepot& depot = kit.MakeDepot({"A", sourcePoint, 8, 10});
    Journal journal;
    journal.Watch(depot, "A");
    depot.SetCapacity(10);
    EXPECT_THAT(journal.lines, IsEmpty());
    // Lowering the capacity below the amount leaves 8 units in a depot of 5, so the free space is
    // 5 - 8 = -3. Code that reads FreeSpace has to allow for negative results.
    depot.SetCapacity(5);
    EXPECT_THAT(journal.lines, ElementsAre("A.ValuesChanged"));
    EXPECT_EQ(depot.Amount(), 8);
    EXPECT_TRUE(depot.IsFull());
    EXPECT_EQ(depot.FreeSpace(), -3);
    // The first unit spent clamps the amount to the new capacity.
    depot.Spend(ResourceType::Water);
    // Spending goes through the same clamp: 8 - 1 = 7 is still above 5, so the amount drops by
    // three and Filled is raised by a spend.
    EXPECT_EQ(depot.Amount(), 5);
    EXPECT_THAT(journal.lines, ElementsAre("A.ValuesChanged", "A.Filled", "A.ValuesChanged"));
}

TEST(BaseDepot, FillStateFollowsAmountAndCapacity) {
    struct Case {
        int amount, capacity;
        bool full, empty;
        float fill;
    };
    // A capacity of 0 or below counts as full and gives a fill of 0, so there is neither a
    // division by zero nor a negative fill.
    const Case cases[] = {{7, 10, false, false, 0.7f},
                          {10, 10, true, false, 1.0f},
                          {0, 10, false, true, 0.0f},
                          {3, 0, true, false, 0.0f},
                          {2, -1, true, false, 0.0f}};
    KitFixture kit;
    TestDepot& depot = kit.MakeDepot({"A", sourcePoint});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << " of " << c.capacity);
        // Set directly, because the setter would clamp 3 of 0 before the state could be read.
        depot._amount = c.amount;
        depot._capacity = c.capacity;
        EXPECT_EQ(depot.IsFull(), c.full);
        EXPECT_EQ(depot.IsEmpty(), c.empty);
        EXPECT_FLOAT_EQ(depot.FillAmount(), c.fill);
        EXPECT_EQ(depot.FreeSpace(), c.capacity - c.amount);
    }
}

TEST(BaseDepot, AddAndSpendMoveOneUnitAndIgnoreTheLimitsSilently) {
    struct Case {
        const char* name;
        int amount;
        bool add;
        int expectedAmount;
        std::vector<std::string> expected;
    };
    // At the limits these calls raise nothing, unlike SetAmount, which raises Filled again for a
    // value above a full depot's capacity.
    const Case cases[] = {
        {"add below the capacity", 3, true, 4, {"A.ValuesChanged"}},
        {"add reaching the capacity", 9, true, 10, {"A.Filled", "A.ValuesChanged"}},
        {"add to a full depot", 10, true, 10, {}},
        {"spend above 0", 3, false, 2, {"A.ValuesChanged"}},
        {"spend the last unit", 1, false, 0, {"A.Depleted", "A.ValuesChanged"}},
        {"spend from an empty depot", 0, false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitFixture kit;
        TestDepot& depot = kit.MakeDepot({"A", sourcePoint, c.amount, 10});
        Journal journal;
        journal.Watch(depot, "A");
        if (c.add) {
            // The depot's own kind is Water, so passing Coin shows that a plain counter depot
            // ignores the kind.
            depot.Add(ResourceType::Coin);
        } else {
            depot.Spend(ResourceType::Coin);
        }
        EXPECT_EQ(depot.Amount(), c.expectedAmount);
        EXPECT_EQ(journal.lines, c.expected);
    }
}

TEST(BaseDepot, RefusesTransfersThatCannotRun) {
    struct Case {
        const char* name;
        int sourceAmount, targetAmount;
        bool lockSource, lockTarget;
    };
    const Case cases[] = {
        {"an empty source", 0, 2, false, false},
        {"a full target", 5, 10, false, false},
        {"a locked source", 5, 2, true, false},
        {"a locked target", 5, 2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitFixture kit;
        TestDepot& source = kit.MakeDepot({"A", sourcePoint, c.sourceAmount, 10});
        TestDepot& target = kit.MakeDepot({"B", targetPoint, c.targetAmount, 10});
        if (c.lockSource) source.Lock();
        if (c.lockTarget) target.Lock();
        Journal journal;
        journal.Watch(source, "A");
        journal.Watch(target, "B");
        EXPECT_EQ(source.Transfer(target, ResourceType::Water), nullptr);
        // 40 frames are 1.25 s, longer than the 0.3 s burst delay and a 0.5 s water flight
        // together, so a unit fired by mistake would have landed by now.
        kit.Step(40);
        EXPECT_EQ(source.Amount(), c.sourceAmount);
        EXPECT_EQ(target.Amount(), c.targetAmount);
        // A refused transfer must neither leave a lock behind nor release one that was set
        // beforehand.
        EXPECT_EQ(source.Locked(), c.lockSource);
        EXPECT_EQ(target.Locked(), c.lockTarget);
        EXPECT_THAT(journal.lines, IsEmpty());
        EXPECT_THAT(kit.ActiveUnits(), IsEmpty());
    }
}

// One unit every 0.15 s, flights of 0.5 s: the source drops as each unit leaves, the target rises
// as each lands, and three or four units are in the air at once.
TEST(BaseDepot, UnitsLeaveAtOnceAndRaiseTheTargetOnlyWhenTheyLand) {
    KitFixture kit;
    TestDepot& source = kit.MakeDepot({"A", sourcePoint, 10, 10, 1, 0.15f});
    TestDepot& target = kit.MakeDepot({"B", targetPoint, 0, 10});
    ASSERT_NE(source.Transfer(target, ResourceType::Water), nullptr);
    // The first unit leaves inside the call, before any frame has run.
    EXPECT_EQ(source.Amount(), 9);
    EXPECT_EQ(target.Amount(), 0);
    int mostInFlight = 0;
    int lastTarget = 0;
    const bool finished = kit.StepUntil([&] {
        const int inFlight = static_cast<int>(kit.ActiveUnits().size());
        mostInFlight = std::max(mostInFlight, inFlight);
        // No unit may vanish or count twice: at every frame the source, the air and the target
        // together hold the 10 units.
        EXPECT_EQ(source.Amount() + inFlight + target.Amount(), 10) << "at " << kit.Now();
        // Nothing lands before the first flight is over.
        if (kit.Now() < 0.5f) {
            EXPECT_EQ(target.Amount(), 0);
        }
        EXPECT_GE(target.Amount(), lastTarget);
        lastTarget = target.Amount();
        // The source is unlocked when the transfer ends, not when it runs empty. The tenth unit
        // leaves at about 1.35 s and still needs 0.5 s to land.
        return !source.Locked();
    });
    ASSERT_TRUE(finished);
    // 0.5 / 0.15 is about 3.3, so a fourth unit leaves before the first one lands, but a fifth
    // does not.
    EXPECT_GE(mostInFlight, 3);
    EXPECT_LE(mostInFlight, 4);
    EXPECT_EQ(source.Amount(), 0);
    EXPECT_EQ(target.Amount(), 10);
    EXPECT_FALSE(target.Locked());
}

// A transfer keeps its rate at any frame rate: the k-th unit leaves within a frame of k burst delays
// (a frame that overshoots a burst's time shortens the next wait), one unit a frame at most, and
// none while the game is paused.
TEST(BaseDepot, BurstsKeepTheirRateAtAnyFrameRate) {
    struct Case {
        const char* name;
        float delay;
        float frame;
        bool pauseAfterFifth;   // a pause of 20 frames once five units have left
    };
    // The delays are 4.2, 2.1, 3 and 4.8 frames long. The exact 3 sits on a frame boundary, where
    // rounding could cost a whole frame; the others need the overshoot carried into the next wait.
    const Case cases[] = {
        {"0.07 s at 60 frames a second", 0.07f, 1.0f / 60.0f, false},
        {"0.07 s at 30 frames a second", 0.07f, 1.0f / 30.0f, false},
        {"0.05 s at 60 frames a second", 0.05f, 1.0f / 60.0f, false},
        {"0.15 s at 32 frames a second", 0.15f, 1.0f / 32.0f, false},
        {"0.07 s with a pause", 0.07f, 1.0f / 60.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitFixture kit;
        TestDepot& source = kit.MakeDepot({"A", sourcePoint, 30, 30, 1, c.delay});
        TestDepot& target = kit.MakeDepot({"B", targetPoint, 0, 30});
        const float start = kit.Now();
        ASSERT_NE(source.Transfer(target, ResourceType::Water), nullptr);
        std::vector<float> firedAt{0.0f};   // the first unit leaves inside the call
        // The limit of 2000 frames only stops a transfer that never finishes; at 0.07 s the last
        // of 30 units is due after 29 * 0.07 = 2.03 s.
        for (int i = 0; i < 2000 && source.Amount() > 0; ++i) {
            // While the time scale is 0 no unit leaves, so the count stays at 5 and the pause
            // lasts until i reaches 200.
            const bool paused = c.pauseAfterFifth && firedAt.size() == 5 && i < 200;
            Engine::Time::SetTimeScale(paused ? 0.0f : 1.0f);
            const int before = source.Amount();
            kit.engine.StepFrame(c.frame);
            if (source.Amount() == before) continue;
            EXPECT_FALSE(paused) << "a unit left while paused";
            EXPECT_EQ(before - source.Amount(), 1) << "more than one unit in a frame";
            // Game time stands still during a pause, so the due times below need no correction for
            // it.
            firedAt.push_back(kit.Now() - start);
        }
        // The time scale is set through a static call, so it goes back to 1 before an assertion
        // that could leave the test.
        Engine::Time::SetTimeScale(1.0f);
        ASSERT_EQ(firedAt.size(), 30u);
        for (std::size_t k = 0; k < firedAt.size(); ++k) {
            SCOPED_TRACE(testing::Message() << "unit " << k + 1);
            // At 0.07 s and 60 frames a second, k = 10 is due at 0.70 s and must leave before
            // about 0.717 s. If each wait were rounded up to 5 whole frames, it would leave at
            // about 0.83 s. The 1e-4 allows for float error in the summed clock.
            const float due = static_cast<float>(k) * c.delay;
            EXPECT_GE(firedAt[k], due - 1e-4f);
            EXPECT_LT(firedAt[k], due + c.frame + 1e-4f);
        }
    }
}

TEST(BaseDepot, SmallSourceFiresEverythingInTheFirstBurstThenWaitsForDelayAndLandings) {
    struct Case {
        const char* name;
        ResourceType kind;
        float flight;
        float delay;
    };
    // The transfer ends at the later of two times: water takes max(0.3, 0.5) = 0.5 s and coins
    // take max(1.0, 0.4) = 1.0 s, so each row makes a different one decide.
    const Case cases[] = {
        {"landing after the delay", ResourceType::Water, 0.5f, 0.3f},
        {"delay after the landing", ResourceType::Coin, 0.4f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitFixture kit;
        // The source gets the row's kind too, because a TestDepot fires its own type whatever
        // Transfer is asked for. Its burst of 5 is larger than the 3 units it holds.
        TestDepot& source = kit.MakeDepot({"A", sourcePoint, 3, 10, 5, c.delay, c.kind});
        TestDepot& target = kit.MakeDepot({"B", targetPoint, 0, 10});
        Journal journal;
        journal.Watch(source, "A", false);
        journal.Watch(target, "B", false);
        const auto pair = source.Transfer(target, c.kind);
        ASSERT_NE(pair, nullptr);
        // All three left inside the call.
        EXPECT_EQ(source.Amount(), 0);
        EXPECT_EQ(kit.ActiveUnits().size(), 3u);
        EXPECT_TRUE(source.Locked());
        EXPECT_TRUE(target.Locked());
        EXPECT_TRUE(pair->Active());
        ASSERT_TRUE(kit.StepUntil([&] { return !pair->Active(); }));
        // The end waits for the later of the delay and the landings, and not much longer.
        const float expectedEnd = std::max(c.delay, c.flight);
        // Compared with Now() directly, which relies on a new fixture's clock starting at 0.
        EXPECT_GE(kit.Now(), expectedEnd);
        EXPECT_LT(kit.Now(), expectedEnd + 2 * KitFixture::frame);
        EXPECT_EQ(target.Amount(), 3);
        // LastUnitArived comes once, since all three units were in the air before any landed. The
        // source finishes before the target.
        EXPECT_THAT(journal.lines,
                    ElementsAre("A.Depleted", "A.LastUnitArived", "A.TransferFinished", "B.TransferFinished"));
        EXPECT_FALSE(source.Locked());
        EXPECT_FALSE(target.Locked());
    }
}

TEST(BaseDepot, TargetWithTwoFreeUnitsReceivesExactlyTwo) {
    KitFixture kit;
    TestDepot& source = kit.MakeDepot({"A", sourcePoint, 10, 10});
    // The free space of 5 - 3 = 2 limits the transfer below both the burst of 5 and the source's
    // 10 units.
    TestDepot& target = kit.MakeDepot({"B", targetPoint, 3, 5});
    const auto pair = source.Transfer(target, ResourceType::Water);
    ASSERT_NE(pair, nullptr);
    ASSERT_TRUE(kit.StepUntil([&] { return !pair->Active(); }));
    // Another 1.25 s would show a unit that was still flying or fired after the end.
    kit.Step(40);
    EXPECT_EQ(source.Amount(), 8);
    EXPECT_EQ(target.Amount(), 5);
    EXPECT_FALSE(source.Locked());
    EXPECT_FALSE(target.Locked());
}

// One unit per burst: interrupting after 4 of 10 fires no fifth unit; both stay locked through the
// running delay and the last landing, then the source and then the target finish.
TEST(BaseDepot, InterruptAfterFourOfTenFiresNoMoreAndEndsAfterTheLandings) {
    KitFixture kit;
    TestDepot& source = kit.MakeDepot({"A", sourcePoint, 10, 10, 1, 0.15f});
    TestDepot& target = kit.MakeDepot({"B", targetPoint, 0, 10});
    Journal journal;
    journal.Watch(source, "A", false);
    journal.Watch(target, "B", false);
    const auto pair = source.Transfer(target, ResourceType::Water);
    ASSERT_NE(pair, nullptr);
    // Units leave at 0, 0.15, 0.30 and 0.45 s, so the fourth is seen on the first frame after 0.45
    // s, at 15 / 32 = 0.46875 s.
    ASSERT_TRUE(kit.StepUntil([&] { return source.Amount() == 6; }));
    const float fourthFired = kit.Now();
    pair->Interrupt();
    EXPECT_TRUE(pair->Interrupted());
    // One request is enough: from here on the pair reports that it cannot be interrupted again,
    // yet it stays active until its units are down.
    EXPECT_FALSE(pair->CanBeInterrupted());
    EXPECT_TRUE(pair->Active());
    const bool ended = kit.StepUntil([&] {
        if (pair->Active()) {
            EXPECT_TRUE(source.Locked());
            EXPECT_TRUE(target.Locked());
        }
        return !pair->Active();
    });
    ASSERT_TRUE(ended);
    // The delay of 0.15 s runs out before the fourth unit's 0.5 s flight, so that landing decides
    // the end. 0.5 s is exactly 16 frames, which allows the narrow tolerance.
    EXPECT_NEAR(kit.Now(), fourthFired + 0.5f, 1e-4f);
    EXPECT_EQ(source.Amount(), 6);
    EXPECT_EQ(target.Amount(), 4);
    // No Depleted here: the source keeps 6 units.
    EXPECT_THAT(journal.lines, ElementsAre("A.LastUnitArived", "A.TransferFinished", "B.TransferFinished"));
    EXPECT_FALSE(source.Locked());
    EXPECT_FALSE(target.Locked());
    // The request was cleared with the transfer: the next one runs in full.
    EXPECT_FALSE(source.transferToInterupt);
    const auto next = source.Transfer(target, ResourceType::Water);
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(kit.StepUntil([&] { return !next->Active(); }));
    // The second transfer brings the remaining 6 units: 4 + 6 = 10.
    EXPECT_EQ(target.Amount(), 10);
}

// A unit counts as on its way to the target from its launch until it has been added there, so at
// every change of the list the source, the target and the units on their way hold all 5 units; a
// unit disposed or destroyed on the way no longer counts, and a disposed one going back to the
// pool and out again for the next flight counts once.
TEST(BaseDepot, UnitsOnTheWayCountFromLaunchUntilTheyAreAdded) {
    struct Case {
        const char* name;
        enum class Lost { None, Disposed, Destroyed } lost;
        int landed;
    };
    const Case cases[] = {
        {"all land", Case::Lost::None, 5},
        {"the first disposed on the way", Case::Lost::Disposed, 4},
        {"the first destroyed on the way", Case::Lost::Destroyed, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitFixture kit;
        TestDepot& source = kit.MakeDepot({"A", sourcePoint, 5, 10, 1, 0.15f});
        TestDepot& target = kit.MakeDepot({"B", targetPoint, 0, 10});
        int changes = 0;
        int lost = 0;
        // Added before the transfer starts, because the first launch changes the list inside the
        // call. A landing unit must be in the target's amount before it leaves the list, or the
        // sum would be 4 at that moment.
        target.UnitsOnTheWayChanged.AddListener([&] {
            ++changes;
            EXPECT_EQ(source.Amount() + target.Amount() + static_cast<int>(target.UnitsOnTheWay().size()) + lost, 5)
                << "change " << changes;
        });
        ASSERT_NE(source.Transfer(target, ResourceType::Water), nullptr);
        EXPECT_THAT(target.UnitsOnTheWay(), ElementsAre(ResourceType::Water));
        // Two frames are 0.0625 s, well before the second launch at 0.15 s, so exactly one unit is
        // in the air.
        kit.Step(2);
        if (c.lost != Case::Lost::None) {
            std::vector<HcUtils::BaseResource*> flying = kit.ActiveUnits();
            ASSERT_EQ(flying.size(), 1u);
            if (c.lost == Case::Lost::Disposed) {
                flying.front()->Dispose();
            } else {
                // Immediate, so the list can be checked without stepping another frame.
                kit.runtime().DestroyImmediate(&flying.front()->gameObject());
            }
            // Raised only after the unit is gone. That works because losing a unit shortens the
            // list without raising UnitsOnTheWayChanged, so the listener does not run in between.
            lost = 1;
            EXPECT_THAT(target.UnitsOnTheWay(), IsEmpty());
        }
        bool mostInFlightSeen = false;
        ASSERT_TRUE(kit.StepUntil([&] {
            const std::size_t inFlight = kit.ActiveUnits().size();
            EXPECT_EQ(target.UnitsOnTheWay().size(), inFlight) << "at " << kit.Now();
            mostInFlightSeen = mostInFlightSeen || inFlight >= 3;
            // A unit that never lands keeps the transfer waiting: the landings are what count here.
            return source.Amount() == 0 && inFlight == 0;
        }));
        // Shows that the list was compared while several units overlapped, not just one at a time.
        EXPECT_TRUE(mostInFlightSeen);
        EXPECT_EQ(target.Amount(), c.landed);
        EXPECT_THAT(target.UnitsOnTheWay(), IsEmpty());
        // 5 launches and 5 landings make 10 changes; with one unit lost there are 5 + 4 = 9.
        EXPECT_EQ(changes, 5 + c.landed) << "each launch and each landing";
    }
}

// Landings anywhere share one stamp: with an interval of 0.25 s, two landings 0.125 s apart vibrate
// once, and a later landing in another depot vibrates again only when it is more than 0.25 s later.
TEST(BaseDepot, LandingsShareOneVibrationStamp) {
    struct Case {
        float secondPairStart;   // the other pair fires one unit then
        int expectedVibrations;
    };
    // Started at 0.125 s, the other unit lands at 0.625 s, only 0.125 s after the vibration at 0.5
    // s. Started at 0.375 s, it lands at 0.875 s, which is 0.375 s after it. The silent landing at
    // 0.625 s must not move the stamp, or the gap would be just 0.25 s and too short.
    const Case cases[] = {{0.125f, 1}, {0.375f, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "second pair starts at " << c.secondPairStart);
        KitFixture kit;
        TestDepot& a = kit.MakeDepot({"A", sourcePoint, 2, 10, 1, 0.125f});
        TestDepot& b = kit.MakeDepot({"B", targetPoint, 0, 10});
        TestDepot& otherSource = kit.MakeDepot({"C", {0.0f, 0.0f, 5.0f}, 1, 10});
        TestDepot& otherTarget = kit.MakeDepot({"D", {4.0f, 0.0f, 5.0f}, 0, 10});
        ASSERT_NE(a.Transfer(b, ResourceType::Water), nullptr);   // lands at 0.5 and 0.625
        ASSERT_TRUE(kit.StepUntil([&] { return kit.Now() >= c.secondPairStart; }));
        ASSERT_NE(otherSource.Transfer(otherTarget, ResourceType::Water), nullptr);
        // Waits for both targets, as the last landing belongs to a different pair in each row.
        ASSERT_TRUE(kit.StepUntil([&] { return b.Amount() == 2 && otherTarget.Amount() == 1; }));
        kit.Step(10);
        EXPECT_EQ(kit.Vibrations(), c.expectedVibrations);
        for (const auto& call : kit.devices.vibration->calls) EXPECT_EQ(call.milliseconds, 40);
    }
}

TEST(BaseDepot, KindThatCannotFlyLandsAtOnceAndTheTransferStillEnds) {
    struct Case {
        const char* name;
        int registryEntries;   // -1: no registry in the scene
        bool dropWaterTemplate;
        ResourceType kind;
        const char* logged;
    };
    // Four entries end at Lemon (3), so Coin (5) is missing. Each row breaks the lookup at a
    // different point and expects its own message.
    const Case cases[] = {
        {"no entry for Coin", 4, false, ResourceType::Coin, "No info filled for  Coin"},
        {"an entry without a template", 6, true, ResourceType::Water,
         "ResourceManager: the entry of Water has no unit template"},
        {"no registry at all", -1, false, ResourceType::Water, "ResourceManager: no resource registry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitFixture kit(c.registryEntries);
        // Index 1 is Water, because the entries follow the enum's numbers.
        if (c.dropWaterTemplate) kit.registry().infos[1].unitTemplate.Reset();
        TestDepot& source = kit.MakeDepot({"A", sourcePoint, 3, 10, 5, 0.3f, c.kind});
        TestDepot& target = kit.MakeDepot({"B", targetPoint, 0, 10});
        Journal journal;
        journal.Watch(source, "A", false);
        journal.Watch(target, "B", false);
        // Starts after the setup, so the errors counted below come from the transfer.
        TestSupport::LogCapture log;
        const auto pair = source.Transfer(target, c.kind);
        ASSERT_NE(pair, nullptr);
        // With no flight to wait for, all three units leave and land inside the call.
        EXPECT_EQ(source.Amount(), 0);
        EXPECT_EQ(target.Amount(), 3);
        EXPECT_THAT(kit.ActiveUnits(), IsEmpty());
        const std::vector<std::string> errors = log.Errors();
        // One error for each unit, not one for the whole transfer.
        ASSERT_EQ(errors.size(), 3u);
        EXPECT_THAT(errors, Each(HasSubstr(c.logged)));
        ASSERT_TRUE(kit.StepUntil([&] { return !pair->Active(); }));
        // The landings are over already, so the burst delay alone sets the end.
        EXPECT_GE(kit.Now(), 0.3f);   // after the burst delay
        EXPECT_LT(kit.Now(), 0.3f + 2 * KitFixture::frame);
        EXPECT_FALSE(source.Locked());
        EXPECT_FALSE(target.Locked());
        // Each unit lands as it is fired; the third empties the source first.
        EXPECT_THAT(journal.lines, ElementsAre("A.LastUnitArived", "A.LastUnitArived", "A.Depleted", "A.LastUnitArived",
                                               "A.TransferFinished", "B.TransferFinished"));
    }
}

TEST(BaseDepot, SourceSwitchedOffOrDestroyedEndsItsTransferAndItsUnitsStillLand) {
    struct Case {
        const char* name;
        bool destroy;   // false: switched off
    };
    const Case cases[] = {{"switched off", false}, {"destroyed", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitFixture kit;
        TestDepot& source = kit.MakeDepot({"A", sourcePoint, 10, 10, 1, 0.15f});
        TestDepot& target = kit.MakeDepot({"B", targetPoint, 0, 10});
        // The reference to the source must not be used once its object is destroyed; the handle
        // can still be asked whether it exists.
        const Engine::Handle<TestDepot> sourceHandle(&source);
        Journal journal;
        journal.Watch(source, "A", false);
        journal.Watch(target, "B", false);
        const auto pair = source.Transfer(target, ResourceType::Water);
        ASSERT_NE(pair, nullptr);
        // 8 left means two units are out, the second launched at about 0.156 s, and neither has
        // landed.
        ASSERT_TRUE(kit.StepUntil([&] { return source.Amount() == 8; }));
        if (c.destroy) {
            kit.runtime().Destroy(&source.gameObject());
        } else {
            source.gameObject().SetActive(false);
        }
        // One frame lets the requested destruction take effect and the transfer notice it.
        kit.Step();
        EXPECT_EQ(static_cast<bool>(sourceHandle), !c.destroy);
        EXPECT_FALSE(pair->Active());
        EXPECT_FALSE(target.Locked());
        // LastUnitArived is missing because both units are still in the air when the transfer
        // ends.
        EXPECT_THAT(journal.lines, ElementsAre("A.TransferFinished", "B.TransferFinished"));
        EXPECT_EQ(kit.ActiveUnits().size(), 2u);
        ASSERT_TRUE(kit.StepUntil([&] { return kit.ActiveUnits().empty(); }));
        // The flights do not depend on the source: both units arrive after it is gone or switched
        // off.
        EXPECT_EQ(target.Amount(), 2);
        // The checks below read source, which no longer exists in the destroyed row.
        if (c.destroy) continue;
        // Switched back on, the depot is free and fires nothing more of the old transfer.
        EXPECT_FALSE(source.Locked());
        EXPECT_EQ(source.Amount(), 8);
        source.gameObject().SetActive(true);
        // 20 frames are 0.625 s, about four burst delays, so a resumed transfer would have fired
        // by now.
        kit.Step(20);
        EXPECT_EQ(source.Amount(), 8);
        const auto next = source.Transfer(target, ResourceType::Water);
        ASSERT_NE(next, nullptr);
        ASSERT_TRUE(kit.StepUntil([&] { return !next->Active(); }));
        // 2 units landed earlier and the new transfer brings the remaining 8.
        EXPECT_EQ(target.Amount(), 10);
    }
}

TEST(BaseDepot, TargetDestroyedWhileUnitsFlyEndsTheTransferWithNothingMoreFired) {
    KitFixture kit;
    TestDepot& source = kit.MakeDepot({"A", sourcePoint, 10, 10, 1, 0.15f});
    TestDepot& target = kit.MakeDepot({"B", targetPoint, 0, 10});
    Journal journal;
    // Only the source is watched, since the target is destroyed halfway through.
    journal.Watch(source, "A", false);
    const auto pair = source.Transfer(target, ResourceType::Water);
    ASSERT_NE(pair, nullptr);
    ASSERT_TRUE(kit.StepUntil([&] { return source.Amount() == 8; }));
    // The target disappears between two frames with two units on their way to it, so the source's
    // next step already finds it gone.
    kit.runtime().DestroyImmediate(&target.gameObject());
    ASSERT_TRUE(kit.StepUntil([&] { return !pair->Active(); }));
    EXPECT_THAT(kit.ActiveUnits(), IsEmpty());
    // The two units in flight are lost with the target: they are not returned to the source, which
    // stays at 8.
    EXPECT_EQ(source.Amount(), 8);
    EXPECT_FALSE(source.Locked());
    // The source still reports its units as arrived before it finishes, so code waiting for either
    // event is not left hanging.
    EXPECT_THAT(journal.lines, ElementsAre("A.LastUnitArived", "A.TransferFinished"));
}

}  // namespace
