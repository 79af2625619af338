#pragma once

// The one order the toolkit gives texts that people read in order (sort keys of the collection
// helpers, the records of the balance text): a culture-style order rather than the order of the
// bytes, so "apple" comes before "Banana".
//
// Texts are compared character by character: blanks, control characters and punctuation first
// (by their code), then digits, then ASCII letters without regard to case, then every character
// beyond ASCII by its code point (UTF-8 keeps code-point order byte by byte, so bytes beyond ASCII
// are compared as they stand). A text that is the start of another comes first. Only between texts
// that are otherwise equal does case decide, at the first letter that differs in it, lower case
// first. It is a strict weak order in which two texts are equal only when they hold the same bytes.

#include <string_view>

namespace HalvernTools::detail {

// -1, 0 or 1.
[[nodiscard]] int CompareText(std::string_view a, std::string_view b) noexcept;

}  // namespace HalvernTools::detail
