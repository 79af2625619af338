#pragma once

// A one-line (or multi-line) text entry. It takes the keys while it is focused, and it is focused
// only as the selection of its runtime's event system: a click, a selection or ActivateInputField
// (which selects it) focuses it with the caret at the end, and whatever else becomes the selection,
// a click on empty space included, ends the edit (a field focused by code while no event system
// runs there is selected by the first that comes on). The event system hands it the frame's typed
// text and keys in the order they came, each once: text goes in at the caret (replacing the selected text),
// Backspace removes the selection or the character before the caret, Delete the selection or the
// letter after it, Left, Right, Home and End move the caret (and drop the selection), Ctrl+A
// selects everything, Ctrl+C and Ctrl+X copy (and cut) the selection to the engine's clipboard and
// Ctrl+V pastes its text. The caret steps over a letter and the combining marks after it as one,
// and so does Delete; Backspace takes one character, so the last accent typed can be taken back
// alone. Return ends the edit of a one-line field (a new line in a multi-line one), Escape ends it
// and restores the text it had when focused; a field that is no longer interactable ends its edit
// too. Every end raises onEndEdit once. Typed or pasted characters that the content type does not
// allow there, and those beyond characterLimit (in characters; 0 for no limit), are dropped.
// onValueChanged is raised on every change of the text.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Event.h"
#include "engine/platform/Input.h"
#include "engine/reflect/Fwd.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class InputField final : public Selectable, public IPointerClickHandler, public ITypedInputHandler {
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
    // Whether the caret shows now: while focused and interactable, for half a second of unscaled
    // time after focus and after every key, then hidden for half a second, and so on.
    [[nodiscard]] bool caretVisible() const;
    // Selects the field in its own runtime's event system, which focuses it. While none runs
    // there (none made yet, or switched off) the field is focused and the first that comes on
    // selects it (EventSystem::AwaitSelection); a field focused so before ends its edit.
    void ActivateInputField();
    void DeactivateInputField();
    // Whether a field takes the keys now (the current event system's selection is a focused
    // field), so that key shortcuts elsewhere leave the letters being typed alone.
    [[nodiscard]] static bool AnyTakesTheKeys();
    // The current runtime's active and enabled fields, in the order they were enabled (the
    // renderer lays their texts out).
    [[nodiscard]] static std::vector<InputField*> allEnabled();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnTypedInput(const TypedInput& entry) override;
    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterEngineUiTypes(TypeRegistry& registry);
    // What of the text around an insertion decides what may go in: whether the insertion point is
    // the start of the text, whether the text starts with a sign, and whether it holds a point.
    struct Surroundings {
        bool atStart;
        bool isSigned;
        bool hasPoint;
    };
    [[nodiscard]] static bool Accepts(ContentType type, LineType line, const Surroundings& around, char32_t character);
    void TypeText(const std::string& utf8);
    // Replaces the selection by what of utf8 the field accepts, in one change; the caret ends after it.
    void Insert(const std::string& utf8);
    void Replace(std::size_t from, std::size_t to, const std::string& with);
    void HandleKey(const TypedInput& press);
    // Deletes the selection, else the character before (backward) or the letter after the caret.
    void DeleteAtCaret(bool backward);
    void EndEdit(bool restore);
    void Focus();
    // Raises onValueChanged with a copy of the text.
    void RaiseValueChanged();
    void ShowText();

    std::string textValue;
    std::string textAtFocus;
    std::size_t caret = 0;
    std::size_t anchor = 0;
    float blinkStart = 0.0f;   // unscaled time of the focus or of the last key
    bool focused = false;
};

}  // namespace Engine
