#pragma once

// An object the kit's joystick steers (the player figure). The joystick link hands it this frame's
// drags while it allows control; it announces changes of that permission through CanControlChanged.

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"

namespace HcUtils {

class IControllable {
public:
    virtual ~IControllable() = default;

    // The direction inside the unit disc, or this frame's movement in pixels (see JoystickCharacterController).
    virtual void OnDragged(Engine::Vector2 dir) = 0;
    virtual void OnDragEnded() = 0;
    // Raised with the new permission whenever it changes.
    [[nodiscard]] virtual Engine::Event<bool>& CanControlChanged() = 0;
    virtual void SetCanControl(bool value) = 0;
};

}  // namespace HcUtils
