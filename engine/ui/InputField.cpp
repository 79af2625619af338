#include "engine/ui/InputField.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string_view>

#include "engine/core/EnabledList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/detail/Utf8Text.h"

namespace Engine {
namespace {

bool IsDigit(char32_t c) noexcept { return c >= U'0' && c <= U'9'; }

constexpr float caretBlinkSeconds = 0.5f;   // shown, then hidden, for as long each

EnabledList<InputField> enabledFields;

}  // namespace

void InputField::SetText(std::string value) {
    if (value == textValue) return;
    textValue = std::move(value);
    caret = anchor = textValue.size();
    ShowText();
    RaiseValueChanged();
}

void InputField::SetTextWithoutNotify(std::string value) {
    textValue = std::move(value);
    caret = anchor = textValue.size();
    ShowText();
}

std::string InputField::selectedText() const {
    const std::size_t from = std::min({caret, anchor, textValue.size()});
    const std::size_t to = std::min(std::max(caret, anchor), textValue.size());
    return textValue.substr(from, to - from);
}

bool InputField::caretVisible() const {
    if (!focused || !IsInteractable()) return false;
    return std::fmod(Time::unscaledTime() - blinkStart, 2.0f * caretBlinkSeconds) < caretBlinkSeconds;
}

bool InputField::AnyTakesTheKeys() {
    const EventSystem* events = EventSystem::current();
    const GameObject* selected = events != nullptr ? events->currentSelectedGameObject() : nullptr;
    const InputField* field = selected != nullptr ? selected->GetComponent<InputField>() : nullptr;
    return field != nullptr && field->isFocused();
}

void InputField::ActivateInputField() {
    if (focused || !isActiveAndEnabled() || !IsInteractable()) return;
    // The selection in the field's own runtime is what takes the keys. Selecting the field ends the
    // edit of the one selected before, and the field's OnSelect comes back here to begin its own
    // (unless that end moved the selection on elsewhere).
    if (EventSystem* events = EventSystem::CurrentFor(*this)) {
        if (events->currentSelectedGameObject() != &gameObject()) {
            events->SetSelectedGameObject(&gameObject());
            return;
        }
        Focus();
        return;
    }
    // No event system runs there: the field is focused now and waits to be selected by the first
    // that comes on. One field at a time: the one that waited before ends its edit, last, since
    // its listeners may do anything.
    Component* replaced = EventSystem::AwaitSelection(*this);
    Focus();
    if (auto* before = dynamic_cast<InputField*>(replaced)) before->DeactivateInputField();
}

void InputField::Focus() {
    focused = true;
    textAtFocus = textValue;
    caret = anchor = textValue.size();
    blinkStart = Time::unscaledTime();
}

void InputField::DeactivateInputField() {
    if (focused) EndEdit(false);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    ActivateInputField();
}

void InputField::OnSelect(BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
    Selectable::OnDeselect(eventData);
    DeactivateInputField();
}

void InputField::Awake() {
    Selectable::Awake();
    ShowText();
}

std::vector<InputField*> InputField::allEnabled() { return enabledFields.Alive(); }

void InputField::OnEnable() {
    Selectable::OnEnable();
    enabledFields.Add(this);
}

void InputField::OnDisable() {
    enabledFields.Remove(this);
    // Giving up the selection ends the edit, and the end's listeners may destroy the field; a field
    // focused while no event system ran ends its own.
    const Handle<InputField> self(this);
    Selectable::OnDisable();
    if (self) DeactivateInputField();
}

void InputField::Update() {
    // A field that can no longer be used ends its edit, whether or not a key comes.
    if (focused && !IsInteractable()) EndEdit(false);
}

void InputField::OnTypedInput(const TypedInput& entry) {
    if (!focused) return;
    if (!IsInteractable()) {
        EndEdit(false);
        return;
    }
    blinkStart = Time::unscaledTime();
    if (entry.key == KeyCode::None) {
        TypeText(entry.text);
    } else {
        HandleKey(entry);
    }
}

void InputField::TypeText(const std::string& utf8) {
    const Handle<InputField> self(this);
    detail::ForEachCharacter(utf8, [this, &self](char32_t c, const std::string& bytes) {
        if (c == U'\b') {
            DeleteAtCaret(true);
        } else if (c == U'\n' || c == U'\r') {
            if (lineType == LineType::SingleLine) {
                EndEdit(false);
                return false;
            }
            Insert("\n");
        } else {
            Insert(bytes);
        }
        // A listener of the change may have ended the edit or destroyed the field: the rest is
        // not the field's.
        return self && focused;
    });
}

void InputField::HandleKey(const TypedInput& press) {
    const std::size_t from = std::min(caret, anchor);
    const std::size_t to = std::max(caret, anchor);
    if (press.control) {
        switch (press.key) {
            case KeyCode::A:
                anchor = 0;
                caret = textValue.size();
                return;
            case KeyCode::C:
                if (from != to) Clipboard::SetText(selectedText());
                return;
            case KeyCode::X:
                if (from != to) {
                    Clipboard::SetText(selectedText());
                    DeleteAtCaret(true);
                }
                return;
            case KeyCode::V:
                if (Clipboard::CanPaste()) Insert(Clipboard::GetText());
                return;
            default: break;
        }
    }
    // With Shift the caret moves and the selection's other end stays.
    const auto move = [this, &press](std::size_t where) {
        caret = where;
        if (!press.shift) anchor = where;
    };
    switch (press.key) {
        case KeyCode::Backspace: DeleteAtCaret(true); break;
        case KeyCode::Delete: DeleteAtCaret(false); break;
        case KeyCode::LeftArrow:
            move(from != to && !press.shift ? from : detail::PreviousStop(textValue, caret));
            break;
        case KeyCode::RightArrow: move(from != to && !press.shift ? to : detail::NextStop(textValue, caret)); break;
        case KeyCode::Home: move(0); break;
        case KeyCode::End: move(textValue.size()); break;
        case KeyCode::Escape: EndEdit(true); break;
        case KeyCode::Return:
            if (lineType == LineType::SingleLine) {
                EndEdit(false);
            } else {
                Insert("\n");
            }
            break;
        default: break;
    }
}

bool InputField::Accepts(ContentType type, LineType line, const Surroundings& around, char32_t c) {
    if (c == U'\n') return line == LineType::MultiLineNewline;
    if (c < 0x20 || c == 0x7F) return false;
    // A sign only at the very start, and nothing in front of it.
    switch (type) {
        case ContentType::Standard: return true;
        case ContentType::IntegerNumber:
            if (IsDigit(c)) return !around.atStart || !around.isSigned;
            return c == U'-' && around.atStart && !around.isSigned;
        case ContentType::DecimalNumber:
            if (IsDigit(c)) return !around.atStart || !around.isSigned;
            if (c == U'-') return around.atStart && !around.isSigned;
            return c == U'.' && (!around.atStart || !around.isSigned) && !around.hasPoint;
        case ContentType::Alphanumeric: return IsDigit(c) || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    }
    return false;
}

void InputField::Insert(const std::string& utf8) {
    const std::size_t from = std::min({caret, anchor, textValue.size()});
    const std::size_t to = std::min(std::max(caret, anchor), textValue.size());
    const std::string_view before = std::string_view(textValue).substr(0, from);
    const std::string_view after = std::string_view(textValue).substr(to);
    int room = characterLimit > 0 ? characterLimit - detail::CountCodePoints(before) - detail::CountCodePoints(after)
                                  : INT_MAX;
    // What goes in is gathered on its own and spliced into the field's text once, so that a long
    // paste in front of a long text costs the length of both, not their product.
    Surroundings around{before.empty(), false, false};
    const std::string_view front = before.empty() ? after : before;
    around.isSigned = !front.empty() && front.front() == '-';
    around.hasPoint = before.find('.') != std::string_view::npos || after.find('.') != std::string_view::npos;
    std::string added;
    detail::ForEachCharacter(utf8, [&](char32_t c, const std::string& bytes) {
        if (room <= 0) return false;
        if (!Accepts(contentType, lineType, around, c)) return true;
        if (around.atStart) around.isSigned = c == U'-';
        if (c == U'.') around.hasPoint = true;
        around.atStart = false;
        added += bytes;
        --room;
        return true;
    });
    // Nothing that goes in leaves the selection as it is.
    if (!added.empty()) Replace(from, to, added);
}

void InputField::DeleteAtCaret(bool backward) {
    std::size_t from = std::min({caret, anchor, textValue.size()});
    std::size_t to = std::min(std::max(caret, anchor), textValue.size());
    if (from == to) {
        if (backward) {
            from = detail::PreviousCodePoint(textValue, from);
        } else {
            to = detail::NextStop(textValue, to);
        }
    }
    if (from == to) return;
    Replace(from, to, {});
}

void InputField::Replace(std::size_t from, std::size_t to, const std::string& with) {
    textValue = textValue.substr(0, from) + with + textValue.substr(to);
    caret = anchor = from + with.size();
    ShowText();
    RaiseValueChanged();
}

void InputField::EndEdit(bool restore) {
    focused = false;
    EventSystem::StopAwaitingSelection(*this);
    if (restore) {
        const Handle<InputField> self(this);
        SetText(textAtFocus);
        // A listener of the change may have destroyed the field, and its onEndEdit with it.
        if (!self) return;
    }
    if (onEndEdit.listenerCount() == 0) return;
    // Listeners get a text of their own: one of them may destroy the field.
    const std::string ended = textValue;
    onEndEdit.Invoke(ended);
}

void InputField::RaiseValueChanged() {
    if (onValueChanged.listenerCount() == 0) return;
    const std::string changed = textValue;
    onValueChanged.Invoke(changed);
}

void InputField::ShowText() {
    if (Label* label = textComponent.Get()) label->text = textValue;
    if (Graphic* hint = placeholder.Get()) hint->SetEnabled(textValue.empty());
}

}  // namespace Engine
