#pragma once

// A one-line (or multi-line) text entry. A click or selection focuses it; while focused it takes
// the frame's typed text: Backspace deletes the last character, Return ends the edit of a
// one-line field (a new line in a multi-line one), Escape ends it and restores the text it had
// when focused. Losing the selection ends the edit too; every end raises onEndEdit. Typed
// characters that the content type does not allow, and those beyond characterLimit (in
// characters; 0 for no limit), are dropped. onValueChanged is raised on every change of the text.

#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class TypeRegistry;

class InputField final : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType { Standard = 0, IntegerNumber = 1, DecimalNumber = 2, Alphanumeric = 3 };
    enum class LineType { SingleLine = 0, MultiLineNewline = 1 };

    Handle<Label> textComponent;
    Handle<Graphic> placeholder;   // shown while the text is empty
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    int characterLimit = 0;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    [[nodiscard]] const std::string& text() const noexcept { return textValue; }
    // Kept as given (no content check, no limit), like a value set by code.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);

    [[nodiscard]] bool isFocused() const noexcept { return focused; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    friend void RegisterEngineUiTypes(TypeRegistry& registry);
    [[nodiscard]] bool Accepts(char32_t character) const;
    void Type(char32_t character, const std::string& utf8);
    void DeleteLast();
    void EndEdit(bool restore);
    void ShowText();

    std::string textValue;
    std::string textAtFocus;
    bool focused = false;
};

}  // namespace Engine
