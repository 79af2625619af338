// Number parsing, version comparison and code-point escapes of StringUtils.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>
#include <vector>

#include "engine/io/Utf16.h"
#include "foundation/Errors.h"
#include "foundation/StringUtils.h"
#include "foundation/detail/Utf16Units.h"

namespace HalvernTools::StringUtils {

namespace {

// --- Section: invariant number grammar

constexpr std::string_view currencySign = "\xC2\xA4";  // "¤", the invariant currency symbol

bool IsBlank(char c) noexcept { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsAsciiDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// A number taken apart: its digits without the point, where the point stands and the exponent.
struct ParsedNumber {
    bool negative = false;
    std::string digits;     // integer digits then fraction digits
    int pointPos = 0;       // digits before the point
    long long exponent = 0;
};

// The invariant grammar with every number style allowed:
//   [blanks][sign | "(" ][¤][blanks-after-¤][digits][.digits][e[sign]digits][sign][¤][")"][blanks]
// A blank may not follow a sign unless a currency sign came after it, as the platform parser has it.
std::optional<ParsedNumber> ParseNumberText(std::string_view text) {
    ParsedNumber number;
    std::size_t p = 0;
    bool hasSign = false;
    bool hasParens = false;
    bool hasCurrency = false;
    const auto at = [&](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
    const auto matches = [&](std::size_t i, std::string_view what) { return text.substr(i, what.size()) == what; };

    // One sign (a parenthesis counts as one) and one currency sign in all, before or after the
    // digits; returns whether it took something at p.
    const auto takeSignOrCurrency = [&](bool leading) {
        const char c = text[p];
        if (!hasSign && (c == '+' || c == '-')) {
            hasSign = true;
            number.negative = c == '-';
            ++p;
        } else if (leading && !hasSign && c == '(') {
            hasSign = true;
            hasParens = true;
            number.negative = true;
            ++p;
        } else if (!leading && hasParens && c == ')') {
            hasParens = false;
            ++p;
        } else if (!hasCurrency && matches(p, currencySign)) {
            hasCurrency = true;
            p += currencySign.size();
        } else {
            return false;
        }
        return true;
    };

    while (p < text.size()) {
        if (IsBlank(text[p]) && !(hasSign && !hasCurrency)) {
            ++p;
        } else if (!takeSignOrCurrency(true)) {
            break;
        }
    }

    bool hasDigits = false;
    bool hasPoint = false;
    while (p < text.size()) {
        const char c = text[p];
        if (IsAsciiDigit(c)) {
            hasDigits = true;
            number.digits += c;
            if (!hasPoint) ++number.pointPos;
        } else if (c == '.' && !hasPoint) {
            hasPoint = true;
        } else {
            break;
        }
        ++p;
    }
    if (!hasDigits) return std::nullopt;

    if (at(p) == 'e' || at(p) == 'E') {
        std::size_t q = p + 1;
        bool expNegative = false;
        if (at(q) == '+' || at(q) == '-') {
            expNegative = at(q) == '-';
            ++q;
        }
        if (IsAsciiDigit(at(q))) {
            long long exponent = 0;
            while (IsAsciiDigit(at(q))) {
                // Far past any double's range; more digits change nothing.
                if (exponent < 1000000) exponent = exponent * 10 + (at(q) - '0');
                ++q;
            }
            number.exponent = expNegative ? -exponent : exponent;
            p = q;
        }
    }

    while (p < text.size()) {
        if (IsBlank(text[p])) {
            ++p;
        } else if (!takeSignOrCurrency(false)) {
            break;
        }
    }
    // Trailing zero characters are tolerated, as the platform parser does.
    while (p < text.size() && text[p] == '\0') ++p;
    if (p != text.size() || hasParens) return std::nullopt;
    return number;
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// "NaN", "Infinity" and "-Infinity" (any case, blanks around, "+Infinity", "+NaN", "-NaN").
template <class F>
std::optional<F> ParseSymbol(std::string_view text) {
    std::string_view t = TrimBlanks(text);
    bool negative = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    if (EqualsIgnoreCase(t, "Infinity")) {
        return negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
    }
    if (EqualsIgnoreCase(t, "NaN")) return std::numeric_limits<F>::quiet_NaN();
    return std::nullopt;
}

template <class F>
F ToValue(const ParsedNumber& number) {
    const std::size_t firstNonZero = number.digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos) return number.negative ? -F(0) : F(0);
    // Scientific text of the significant digits: d.ddd e (exponent of the first digit).
    const long long leadExponent =
        number.exponent + static_cast<long long>(number.pointPos) - static_cast<long long>(firstNonZero) - 1;
    std::string text;
    text.reserve(number.digits.size() + 24);
    text += number.digits[firstNonZero];
    text += '.';
    text.append(number.digits, firstNonZero + 1);
    text += 'e';
    text += std::to_string(leadExponent);
    F value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::scientific);
    if (result.ec == std::errc::result_out_of_range) {
        value = leadExponent > 0 ? std::numeric_limits<F>::infinity() : F(0);
    }
    return number.negative ? -value : value;
}

template <class F>
bool TryParseAs(std::string_view str, F& value) {
    std::string text(str);
    for (char& c : text) {
        if (c == ',') c = '.';
    }
    if (const std::optional<ParsedNumber> number = ParseNumberText(text)) {
        value = ToValue<F>(*number);
        return true;
    }
    if (const std::optional<F> symbol = ParseSymbol<F>(text)) {
        value = *symbol;
        return true;
    }
    value = 0;
    return false;
}

// An int in the platform's integer style: blanks around, an optional leading sign, digits.
std::optional<int> ParseInt(std::string_view text) {
    text = TrimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    long long value = 0;
    for (const char c : text) {
        if (!IsAsciiDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > 2147483648LL) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}

std::vector<std::string_view> VersionParts(std::string_view version) {
    const std::size_t preview = version.find("-preview");
    if (preview != std::string_view::npos) version = version.substr(0, preview);
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = version.find('.', start);
        parts.push_back(version.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return parts;
}

// --- Section: code-point escapes

// UTF-16 units in text from byte pos on, counting at most limit of them.
std::size_t UnitsFrom(std::string_view text, std::size_t pos, std::size_t limit) {
    std::size_t units = 0;
    while (pos < text.size() && units < limit) {
        const auto cp = HalvernTools::detail::DecodeUtf8At(text, pos);
        units += HalvernTools::detail::Utf16Width(cp.value);
        pos += cp.length;
    }
    return units;
}

// The value of a "0x..." escape; throws FormatError when it is not hexadecimal and
// ArgumentOutOfRangeError when it is no code point.
char32_t EscapeCodePoint(std::string_view escape) {
    const std::string_view hex = escape.substr(2);
    std::uint64_t value = 0;
    for (const char c : hex) {
        int digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            throw FormatError("WithUTF32Support: '" + std::string(escape) + "' is not a hexadecimal number");
        }
        value = value * 16 + static_cast<std::uint64_t>(digit);
        if (value > 0xFFFFFFFFu) {
            throw ArgumentOutOfRangeError("WithUTF32Support: '" + std::string(escape) + "' is no valid code point");
        }
    }
    if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        throw ArgumentOutOfRangeError("WithUTF32Support: '" + std::string(escape) + "' is no valid code point");
    }
    return static_cast<char32_t>(value);
}

// The UTF-8 text of one valid code point.
std::string CharacterOf(char32_t codePoint) {
    std::u16string units;
    if (codePoint >= 0x10000) {
        units += static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
        units += static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
    } else {
        units += static_cast<char16_t>(codePoint);
    }
    return Engine::Utf16::ToUtf8(units);
}

}  // namespace

bool TryParse(std::string_view str, float& value) { return TryParseAs(str, value); }
bool TryParse(std::string_view str, double& value) { return TryParseAs(str, value); }

bool VersionGreaterEquals(std::string_view minVersion, std::string_view checkedVersion) {
    const std::vector<std::string_view> minParts = VersionParts(minVersion);
    const std::vector<std::string_view> checkedParts = VersionParts(checkedVersion);
    for (std::size_t i = 0; i < minParts.size(); ++i) {
        if (i >= checkedParts.size()) return false;
        const std::optional<int> minPart = ParseInt(minParts[i]);
        const std::optional<int> checkedPart = ParseInt(checkedParts[i]);
        if (!minPart || !checkedPart) {
            throw ToolkitError("cant parse verisons: " + std::string(minVersion) + " or " +
                               std::string(checkedVersion));
        }
        if (*checkedPart < *minPart) return false;
        if (*checkedPart > *minPart) return true;
    }
    return true;
}

std::string WithUTF32Support(std::string_view str) {
    std::string text(str);
    // Every round replaces an escape of at least three units by at most two, so it ends.
    while (true) {
        const std::size_t start = text.find("0x");
        if (start == std::string::npos) return text;
        if (UnitsFrom(text, start + 2, 2) < 2) return text;
        // "0x", the unit after it whatever it is, then every directly following letter or digit.
        std::size_t end = start + 2 + HalvernTools::detail::DecodeUtf8At(text, start + 2).length;
        while (end < text.size()) {
            const auto cp = HalvernTools::detail::DecodeUtf8At(text, end);
            if (cp.value >= 0x10000 || !IsLetterOrDigit(static_cast<char16_t>(cp.value))) break;
            end += cp.length;
        }
        const std::string escape = text.substr(start, end - start);
        text = detail::ReplaceAll(text, escape, CharacterOf(EscapeCodePoint(escape)));
    }
}

}  // namespace HalvernTools::StringUtils
