/*
 * Steps a real engine frame by frame with finger and mouse input and checks which swipes, waits
 * and offsets come out of it. Each test builds its own scene, moves a pointer through the scene's
 * helpers and reads the processor's public state. Movement counts per frame, not per touch, so the
 * way a drag is split into steps decides the result. The last tests hold tasks, which need further
 * frames after the input before they are checked.
 */
#include "kit/input/InputProcessor.h"

#include <gtest/gtest.h>

#include "engine/tasks/Task.h"
#include "tests/kit/input/KitInputTestSupport.h"

namespace {

using Engine::Vector2;
using HcUtils::InputProcessor;
using HcUtils::SwipeType;

constexpr Vector2 touchStart{500.0f, 800.0f};

struct SwipeScene : KitInputTests::PointerScene {
    // The base class is built before this initializer runs, so the engine and its touch list
    // already exist when the processor is created.
    InputProcessor& processor = Engine::GameObject::Create("Input").AddComponent<InputProcessor>();

    SwipeScene() { engine.StepFrame(); }
};

TEST(InputProcessor, ClassifiesTheFirstFastMovementOfATouch) {
    struct Case {
        Vector2 movement;
        SwipeType expected;
    };
    // The ratio is vertical over sideways movement, signs ignored. (-25, 7) gives 0.28 and counts
    // as sideways, while (-14, -10) gives 0.71 and counts as Down although it goes further left
    // than down.
    const Case cases[] = {
        {{20.0f, 5.0f}, SwipeType::Right},   // ratio 0.25
        {{20.0f, 10.0f}, SwipeType::None},   // ratio 0.5: a diagonal
        {{3.0f, -30.0f}, SwipeType::Down},   {{0.0f, 15.0f}, SwipeType::Up},      // no sideways movement at all
        {{-25.0f, 7.0f}, SwipeType::Left},   // ratio 0.28
        {{-14.0f, -10.0f}, SwipeType::Down}, // ratio 0.71
        {{10.0f, 0.0f}, SwipeType::None},    // exactly minDistance is not enough
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "movement " << c.movement.x << ", " << c.movement.y);
        SwipeScene s;
        // A stored swipe other than the expected one, so that a classified None shows.
        const SwipeType before = c.expected == SwipeType::Left ? SwipeType::Up : SwipeType::Left;
        s.processor.lastSwipe = before;
        s.Down(0, touchStart);
        s.Move(0, touchStart + c.movement);
        // A diagonal also uses up its touch: (20, 10) has length 22.4, so None replaces the stored
        // swipe. (10, 0) is not above 10 and changes nothing.
        const bool swiped = c.movement.Magnitude() > 10.0f;
        EXPECT_EQ(s.processor.lastSwipe, swiped ? c.expected : before);
        EXPECT_EQ(s.processor.usedTouch != nullptr, swiped);
    }
}

TEST(InputProcessor, OneSwipePerTouchAndSlowDragsNone) {
    SwipeScene s;
    s.Down(0, touchStart);
    // The steps add up to 80 pixels, but each frame moves only 8, which is below the limit of 10.
    for (int i = 1; i <= 10; ++i) s.Move(0, touchStart + Vector2(8.0f * static_cast<float>(i), 0.0f));
    EXPECT_EQ(s.processor.lastSwipe, SwipeType::None);
    EXPECT_EQ(s.processor.usedTouch, nullptr);

    s.Move(0, touchStart + Vector2(80.0f, 40.0f));   // fast and up: the touch's swipe
    EXPECT_EQ(s.processor.lastSwipe, SwipeType::Up);
    s.Move(0, touchStart + Vector2(180.0f, 40.0f));   // the same touch swipes no more
    EXPECT_EQ(s.processor.lastSwipe, SwipeType::Up);

    s.Up(0, touchStart + Vector2(180.0f, 40.0f));
    EXPECT_EQ(s.processor.usedTouch, nullptr);
    EXPECT_EQ(s.processor.ActiveTouch, nullptr);
    s.Down(0, touchStart);
    s.Move(0, touchStart + Vector2(-50.0f, 0.0f));   // a new touch swipes again
    EXPECT_EQ(s.processor.lastSwipe, SwipeType::Left);
}

TEST(InputProcessor, OnlyTheMouseOrFingerZeroSwipes) {
    SwipeScene s;
    s.Down(1, touchStart);
    s.Move(1, touchStart + Vector2(0.0f, 50.0f));
    EXPECT_EQ(s.processor.lastSwipe, SwipeType::None);
    EXPECT_EQ(s.processor.ActiveTouch, nullptr);
    s.Up(1, touchStart + Vector2(0.0f, 50.0f));

    s.engine.MouseDown(touchStart.x, touchStart.y);
    s.engine.StepFrame();
    // The button is still held, so this second call acts as a 40-pixel move, and a smaller y means
    // down.
    s.engine.MouseDown(touchStart.x, touchStart.y - 40.0f);
    s.engine.StepFrame();
    EXPECT_EQ(s.processor.lastSwipe, SwipeType::Down);
    EXPECT_EQ(s.processor.usedTouch->id, -1);
}

