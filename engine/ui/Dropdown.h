#pragma once

// A choice among text options. The caption label shows the chosen option. A click opens a list
// below the control (drawn above the rest of the UI), one item per option; a click on an item
// chooses it and closes the list, a click on the control closes it. onValueChanged is raised on
// every change of the value, also when code sets it.

#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/base/Handle.h"
#include "engine/core/Event.h"
#include "engine/reflect/Fwd.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Dropdown final : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        Handle<Sprite> image;
    };

    std::vector<OptionData> options;
    Handle<Label> captionText;
    float itemHeight = 0.0f;   // of one list item; 0: the control's own height
    Event<int> onValueChanged;

    [[nodiscard]] int value() const noexcept { return valueIndex; }
    // Clamped to the options (0 when there are none).
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& added);
    // Shows the chosen option's text in the caption.
    void RefreshShownValue();

    [[nodiscard]] bool IsExpanded() const noexcept { return static_cast<bool>(list); }
    void Show();
    void Hide();

    void OnPointerClick(PointerEventData& eventData) override;
    void Awake() override;
    void OnDisable() override;

private:
    friend void RegisterEngineUiTypes(TypeRegistry& registry);
    [[nodiscard]] int Clamped(int index) const noexcept;

    int valueIndex = 0;
    Handle<GameObject> list;
};

}  // namespace Engine
