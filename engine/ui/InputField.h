#pragma once

// A one-line (or multi-line) text entry. A click or selection focuses it, with the caret at the
// end; while focused it takes the frame's typed text and keys in the order they came: text goes in
// at the caret (replacing the selected text), Backspace and Delete remove the selection or the
// character before or after the caret, Left, Right, Home and End move the caret (and drop the
// selection), Ctrl+A selects everything, Ctrl+C and Ctrl+X copy (and cut) the selection to the
// engine's clipboard and Ctrl+V pastes its text. Return ends the edit of a one-line field (a new
// line in a multi-line one), Escape ends it and restores the text it had when focused. Losing the
// selection ends the edit too; every end raises onEndEdit. Typed or pasted characters that the
// content type does not allow there, and those beyond characterLimit (in characters; 0 for no
// limit), are dropped. onValueChanged is raised on every change of the text.

#include <cstddef>
#include <string>

#include "engine/base/Handle.h"
#include "engine/core/Event.h"
#include "engine/platform/Input.h"
#include "engine/reflect/Fwd.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class InputField final : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType { Standard = 0, IntegerNumber = 1, DecimalNumber = 2, Alphanumeric = 3 };
    enum class LineType { SingleLine = 0, MultiLineNewline = 1 };

    Handle<Label> textComponent;
    Handle<Graphic> placeholder;   // shown while the text is empty
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    int characterLimit = 0;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    [[nodiscard]] const std::string& text() const noexcept { return textValue; }
    // Kept as given (no content check, no limit), like a value set by code.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);

    [[nodiscard]] bool isFocused() const noexcept { return focused; }
    // The caret and the other end of the selection, as byte offsets into text() at character
    // boundaries; equal when nothing is selected.
    [[nodiscard]] std::size_t caretPosition() const noexcept { return caret; }
    [[nodiscard]] std::size_t selectionAnchor() const noexcept { return anchor; }
    [[nodiscard]] std::string selectedText() const;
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
    // Whether the character may go in at offset at of the text (the selection already taken out).
    [[nodiscard]] static bool Accepts(ContentType type, LineType line, const std::string& text, std::size_t at,
                                      char32_t character);
    void TypeText(const std::string& utf8);
    // Replaces the selection by what of utf8 the field accepts; the caret ends after it.
    void Insert(const std::string& utf8);
    void Replace(std::size_t from, std::size_t to, const std::string& with);
    void HandleKey(const TypedInput& press);
    // Deletes the selection, else the character before (backward) or after the caret.
    void DeleteAtCaret(bool backward);
    void EndEdit(bool restore);
    void ShowText();

    std::string textValue;
    std::string textAtFocus;
    std::size_t caret = 0;
    std::size_t anchor = 0;
    bool focused = false;
};

}  // namespace Engine
