/*
 * Text helpers over UTF-8 strings whose lengths and positions are counted in UTF-16 units.
 * ClampLength and GetLineWithCharInd turn such positions into byte offsets with ByteLengthOfUnits
 * before they cut or search. The line functions build on each other: GetLineWith finds a line
 * through LineAroundByte, and ReplaceLineWith hands that line to ReplaceAll. Repeat and
 * LevenshteinDistance work in storage shared by the whole module, so two threads must not run them
 * at once.
 */
#include "foundation/StringUtils.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/io/Utf16.h"
#include "foundation/Errors.h"
#include "foundation/detail/UnicodeCategories.h"
#include "foundation/detail/Utf16Units.h"

namespace HalvernTools::StringUtils {

namespace {

using HalvernTools::detail::DecodeUtf8At;
using HalvernTools::detail::Utf16Width;

// Shared working storage; main thread only.
std::string sharedBuilder;
// Working space of LevenshteinDistance; keeping it between calls lets later ones reuse the
// capacity.
std::u16string levenshteinS;
std::u16string levenshteinT;
std::vector<int> levenshteinRow;

int UnitLength(std::string_view text) noexcept { return static_cast<int>(Engine::Utf16::LengthOfUtf8(text)); }

// The bytes that hold at most maxUnits UTF-16 units, a surrogate pair never split; this is also
// the byte offset of the character that holds unit index maxUnits.
std::size_t ByteLengthOfUnits(std::string_view text, std::size_t maxUnits) noexcept {
    std::size_t pos = 0;
    std::size_t units = 0;
    while (pos < text.size()) {
        const auto cp = DecodeUtf8At(text, pos);
        units += Utf16Width(cp.value);
        // The width is added before this test and pos moves after it, so a pair that fits only by
        // half is left out whole. For "a" and then a 4-byte emoji with maxUnits 2, units goes from
        // 1 to 3 and the result is 1 byte.
        if (units > maxUnits) break;
        pos += cp.length;
    }
    return pos;
}

void ToUnits(std::string_view text, std::u16string& out) {
    out.clear();
    HalvernTools::detail::ForEachUtf16Unit(text, [&out](char16_t unit) {
        out.push_back(unit);
        return true;
    });
}

// The line around byte position pos (which must be inside s, or 0 for an empty s).
std::string LineAroundByte(std::string_view s, std::size_t pos) {
    // Both searches include pos itself. In "ab\ncd", pos 3 gives start 3 and end 5, the line "cd";
    // pos 2, on the line feed, gives start 3 and end 3, an empty line.
    const std::size_t lastBefore = s.empty() ? std::string_view::npos : s.rfind('\n', pos);
    const std::size_t start = lastBefore == std::string_view::npos ? 0 : lastBefore + 1;
    const std::size_t firstAfter = s.find('\n', pos);
    const std::size_t end = firstAfter == std::string_view::npos ? s.size() : firstAfter + 1;
    std::string_view line = start < end ? s.substr(start, end - start) : std::string_view();
    while (!line.empty() && (line.front() == '\r' || line.front() == '\n')) line.remove_prefix(1);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    return std::string(line);
}

}  // namespace

namespace detail {

// The search text must not be empty, because an empty match would never move from forward.
// Inserted text is not searched again, and matches do not overlap: "aa" in "aaa" is replaced once.
std::string ReplaceAll(std::string_view s, std::string_view what, std::string_view with) {
    std::string out;
    std::size_t from = 0;
    for (std::size_t hit = s.find(what); hit != std::string_view::npos; hit = s.find(what, from)) {
        out.append(s, from, hit - from);
        out += with;
        from = hit + what.size();
    }
    out.append(s, from);
    return out;
}

}  // namespace detail

bool IsNullOrEmpty(std::optional<std::string_view> str) noexcept { return !str || str->empty(); }

int LengthSafe(std::optional<std::string_view> s) noexcept { return s ? UnitLength(*s) : 0; }

std::string ToPrintable(std::optional<std::string_view> str, std::string_view whenNullOrEmpty) {
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access): IsNullOrEmpty is false only for a value.
    return std::string(IsNullOrEmpty(str) ? whenNullOrEmpty : *str);
}

