#pragma once

// The scripted player of the garden and the steps of the loop as it plays them through the
// pointer, for the scenario tests that need the garden in some state before they look at it:
// started and playing, a seed bought, the bed dug, into the well and out again with a full can.
// Each step is a test failure (and returns at once) when the game does not follow; Play runs
// steps in turn and stops at the first that fails.

#include <initializer_list>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/runtime/Runtime.h"
#include "game/player/PlayerCharacter.h"
#include "support/EngineFixture.h"
#include "tests/app/GardenPlayer.h"

namespace AppTests {

// Where the gardener stands at the stall's counter.
inline constexpr Engine::Vector3 storeFront{-3.6f, 0.0f, -2.6f};

// The way into the well as a person walks it: the well is open only at its front, so first to
// before it, clear of its curb's west corner, then straight in.
[[nodiscard]] std::vector<Engine::Vector3> WayIntoTheWell();

class GardenSteps {
public:
    // The scripted player on that engine's pointer (a headless one's input queue).
    explicit GardenSteps(TestSupport::EngineFixture& engine);

    EngineHands hands;
    GardenPlayer player{hands};

    // The first component of that class in the scene, inactive objects included.
    template <class T>
    [[nodiscard]] T& First() const {
        return *runtime.FindObjectsOfType<T>(true).at(0);
    }
    [[nodiscard]] static Pomvale::PlayerCharacter& gardener();
    [[nodiscard]] static Engine::Vector3 At();
    // Whether the gardener lets the joystick steer him.
    [[nodiscard]] bool HasControl() const;

    using Step = void (GardenSteps::*)();
    // Plays the steps in turn, stopping at the first that fails; whether all of them passed.
    [[nodiscard]] bool Play(std::initializer_list<Step> steps);

    // From the boot scene to the garden with the tutorial on, its play button tapped.
    void StartPlaying();
    // Walks to the stall's counter and waits for its panel to have popped up.
    void IntoTheStall();
    // Into the stall, the first apple seed bought: the first bed is planted, a second laid out.
    void BuyTheFirstSeed();
    // Walks onto the first bed until digging takes control, and waits for it back and the can.
    void DigTheFirstBed();
    // Walks into the well and waits for the climb in to end.
    void ClimbIn();
    // Inside the well: down until the can is full; the finger stays down.
    void FillTheCan();
    // Up until the climb out takes control, then waits for it back, the finger lifted.
    void ClimbOut();

    // The beds' trees as a player grows them, done straight through the beds rather than by
    // playing: beds are bought until there are that many, and every bed but the newest is planted
    // with an apple seed, dug and grown to the top level.
    static void GrowBedsTo(int beds);

private:
    Engine::Runtime& runtime;
};

}  // namespace AppTests
