// The UI draw builder's caret and selection of the text field that takes the keys, and the sideways
// scroll of a one-line field's text.

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/render/RichText.h"
#include "engine/render/detail/UiDrawBuilder.h"
#include "engine/render/detail/UiMapper.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"

namespace Engine::detail {
namespace {

// A text field's caret is this many screen pixels wide; its selection is this light blue.
constexpr float caretPixels = 2.0f;
constexpr Color selectionColor{0.55f, 0.75f, 1.0f, 0.8f};

}  // namespace

const InputField* UiDrawBuilder::FieldTakingKeys() {
    const EventSystem* events = EventSystem::current();
    GameObject* selected = events != nullptr ? events->currentSelectedGameObject() : nullptr;
    const InputField* field = selected != nullptr ? selected->GetComponent<InputField>() : nullptr;
    return field != nullptr && field->isFocused() ? field : nullptr;
}

std::size_t UiDrawBuilder::CharacterAt(const Label& label, std::size_t offset) {
    // The text before the offset shows as many characters as stand before it in the whole text,
    // unless the offset splits a tag.
    const std::string_view before = std::string_view(label.text).substr(0, std::min(offset, label.text.size()));
    ParseRichText(before, label.fontSize, label.richText, prefixRuns);
    return TextLayouter::CountCharacters(prefixRuns);
}

void UiDrawBuilder::ScrollOneLine(const InputField* field, const Label& label, float width, float pixelsPerUnit) {
    float scroll = 0.0f;
    std::size_t line = 0;
    if (field != nullptr) {
        if (scrolledField != field->Id()) {
            scrolledField = field->Id();
            fieldScroll = 0.0f;
        }
        const CaretPlace caret =
            layouter.CaretBefore(label.text.empty() ? 0 : CharacterAt(label, field->caretPosition()));
        line = caret.line;
        const float left = layouter.LineLeft(line);
        const float at = caret.x - left;
        // The caret is as wide as it is drawn and stands wholly inside the view; the view moves only
        // when the caret would leave it, and never shows room past the line's end.
        const float caretWidth = caretPixels / pixelsPerUnit;
        fieldScroll = std::max(std::min(fieldScroll, at), at + caretWidth - width);
        const float farthest = layouter.LineRight(line) - left + caretWidth - width;
        fieldScroll = std::clamp(fieldScroll, 0.0f, std::max(farthest, 0.0f));
        scroll = fieldScroll;
    }
    layouter.ShiftX(-layouter.LineLeft(line) - scroll, glyphs);
}

void UiDrawBuilder::DrawSelection(const InputField& field, const Label& label, const Rect& rect,
                                  const UiMapper& mapper) {
    const std::size_t from = std::min(field.caretPosition(), field.selectionAnchor());
    const std::size_t to = std::max(field.caretPosition(), field.selectionAnchor());
    if (from == to || label.text.empty()) return;
    const CaretPlace start = layouter.CaretBefore(CharacterAt(label, from));
    const CaretPlace end = layouter.CaretBefore(CharacterAt(label, to));
    const ImU32 color = PackColor(selectionColor);
    const float left = rect.xMin();
    const float top = rect.yMax();
    // One box a line, from the selection's start (or the line's left) to its end (or the line's right).
    for (std::size_t line = start.line; line <= end.line; ++line) {
        const float x0 = line == start.line ? start.x : layouter.LineLeft(line);
        const float x1 = line == end.line ? end.x : layouter.LineRight(line);
        EmitRect(mapper, {left + x0, top - layouter.LineBottom(line)}, {left + x1, top - layouter.LineTop(line)},
                 whiteUv, whiteUv, false, color);
    }
}

void UiDrawBuilder::DrawCaret(const InputField& field, const Label& label, const Rect& rect, const UiMapper& mapper,
                              float pixelsPerUnit, ImU32 color) {
    const CaretPlace place = layouter.CaretBefore(label.text.empty() ? 0 : CharacterAt(label, field.caretPosition()));
    const float width = caretPixels / pixelsPerUnit;
    const float x = rect.xMin() + std::floor(place.x) - width / 2.0f;
    EmitRect(mapper, {x, rect.yMax() - place.bottom}, {x + width, rect.yMax() - place.top}, whiteUv, whiteUv, false,
             color);
}

}  // namespace Engine::detail