std::string If(std::string_view str, bool condition) { return condition ? std::string(str) : std::string(); }

std::string ClampLength(std::string_view str, int maxChars) {
    // Cast to std::size_t, a negative limit would become a huge one and cut nothing.
    if (maxChars < 0) throw ArgumentOutOfRangeError("ClampLength: maxChars is negative");
    return std::string(str.substr(0, ByteLengthOfUnits(str, static_cast<std::size_t>(maxChars))));
}

std::optional<std::string> WithMaxLength(std::optional<std::string_view> s, int maxLength) {
    if (!s) return std::nullopt;
    // The comparison is signed, so a negative maxLength fails it even for an empty text and ends
    // in ClampLength's exception.
    if (UnitLength(*s) <= maxLength) return std::string(*s);
    return ClampLength(*s, maxLength);
}

char16_t GetCharSafe(std::string_view text, int ind) noexcept {
    if (ind < 0) return 0;
    char16_t found = 0;
    int at = 0;
    // Returning false stops the walk at the wanted unit. An index past the end leaves found at 0,
    // and an index inside a surrogate pair gives just that half.
    HalvernTools::detail::ForEachUtf16Unit(text, [&](char16_t unit) {
        if (at++ == ind) {
            found = unit;
            return false;
        }
        return true;
    });
    return found;
}

bool IsLetter(char16_t ch) noexcept { return HalvernTools::detail::IsUnicodeLetter(ch); }
bool IsDigit(char16_t ch) noexcept { return HalvernTools::detail::IsUnicodeDecimalDigit(ch); }
bool IsLetterOrDigit(char16_t ch) noexcept { return IsLetter(ch) || IsDigit(ch); }

int DigitsCount(std::optional<std::string_view> s) noexcept {
    if (!s) return 0;
    // Counts ASCII digits only, unlike IsDigit. Going byte by byte works because the bytes of a
    // multi-byte UTF-8 character are all 0x80 or above.
    return static_cast<int>(std::count_if(s->begin(), s->end(), [](char c) { return c >= '0' && c <= '9'; }));
}

int LowerCaseLettersCount(std::optional<std::string_view> s) noexcept {
    if (!s) return 0;
    return static_cast<int>(std::count_if(s->begin(), s->end(), [](char c) { return c >= 'a' && c <= 'z'; }));
}

bool HasDigits(std::optional<std::string_view> s) noexcept { return DigitsCount(s) > 0; }

std::string RemoveDigits(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (const char c : s) {
        if (c < '0' || c > '9') out += c;
    }
    return out;
}

// The shared builder is cleared first, so s must not be a view into it. The return copies the text
// out, and a count of zero or less gives an empty one.
std::string Repeat(std::string_view s, int count) {
    std::string& builder = InitStringBuilder();
    for (int i = 0; i < count; ++i) builder += s;
    return builder;
}

// Every caller gets the same string, and the next call, also one made by Repeat, empties it. Copy
// the text out before then.
std::string& InitStringBuilder() {
    sharedBuilder.clear();
    return sharedBuilder;
}

// Without a line feed the whole text is returned; a carriage return before the line feed stays in
// the result.
std::string FirstLine(std::string_view s) { return std::string(s.substr(0, s.find('\n'))); }

int Count(std::string_view s, std::string_view str) {
    // An empty pattern would match at each byte offset in the loop below; this counts units
    // instead.
    if (str.empty()) return UnitLength(s);
    int count = 0;
    // Resuming one place after each hit counts overlapping occurrences. A UTF-8 hit always starts
    // on a character boundary, so this is the same count as over UTF-16 units.
    for (std::size_t hit = s.find(str); hit != std::string_view::npos; hit = s.find(str, hit + 1)) ++count;
    return count;
}

