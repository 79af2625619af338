#pragma once

// One on/off row of the settings window. The value lives with its owner (a preference, the
// engine's frame rate); the row reads it afresh whenever it refreshes its look: onParent is active
// exactly while the value is on, offParent exactly while it is off.

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Fwd.h"

namespace HalvernTools {

class ToggleView : public Engine::Component {
public:
    Engine::Event<bool> onValueChanged;     // the value as read back after a press
    Engine::Handle<Engine::Button> button;    // may be unset
    Engine::Handle<Engine::GameObject> onParent;    // may be unset
    Engine::Handle<Engine::GameObject> offParent;   // may be unset

    [[nodiscard]] virtual bool value() const = 0;
    virtual void SetValue(bool newValue) = 0;

    // When button is set, its click calls OnTogglePressed.
    void Awake() override;
    // Refreshes the look.
    void OnEnable() override;
    // Flips the value, refreshes the look and raises onValueChanged with the value read back.
    virtual void OnTogglePressed();

protected:
    void Refresh();

private:
    Engine::Connection clicked;
};

}  // namespace HalvernTools
