/*
 * Update reduces the active pointer's movement to lastSwipe, at most once per touch, with
 * usedTouch marking the touch that is spent. The two waits poll the state Update leaves behind and
 * clear lastSwipe when they finish.
 */
#include "kit/input/InputProcessor.h"

#include <cmath>

#include "engine/base/Handle.h"
#include "engine/platform/Screen.h"
#include "engine/tasks/Awaitables.h"
#include "kit/input/ActivePointer.h"

namespace HcUtils {

SwipeType InputProcessor::ClassOf(Engine::Vector2 movement) noexcept {
    // Keeps the division defined: (0, 12) gives a ratio of 12000 and so Up. By the tests below,
    // (-30, 6) has ratio 0.2 and is Left, while (20, 10) has 0.5 and is None.
    const float dx = movement.x == 0.0f ? 0.001f : movement.x;
    const float ratio = std::fabs(movement.y / dx);
    if (movement.y > 0.0f && ratio > 0.7f) return SwipeType::Up;
    if (movement.y < 0.0f && ratio > 0.7f) return SwipeType::Down;
    if (movement.x > 0.0f && ratio < 0.3f) return SwipeType::Right;
    if (movement.x < 0.0f && ratio < 0.3f) return SwipeType::Left;
    return SwipeType::None;
}

void InputProcessor::Update() {
    ActiveTouch = ActivePointer();
    if (ActiveTouch == nullptr) {
        usedTouch.reset();
        return;
    }
    if (ActiveTouch == usedTouch) return;
    const Engine::Vector2 movement = ActiveTouch->deltaScreenCoo;
    if (movement.Magnitude() > minDistance) {
        lastSwipe = ClassOf(movement);
        // The touch is spent even when the class is None, so a diagonal first move uses it up.
        usedTouch = ActiveTouch;
    }
}

Engine::Vector2 InputProcessor::GetScreenCenterOffset() const {
    if (ActiveTouch == nullptr) return Engine::Vector2::zero;
    const Engine::Vector2 point = ActiveTouch->currScreenCoo;
    // On a screen 1000 pixels wide, x = 250 gives -0.25.
    return {point.x / static_cast<float>(Engine::Screen::width()) - 0.5f,
            point.y / static_cast<float>(Engine::Screen::height()) - 0.5f};
}

Engine::Task<void> InputProcessor::AwaitSwipe(SwipeType type) {
    co_await Engine::CancelWhenDead(this);
    const Engine::Handle<InputProcessor> self(this);
    co_await Engine::WaitUntil([self, type] {
        const InputProcessor* processor = self.Get();
        return processor != nullptr && processor->lastSwipe == type;
    });
    // Uses the swipe up, so the next wait for the same type needs a new one.
    lastSwipe = SwipeType::None;
}

Engine::Task<void> InputProcessor::AwaitNoTouch() {
    co_await Engine::CancelWhenDead(this);
    const Engine::Handle<InputProcessor> self(this);
    co_await Engine::WaitUntil([self] {
        const InputProcessor* processor = self.Get();
        return processor != nullptr && processor->ActiveTouch == nullptr;
    });
    lastSwipe = SwipeType::None;
}

}  // namespace HcUtils