std::string GetLineWithCharInd(std::string_view s, int characterInd) {
    const int length = UnitLength(s);
    // Position 0 is allowed for an empty text and gives an empty line; otherwise the position must
    // be below the length.
    if (characterInd < 0 || (characterInd >= length && !(length == 0 && characterInd == 0))) {
        throw ArgumentOutOfRangeError("GetLineWithCharInd: position " + std::to_string(characterInd) +
                                      " is outside a text of " + std::to_string(length) + " units");
    }
    return LineAroundByte(s, ByteLengthOfUnits(s, static_cast<std::size_t>(characterInd)));
}

std::optional<std::string> GetLineWith(std::string_view s, std::string_view text) {
    const std::size_t hit = s.find(text);
    if (hit == std::string_view::npos) return std::nullopt;
    // An empty s gets here only with an empty text, and s.size() - 1 below would wrap around.
    if (s.empty()) return std::string();
    return LineAroundByte(s, std::min(hit, s.size() - 1));
}

std::string ReplaceLineWith(std::string_view s, std::string_view text, std::string_view replacingLine) {
    const std::optional<std::string> line = GetLineWith(s, text);
    if (!line) throw ArgumentError("ReplaceLineWith: no line holds the text");
    // ReplaceAll needs a search text that is not empty.
    if (line->empty()) throw ArgumentError("ReplaceLineWith: the line holding the text is empty");
    // Replaces each occurrence of the line's text in s, not just the line found. The line carries
    // no line break, so the breaks around it survive.
    return detail::ReplaceAll(s, *line, replacingLine);
}

std::string ReplaceLineWith(std::string_view s, std::string_view text,
                            const std::function<std::string(const std::string&)>& replaceLine) {
    const std::optional<std::string> line = GetLineWith(s, text);
    if (!line) throw ArgumentError("ReplaceLineWith: no line holds the text");
    if (line->empty()) throw ArgumentError("ReplaceLineWith: the line holding the text is empty");
    // The callback runs once, on the first line that holds the text, and its result goes in at
    // every occurrence.
    return detail::ReplaceAll(s, *line, replaceLine(*line));
}

std::string ToLf(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Drops each carriage return, also one without a line feed: "a\r\nb\rc" becomes "a\nbc".
        if (c != '\r') out += c;
    }
    return out;
}

std::string WithLineEndings(std::string_view text, std::string_view lineEndings) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        std::string_view piece =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        while (!piece.empty() && piece.back() == '\r') piece.remove_suffix(1);
        // Carriage returns before the line feed are gone by now, so text that already has CRLF
        // endings does not get them doubled.
        out += piece;
        // The last piece gets no ending, so the number of line breaks stays the same.
        if (end == std::string_view::npos) break;
        out += lineEndings;
        start = end + 1;
    }
    return out;
}

std::string ToCrLf(std::string_view text) { return WithLineEndings(text, "\r\n"); }

int LevenshteinDistance(std::string_view s, std::string_view t) {
    ToUnits(s, levenshteinS);
    ToUnits(t, levenshteinT);
    const std::size_t n = levenshteinS.size();
    const std::size_t m = levenshteinT.size();
    if (n == 0) return static_cast<int>(m);
    if (m == 0) return static_cast<int>(n);
    // Two rows of the distance grid: the previous row and the one being filled.
    levenshteinRow.resize(2 * (m + 1));
    // Both pointers refer into levenshteinRow, which must not be resized while they are in use.
    int* previous = levenshteinRow.data();
    int* current = previous + (m + 1);
    // Turning an empty prefix of s into the first j units of t takes j insertions.
    for (std::size_t j = 0; j <= m; ++j) previous[j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= n; ++i) {
        current[0] = static_cast<int>(i);
        for (std::size_t j = 1; j <= m; ++j) {
            const int cost = levenshteinS[i - 1] == levenshteinT[j - 1] ? 0 : 1;
            // The cheapest of deleting a unit of s, inserting a unit of t, or pairing the two,
            // which is free when they are equal. "cat" and "cut" differ in one pairing, so their
            // distance is 1.
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
        }
        std::swap(previous, current);
    }
    // The swap after the last row leaves the finished row in previous, not in current.
    return previous[m];
}

}  // namespace HalvernTools::StringUtils
