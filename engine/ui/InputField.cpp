#include "engine/ui/InputField.h"

#include <algorithm>
#include <climits>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/io/Utf16.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Input.h"
#include "engine/ui/PointerEventData.h"

namespace Engine {
namespace {

bool IsContinuation(char c) noexcept { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

int CountCodePoints(std::string_view text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuation(c); }));
}

bool IsDigit(char32_t c) noexcept { return c >= U'0' && c <= U'9'; }

// The start of the character before offset at (0 at the start).
std::size_t PreviousBoundary(const std::string& text, std::size_t at) {
    if (at == 0) return 0;
    std::size_t before = std::min(at, text.size()) - 1;
    while (before > 0 && IsContinuation(text[before])) --before;
    return before;
}

// The end of the character at offset at (the text's size at the end).
std::size_t NextBoundary(const std::string& text, std::size_t at) {
    if (at >= text.size()) return text.size();
    std::size_t after = at + 1;
    while (after < text.size() && IsContinuation(text[after])) ++after;
    return after;
}

// Calls each(character, its UTF-8 bytes) character by character: a pair of UTF-16 surrogates is
// one character.
template <class Each>
void ForEachCharacter(const std::string& utf8, Each&& each) {
    const std::u16string units = Utf16::FromUtf8(utf8);
    for (std::size_t at = 0; at < units.size();) {
        const char16_t unit = units[at];
        const bool pair = unit >= 0xD800 && unit <= 0xDBFF && at + 1 < units.size() && units[at + 1] >= 0xDC00 &&
                          units[at + 1] <= 0xDFFF;
        const char32_t c = pair ? 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                                      (static_cast<char32_t>(units[at + 1]) - 0xDC00)
                                : static_cast<char32_t>(unit);
        const std::string bytes = Utf16::ToUtf8(std::u16string_view(units).substr(at, pair ? 2 : 1));
        at += pair ? 2 : 1;
        if (!each(c, bytes)) return;
    }
}

}  // namespace

void InputField::SetText(std::string value) {
    if (value == textValue) return;
    textValue = std::move(value);
    caret = anchor = textValue.size();
    ShowText();
    onValueChanged.Invoke(textValue);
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

void InputField::ActivateInputField() {
    if (focused || !isActiveAndEnabled() || !IsInteractable()) return;
    focused = true;
    textAtFocus = textValue;
    caret = anchor = textValue.size();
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

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    if (!focused) return;
    for (const TypedInput& entry : Input::typed()) {
        if (!focused) return;
        if (entry.key == KeyCode::None) {
            TypeText(entry.text);
        } else {
            HandleKey(entry);
        }
    }
}

void InputField::TypeText(const std::string& utf8) {
    ForEachCharacter(utf8, [this](char32_t c, const std::string& bytes) {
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
        return true;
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
        case KeyCode::LeftArrow: move(from != to && !press.shift ? from : PreviousBoundary(textValue, caret)); break;
        case KeyCode::RightArrow: move(from != to && !press.shift ? to : NextBoundary(textValue, caret)); break;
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

bool InputField::Accepts(ContentType type, LineType line, const std::string& text, std::size_t at, char32_t c) {
    if (c == U'\n') return line == LineType::MultiLineNewline;
    if (c < 0x20 || c == 0x7F) return false;
    // A sign only at the very start, and nothing in front of it.
    const bool isSigned = !text.empty() && text.front() == '-';
    switch (type) {
        case ContentType::Standard: return true;
        case ContentType::IntegerNumber:
            if (IsDigit(c)) return at > 0 || !isSigned;
            return c == U'-' && at == 0 && !isSigned;
        case ContentType::DecimalNumber:
            if (IsDigit(c)) return at > 0 || !isSigned;
            if (c == U'-') return at == 0 && !isSigned;
            return c == U'.' && (at > 0 || !isSigned) && text.find('.') == std::string::npos;
        case ContentType::Alphanumeric: return IsDigit(c) || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    }
    return false;
}

void InputField::Insert(const std::string& utf8) {
    const std::size_t from = std::min({caret, anchor, textValue.size()});
    const std::size_t to = std::min(std::max(caret, anchor), textValue.size());
    std::string result = textValue.substr(0, from) + textValue.substr(to);
    int room = characterLimit > 0 ? characterLimit - CountCodePoints(result) : INT_MAX;
    std::size_t at = from;
    bool added = false;
    ForEachCharacter(utf8, [&](char32_t c, const std::string& bytes) {
        if (room <= 0) return false;
        if (!Accepts(contentType, lineType, result, at, c)) return true;
        result.insert(at, bytes);
        at += bytes.size();
        --room;
        added = true;
        return true;
    });
    // Nothing that goes in leaves the selection as it is.
    if (added) Replace(from, to, result.substr(from, at - from));
}

void InputField::DeleteAtCaret(bool backward) {
    std::size_t from = std::min({caret, anchor, textValue.size()});
    std::size_t to = std::min(std::max(caret, anchor), textValue.size());
    if (from == to) {
        if (backward) {
            from = PreviousBoundary(textValue, from);
        } else {
            to = NextBoundary(textValue, to);
        }
    }
    if (from == to) return;
    Replace(from, to, {});
}

void InputField::Replace(std::size_t from, std::size_t to, const std::string& with) {
    textValue = textValue.substr(0, from) + with + textValue.substr(to);
    caret = anchor = from + with.size();
    ShowText();
    onValueChanged.Invoke(textValue);
}

void InputField::EndEdit(bool restore) {
    focused = false;
    if (restore) SetText(textAtFocus);
    onEndEdit.Invoke(textValue);
}

void InputField::ShowText() {
    if (Label* label = textComponent.Get()) label->text = textValue;
    if (Graphic* hint = placeholder.Get()) hint->SetEnabled(textValue.empty());
}

}  // namespace Engine
