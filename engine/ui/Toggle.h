#pragma once

// An on/off control. A click flips it while it is interactable. onValueChanged is raised on every
// change of the value, also when code sets it; SetIsOnWithoutNotify changes it silently. The
// checkmark graphic is enabled exactly while the toggle is on.

#include "engine/base/Handle.h"
#include "engine/core/Event.h"
#include "engine/reflect/Fwd.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Toggle final : public Selectable, public IPointerClickHandler {
public:
    Handle<Graphic> graphic;
    Event<bool> onValueChanged;

    [[nodiscard]] bool isOn() const noexcept { return isOnValue; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void OnPointerClick(PointerEventData& eventData) override;
    void Awake() override;

private:
    friend void RegisterEngineUiTypes(TypeRegistry& registry);
    void ShowGraphic();
    bool isOnValue = false;
};

}  // namespace Engine
