/*
 * Awake finds the button on the same object and subscribes OnPressed to its click, keeping the
 * connection in pressed.
 */
#include "ui/HVNButton.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "foundation/Errors.h"
#include "ui/UiHaptics.h"

namespace HalvernTools {

void HVNButton::Awake() {
    button = gameObject().GetComponent<Engine::Button>();
    if (!button) {
        Engine::Log::Error("HVNButton: '%s' has no button on its object", name().c_str());
        // Nothing is subscribed in this case, so no click reaches OnPressed.
        return;
    }
    pressed = button->onClick.Connect(this, &HVNButton::OnPressed);
}

void HVNButton::OnPressed() {
    if (haptic) UiHaptics::Vibrate();
    if (sound) throw ToolkitError("audio is not enabled");
}

}  // namespace HalvernTools
