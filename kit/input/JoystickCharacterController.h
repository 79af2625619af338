#pragma once

// Routes the kit joystick's drags to one controllable object (target) while that object allows
// control. The controllable switches control through its CanControlChanged; while control is on,
// the link listens to HCJoystick::instance() and forwards its drags, with relativeOffset this
// frame's pointer movement in pixels, otherwise the joystick's dragDir. Switching control off in
// the middle of a drag sends no OnDragEnded.

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "kit/input/HCJoystick.h"
#include "kit/input/IControllable.h"

namespace HcUtils {

class JoystickCharacterController final : public Engine::Component {
public:
    Engine::Handle<Engine::Component> target;       // a component implementing IControllable
    Engine::Handle<IControllable> controllable;     // target as IControllable, taken when created
    bool relativeOffset = false;

    [[nodiscard]] static HCJoystick* joystick() noexcept { return HCJoystick::instance(); }
    [[nodiscard]] bool CanControl() const noexcept { return _canControl; }
    // Setting the current value again does nothing.
    void SetCanControl(bool value);

    void Awake() override;
    void OnDestroy() override;

private:
    void OnDragged(Engine::Vector2 delta);
    void OnDragEnded();
    void Unsubscribe();

    bool _canControl = false;
    // The joystick the drag handlers were added to, and their ids there.
    Engine::Handle<HCJoystick> subscribed;
    Engine::Connection draggedId;
    Engine::Connection dragEndedId;
    Engine::Connection canControlChangedId;
};

}  // namespace HcUtils
