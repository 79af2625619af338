#pragma once

// Unicode general-category tests on single UTF-16 units, as the text helpers need them.

namespace HalvernTools::detail {

// Letter: categories Lu, Ll, Lt, Lm, Lo.
[[nodiscard]] bool IsUnicodeLetter(char16_t unit) noexcept;
// Decimal digit: category Nd (not only "0" ... "9").
[[nodiscard]] bool IsUnicodeDecimalDigit(char16_t unit) noexcept;

}  // namespace HalvernTools::detail
