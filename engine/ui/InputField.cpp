#include "engine/ui/InputField.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/io/Utf16.h"
#include "engine/platform/Input.h"
#include "engine/ui/PointerEventData.h"

namespace Engine {
namespace {

int CountCodePoints(const std::string& text) {
    int count = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) ++count;
    }
    return count;
}

bool IsDigit(char32_t c) noexcept { return c >= U'0' && c <= U'9'; }

}  // namespace

void InputField::SetText(std::string value) {
    if (value == textValue) return;
    textValue = std::move(value);
    ShowText();
    onValueChanged.Invoke(textValue);
}

void InputField::SetTextWithoutNotify(std::string value) {
    textValue = std::move(value);
    ShowText();
}

void InputField::ActivateInputField() {
    if (focused || !isActiveAndEnabled() || !IsInteractable()) return;
    focused = true;
    textAtFocus = textValue;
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
    // Character by character: a pair of UTF-16 surrogates is one character.
    const std::u16string typed = Utf16::FromUtf8(Input::inputString());
    for (std::size_t at = 0; at < typed.size() && focused;) {
        const char16_t unit = typed[at];
        const bool pair = unit >= 0xD800 && unit <= 0xDBFF && at + 1 < typed.size() && typed[at + 1] >= 0xDC00 &&
                          typed[at + 1] <= 0xDFFF;
        const char32_t c = pair ? 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                                      (static_cast<char32_t>(typed[at + 1]) - 0xDC00)
                                : static_cast<char32_t>(unit);
        const std::string utf8 = Utf16::ToUtf8(std::u16string_view(typed).substr(at, pair ? 2 : 1));
        at += pair ? 2 : 1;
        if (c == U'\b') {
            DeleteLast();
        } else if (c == U'\n' || c == U'\r') {
            if (lineType == LineType::SingleLine) {
                EndEdit(false);
            } else {
                Type(U'\n', "\n");
            }
        } else {
            Type(c, utf8);
        }
    }
    if (!focused) return;
    if (Input::GetKeyDown(KeyCode::Backspace)) DeleteLast();
    if (Input::GetKeyDown(KeyCode::Escape)) {
        EndEdit(true);
    } else if (Input::GetKeyDown(KeyCode::Return)) {
        if (lineType == LineType::SingleLine) {
            EndEdit(false);
        } else {
            Type(U'\n', "\n");
        }
    }
}

bool InputField::Accepts(char32_t c) const {
    if (c == U'\n') return lineType == LineType::MultiLineNewline;
    if (c < 0x20 || c == 0x7F) return false;
    switch (contentType) {
        case ContentType::Standard:
            return true;
        case ContentType::IntegerNumber:
            return IsDigit(c) || (c == U'-' && textValue.empty());
        case ContentType::DecimalNumber:
            if (IsDigit(c)) return true;
            if (c == U'-') return textValue.empty();
            return c == U'.' && textValue.find('.') == std::string::npos;
        case ContentType::Alphanumeric:
            return IsDigit(c) || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    }
    return false;
}

void InputField::Type(char32_t c, const std::string& utf8) {
    if (!Accepts(c)) return;
    if (characterLimit > 0 && CountCodePoints(textValue) >= characterLimit) return;
    SetText(textValue + utf8);
}

void InputField::DeleteLast() {
    if (textValue.empty()) return;
    std::size_t cut = textValue.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(textValue[cut]) & 0xC0u) == 0x80u) --cut;
    SetText(textValue.substr(0, cut));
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
