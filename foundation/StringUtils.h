#pragma once

// The toolkit's text operations: null-safe clamps, line handling, line endings, the system
// clipboard, number parsing that takes "." or "," as the decimal point, version comparison,
// code-point escapes and an edit distance.
//
// Texts are UTF-8; lengths, positions and counts are in UTF-16 code units, as the program counts
// them everywhere. An absent text is std::nullopt. Main thread only: the shared builder and the
// edit-distance rows are unguarded.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace HalvernTools::StringUtils {

inline constexpr std::string_view OSLineEnding = "\r\n";

// --- Null-safe basics
[[nodiscard]] bool IsNullOrEmpty(std::optional<std::string_view> str) noexcept;
[[nodiscard]] int LengthSafe(std::optional<std::string_view> s) noexcept;
[[nodiscard]] std::string ToPrintable(std::optional<std::string_view> str,
                                      std::string_view whenNullOrEmpty = "NullOrEmpty");
[[nodiscard]] std::string If(std::string_view str, bool condition);
// The first min(maxChars, length) units; a negative maxChars is an ArgumentOutOfRangeError. A cut
// that would split a surrogate pair ends before the pair.
[[nodiscard]] std::string ClampLength(std::string_view str, int maxChars);
// s itself when absent or not longer than maxLength, else its first maxLength units.
[[nodiscard]] std::optional<std::string> WithMaxLength(std::optional<std::string_view> s, int maxLength);
// The unit at ind, or the zero unit outside 0 ... length - 1.
[[nodiscard]] char16_t GetCharSafe(std::string_view text, int ind) noexcept;

// --- Characters (Unicode categories: letters L*, digits Nd)
[[nodiscard]] bool IsLetter(char16_t ch) noexcept;
[[nodiscard]] bool IsDigit(char16_t ch) noexcept;
[[nodiscard]] bool IsLetterOrDigit(char16_t ch) noexcept;
// Counts of "0" ... "9" and of "a" ... "z"; 0 for an absent text.
[[nodiscard]] int DigitsCount(std::optional<std::string_view> s) noexcept;
[[nodiscard]] int LowerCaseLettersCount(std::optional<std::string_view> s) noexcept;
[[nodiscard]] bool HasDigits(std::optional<std::string_view> s) noexcept;
[[nodiscard]] std::string RemoveDigits(std::string_view s);

// --- Shared builder
// s repeated count times (empty for count <= 0), built in the shared builder.
[[nodiscard]] std::string Repeat(std::string_view s, int count);
// The shared builder, cleared. Valid until the next call of Repeat or InitStringBuilder.
std::string& InitStringBuilder();

// --- Lines
[[nodiscard]] std::string FirstLine(std::string_view s);
// Occurrences of str in s, overlapping ones included; an empty str counts the length of s.
[[nodiscard]] int Count(std::string_view s, std::string_view str);
// The line around a unit position, without "\r" or "\n" at its ends; a position on a "\n" gives
// the empty text. A position outside the text is an ArgumentOutOfRangeError.
[[nodiscard]] std::string GetLineWithCharInd(std::string_view s, int characterInd);
// The line holding the first occurrence of text, or nullopt when s does not contain it.
[[nodiscard]] std::optional<std::string> GetLineWith(std::string_view s, std::string_view text);
// s with every occurrence of GetLineWith(s, text) replaced; ArgumentError when no line (or only
// an empty one) holds text.
[[nodiscard]] std::string ReplaceLineWith(std::string_view s, std::string_view text, std::string_view replacingLine);
[[nodiscard]] std::string ReplaceLineWith(std::string_view s, std::string_view text,
                                          const std::function<std::string(const std::string&)>& replaceLine);
[[nodiscard]] std::string ToLf(std::string_view text);
// Split at every "\n", each piece stripped of all trailing "\r", joined with lineEndings.
[[nodiscard]] std::string WithLineEndings(std::string_view text, std::string_view lineEndings);
[[nodiscard]] std::string ToCrLf(std::string_view text);

// --- Clipboard
void CopyToClipboard(std::string_view text);
// The clipboard text, or nullopt when nothing can be pasted.
[[nodiscard]] std::optional<std::string> PasteFromClipboard();

// --- Numbers and versions
// Parses a number in the invariant form after turning every "," into "." (blanks around it, a
// leading or trailing sign, parentheses for negative, a decimal point, an exponent, the
// currency sign "¤", and "NaN", "Infinity", "-Infinity"). On success stores the value in
// value and returns true; otherwise stores 0 and returns false.
[[nodiscard]] bool TryParse(std::string_view str, float& value);
[[nodiscard]] bool TryParse(std::string_view str, double& value);
// Whether checkedVersion is at least minVersion, comparing "."-separated parts as ints after
// cutting at "-preview". A part that is not an int throws ToolkitError
// "cant parse verisons: <min> or <checked>".
[[nodiscard]] bool VersionGreaterEquals(std::string_view minVersion, std::string_view checkedVersion);
// Replaces every escape like 0x1F600 by the character of that code point. An escape that is not
// hexadecimal is a FormatError; one that is no valid code point an ArgumentOutOfRangeError.
[[nodiscard]] std::string WithUTF32Support(std::string_view str);
// Edit distance over UTF-16 units.
[[nodiscard]] int LevenshteinDistance(std::string_view s, std::string_view t);

namespace detail {
// Every occurrence of what (non-empty) replaced by with, left to right, without overlaps.
[[nodiscard]] std::string ReplaceAll(std::string_view s, std::string_view what, std::string_view with);
}  // namespace detail

}  // namespace HalvernTools::StringUtils
