#pragma once

// Base of the UI controls a player presses: an interactable flag (combined with the canvas groups
// above), the pressed state, and selection (a press on an interactable control selects it in the
// event system; pressing elsewhere deselects it). The control shows its state by tinting its
// target graphic with that state's colour of colors, times colors.colorMultiplier; the renderer
// brings the tints up to date before it draws the UI (ApplyColorTints), so headless runs pay
// nothing for them.

#include <optional>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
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
    // What the control shows, in this order: Disabled when not interactable, else Pressed while a
    // pointer is down on it, else Selected while it is the selection, else Normal. (There is no
    // hover on a touch screen, so nothing is shown as highlighted.)
    enum class SelectionState { Normal = 0, Pressed = 1, Selected = 2, Disabled = 3 };

    bool interactable = true;
    Handle<Graphic> targetGraphic;
    ColorBlock colors;

    [[nodiscard]] SelectionState currentSelectionState() const;
    // The tint of a state: its colour of colors times colorMultiplier.
    [[nodiscard]] Color StateColor(SelectionState state) const;
    // Every enabled control whose state's colour changed since it was last shown (its state or its
    // colours changed) starts fading its target graphic's tint to it over colors.fadeDuration
    // seconds of unscaled time; the first time after it was switched on or given a new target, at
    // once.
    static void ApplyColorTints();

    // interactable, and every canvas group above lets controls be used.
    [[nodiscard]] bool IsInteractable() const;
    // A pointer went down on the control and has not been released.
    [[nodiscard]] bool IsPressed() const noexcept { return isPointerDown; }
    [[nodiscard]] bool IsSelected() const noexcept { return hasSelection; }
    // Makes the control the selection of its own runtime's event system (nothing while none runs).
    void Select();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    // Clears the pressed state, gives up the selection and takes the tint off the target graphic.
    void OnDisable() override;

private:
    void ApplyColorTint();

    bool isPointerDown = false;
    bool hasSelection = false;
    Handle<Graphic> tinted;            // the graphic the control tints now
    std::optional<Color> shownColor;   // its tint's target; none until shown since switched on
};

}  // namespace Engine