TEST(InputProcessor, ScreenCenterOffsetOfTheActiveTouch) {
    SwipeScene s;
    EXPECT_EQ(s.processor.GetScreenCenterOffset(), Vector2::zero);
    s.Down(0, {810.0f, 480.0f});   // on the 1080 x 1920 screen
    // The offset is a fraction of the screen size: (810 - 540) / 1080 = 0.25 and (480 - 960) /
    // 1920 = -0.25. Without an active touch it is zero.
    EXPECT_EQ(s.processor.GetScreenCenterOffset(), Vector2(0.25f, -0.25f));
    s.Move(0, {0.0f, 1920.0f});
    EXPECT_EQ(s.processor.GetScreenCenterOffset(), Vector2(-0.5f, 0.5f));
    s.Up(0, {0.0f, 1920.0f});
    EXPECT_EQ(s.processor.GetScreenCenterOffset(), Vector2::zero);
}

TEST(InputProcessor, AwaitSwipeCompletesOnItsSwipeAndClearsIt) {
    SwipeScene s;
    s.processor.lastSwipe = SwipeType::Up;
    Engine::Task<void> stored = s.processor.AwaitSwipe(SwipeType::Up);
    EXPECT_TRUE(stored.IsCompletedSuccessfully());   // at once, without a new swipe
    EXPECT_EQ(s.processor.lastSwipe, SwipeType::None);

    Engine::Task<void> left = s.processor.AwaitSwipe(SwipeType::Left);
    s.Down(0, touchStart);
    s.Move(0, touchStart + Vector2(50.0f, 0.0f));   // Right: not the one awaited
    s.engine.StepFrame();
    EXPECT_FALSE(left.IsCompleted());
    EXPECT_EQ(s.processor.lastSwipe, SwipeType::Right);
    // A touch swipes only once, so the finger has to lift before a second swipe can satisfy the
    // wait.
    s.Up(0, touchStart + Vector2(50.0f, 0.0f));
    s.Down(0, touchStart);
    s.Move(0, touchStart - Vector2(50.0f, 0.0f));
    s.engine.StepFrame();
    EXPECT_TRUE(left.IsCompletedSuccessfully());
    EXPECT_EQ(s.processor.lastSwipe, SwipeType::None);
}

TEST(InputProcessor, AwaitNoTouchWaitsForTheLastPointerToGo) {
    SwipeScene s;
    s.processor.lastSwipe = SwipeType::Down;
    Engine::Task<void> idle = s.processor.AwaitNoTouch();
    EXPECT_TRUE(idle.IsCompletedSuccessfully());
    EXPECT_EQ(s.processor.lastSwipe, SwipeType::None);

    s.Down(0, touchStart);
    s.Move(0, touchStart + Vector2(0.0f, 40.0f));
    // The finger is still down here, so this wait stays open and leaves the stored Up alone until
    // the touch has gone.
    Engine::Task<void> lifted = s.processor.AwaitNoTouch();
    s.engine.StepFrames(3);
    EXPECT_FALSE(lifted.IsCompleted());
    EXPECT_EQ(s.processor.lastSwipe, SwipeType::Up);
    s.Up(0, touchStart + Vector2(0.0f, 40.0f));
    s.engine.StepFrame();
    EXPECT_TRUE(lifted.IsCompletedSuccessfully());
    EXPECT_EQ(s.processor.lastSwipe, SwipeType::None);
}

TEST(InputProcessor, WaitsEndQuietlyWhenTheProcessorIsDestroyed) {
    SwipeScene s;
    Engine::Task<void> swipe = s.processor.AwaitSwipe(SwipeType::Up);
    Engine::Task<void> idle;
    s.Down(0, touchStart);
    // Started while the finger is down, since with no touch the wait would complete at once and
    // there would be nothing to cancel.
    idle = s.processor.AwaitNoTouch();
    s.engine.runtime().Destroy(&s.processor.gameObject());
    s.engine.StepFrame();
    // Lifting the finger would have completed the idle wait, so its canceled state shows that it
    // ended with the processor.
    s.Up(0, touchStart);
    s.engine.StepFrames(2);
    EXPECT_TRUE(swipe.IsCanceled());
    EXPECT_TRUE(idle.IsCanceled());
}

}  // namespace
