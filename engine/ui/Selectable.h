#pragma once

// Base of the UI controls a player presses: an interactable flag (combined with the canvas groups
// above), the pressed state, and selection (a press on an interactable control selects it in the
// event system; pressing elsewhere deselects it).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    bool interactable = true;
    Handle<Graphic> targetGraphic;
    ColorBlock colors;

    // interactable, and every canvas group above lets controls be used.
    [[nodiscard]] bool IsInteractable() const;
    // A pointer went down on the control and has not been released.
    [[nodiscard]] bool IsPressed() const noexcept { return isPointerDown; }
    [[nodiscard]] bool IsSelected() const noexcept { return hasSelection; }
    // Makes the control the event system's selection.
    void Select();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    void Awake() override;
    void OnDisable() override;

private:
    bool isPointerDown = false;
    bool hasSelection = false;
};

}  // namespace Engine
