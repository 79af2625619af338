#pragma once

// Recognises one swipe per touch, a scene singleton: the first frame in which the active pointer
// (see ActivePointer.h) moves more than minDistance pixels classifies that frame's movement into
// lastSwipe; the rest of that touch is ignored. AwaitSwipe and AwaitNoTouch are waits over it,
// checked once a frame on the main thread and canceled when the processor is destroyed.

#include <memory>

#include "engine/math/Vector2.h"
#include "engine/tasks/Task.h"
#include "foundation/ComponentHasInstance.h"
#include "services/input/Touch.h"

namespace HcUtils {

enum class SwipeType { None = 0, Up = 1, Down = 2, Right = 3, Left = 4 };

class InputProcessor final : public HalvernTools::ComponentHasInstance<InputProcessor> {
public:
    std::shared_ptr<HalvernTools::Touch> usedTouch;     // the touch that already gave a swipe
    std::shared_ptr<HalvernTools::Touch> ActiveTouch;
    SwipeType lastSwipe = SwipeType::None;
    float minDistance = 10.0f;   // screen pixels a pointer must move in one frame to swipe

    // The class of a movement: Up or Down when |dy / dx| > 0.7, Right or Left when below 0.3,
    // None between (a dx of 0 counts as 0.001).
    [[nodiscard]] static SwipeType ClassOf(Engine::Vector2 movement) noexcept;

    // The active touch's current point relative to the screen centre, as fractions of the screen
    // size (each in -0.5..0.5 on screen); (0, 0) without an active touch.
    [[nodiscard]] Engine::Vector2 GetScreenCenterOffset() const;
    // Completes once lastSwipe is type (at once when it already is), then sets it to None.
    [[nodiscard]] Engine::Task<void> AwaitSwipe(SwipeType type);
    // Completes once there is no active touch, then sets lastSwipe to None.
    [[nodiscard]] Engine::Task<void> AwaitNoTouch();

    void Update() override;
};

}  // namespace HcUtils
