#pragma once

// UTF-8 text as a text field edits it: its code points, and where the caret may stand. A letter
// and the combining marks after it (accents, vowel signs, enclosing marks) are one step: the caret
// stands before a character that is no combining mark, or at the end, never between a letter and
// its marks. A byte that is no part of valid UTF-8 is a character of its own. And typed text as
// the field takes it: character by character, each as its UTF-8 bytes. Not API: used by the input
// field and the event system.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/io/Utf16.h"

namespace Engine::detail {

// Calls each(character, its UTF-8 bytes) character by character until it returns false: a pair of
// UTF-16 surrogates is one character, and broken UTF-8 comes as U+FFFD (see Utf16.h).
template <class Each>
void ForEachCharacter(std::string_view utf8, Each&& each) {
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

// Whether the code point is a combining mark (Unicode's nonspacing, spacing and enclosing marks).
[[nodiscard]] bool IsCombiningMark(char32_t c) noexcept;

[[nodiscard]] int CountCodePoints(std::string_view text) noexcept;
// The start of the code point before offset at (0 at the start).
[[nodiscard]] std::size_t PreviousCodePoint(std::string_view text, std::size_t at) noexcept;
// The caret stop before at, and the one after it (the text's size at the end).
[[nodiscard]] std::size_t PreviousStop(std::string_view text, std::size_t at) noexcept;
[[nodiscard]] std::size_t NextStop(std::string_view text, std::size_t at) noexcept;

}  // namespace Engine::detail
