#pragma once

// UTF-8 text as a text field edits it: its code points, and where the caret may stand. A letter
// and the combining marks after it (accents, vowel signs, enclosing marks) are one step: the caret
// stands before a character that is no combining mark, or at the end, never between a letter and
// its marks. A byte that is no part of valid UTF-8 is a character of its own. Not API: used by the
// input field.

#include <cstddef>
#include <string_view>

namespace Engine::detail {

// Whether the code point is a combining mark (Unicode's nonspacing, spacing and enclosing marks).
[[nodiscard]] bool IsCombiningMark(char32_t c) noexcept;

[[nodiscard]] int CountCodePoints(std::string_view text) noexcept;
// The start of the code point before offset at (0 at the start).
[[nodiscard]] std::size_t PreviousCodePoint(std::string_view text, std::size_t at) noexcept;
// The caret stop before at, and the one after it (the text's size at the end).
[[nodiscard]] std::size_t PreviousStop(std::string_view text, std::size_t at) noexcept;
[[nodiscard]] std::size_t NextStop(std::string_view text, std::size_t at) noexcept;

}  // namespace Engine::detail
