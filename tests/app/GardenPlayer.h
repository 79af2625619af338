#pragma once

// A scripted player of the real garden who has only what a person has: a pointer. It taps what the
// screen shows (the play button, a seed in the store's panel) and steers the gardener with the
// floating joystick: the pointer goes down low on the screen and is held pushed towards where the
// gardener should walk, the direction worked out from the camera rig as the screen shows the
// ground (up walks away from the camera, right to its right). Frames are 1/60 s and the wall clock
// moves with them, as it does for a person.
//
// The pointer reaches the game through PlayerHands: the engine's input queue in a headless test,
// the window's events in a rendered one.

#include <functional>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Fwd.h"

namespace TestSupport {
class EngineFixture;
}

namespace AppTests {

inline constexpr float playFrame = 1.0f / 60.0f;
// The frames of play in so many seconds.
// NOLINTNEXTLINE(bugprone-incorrect-roundings): the durations are never below zero.
constexpr int FramesOf(double seconds) { return static_cast<int>(seconds * 60.0 + 0.5); }

// Screen points in pixels, origin bottom left.
class PlayerHands {
public:
    virtual ~PlayerHands() = default;
    virtual void Press(Engine::Vector2 at) = 0;
    virtual void MoveTo(Engine::Vector2 at) = 0;
    virtual void Lift(Engine::Vector2 at) = 0;
    // One frame of playFrame seconds, the wall clock moving by as much.
    virtual void Frame() = 0;
};

// The pointer as a headless engine's input queue takes it: the mouse with its primary button.
class EngineHands final : public PlayerHands {
public:
    explicit EngineHands(TestSupport::EngineFixture& fixture) : engine(fixture) {}
    void Press(Engine::Vector2 at) override;
    void MoveTo(Engine::Vector2 at) override;
    void Lift(Engine::Vector2 at) override;
    void Frame() override;

private:
    TestSupport::EngineFixture& engine;
};

class GardenPlayer {
public:
    explicit GardenPlayer(PlayerHands& playerHands) : hands(playerHands) {}

    // Frames played so far.
    [[nodiscard]] int frame() const noexcept { return frames; }
    void Frames(int count);
    // Plays frames until done holds (asked after each frame): the number of frames it took, or -1
    // when most frames passed first.
    int FramesUntil(const std::function<bool()>& done, int most);

    // Down in one frame, up in the next.
    void Tap(Engine::Vector2 at);
    // The middle of a UI element as its canvas shows it on the screen.
    void Tap(const Engine::RectTransform& element);
    // Where that middle is on the screen.
    [[nodiscard]] static Engine::Vector2 ScreenPointOf(const Engine::RectTransform& element);

    // Holds the joystick pushed all the way in stick's direction (x right, y up); the pointer goes
    // down first when it is not down yet. The push takes effect in the next frame.
    void Push(Engine::Vector2 stick);
    // As Push, but a pointer not down yet goes down and is pushed within the one next frame, as a
    // quick hand (or a frame that took long) delivers them.
    void PushAtOnce(Engine::Vector2 stick);
    // Lifts the pointer (one frame).
    void LetGo();
    // Walks through the ground points in turn, pushing towards the next one every frame, until
    // arrived holds or most frames passed; without arrived, until the last point is reached. The
    // pointer is lifted at the end; the result says whether it got there.
    bool WalkTo(const std::vector<Engine::Vector3>& points, const std::function<bool()>& arrived, int most = 900);

    // The stick direction that walks the gardener from one ground point towards another, seen from
    // the camera rig.
    [[nodiscard]] static Engine::Vector2 StickTowards(Engine::Vector3 from, Engine::Vector3 to);
    // Where the pointer rests while steering: low in the middle of the screen, away from the UI.
    [[nodiscard]] static Engine::Vector2 StickBase();

private:
    void Aim(Engine::Vector2 stick);

    PlayerHands& hands;
    int frames = 0;
    bool held = false;
    Engine::Vector2 pointer;
};

}  // namespace AppTests
