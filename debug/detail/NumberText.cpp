/*
 * Turns text into numbers and back with from_chars and to_chars, which ignore the locale. The
 * parsers trim blanks, drop one plus and then need from_chars to stop exactly at the end of the
 * text. The caller's value is written only on success, so a failed parse leaves it as it was.
 */
#include "debug/detail/NumberText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace HalvernTools::DebugTools::detail {
namespace {

std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// The number's digits with an optional leading "+" dropped ("-" stays for from_chars).
bool DropPlus(std::string_view& text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // from_chars refuses a plus but reads a minus, so without this check "+-5" would pass as
        // -5.
        if (!text.empty() && text.front() == '-') return false;
    }
    return !text.empty();
}

template <class T>
bool ParseInteger(std::string_view text, T& value) {
    text = Trimmed(text);
    if (!DropPlus(text)) return false;
    T parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // "12abc" stops at the "a" and fails on the end; a number too large for T fails on the error.
    if (error != std::errc() || end != text.data() + text.size()) return false;
    value = parsed;
    return true;
}

template <class T>
std::string Shortest(T value) {
    // The shortest form of a double takes at most 24 characters, so the conversion cannot run out
    // of room.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

bool ParseWhole(std::string_view text, int& value) { return ParseInteger(text, value); }
bool ParseWhole(std::string_view text, std::int64_t& value) { return ParseInteger(text, value); }

bool ParseNumber(std::string_view text, float& value) {
    text = Trimmed(text);
    if (!DropPlus(text)) return false;
    float parsed = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // from_chars also reads "inf" and "nan", which isfinite turns away.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

std::string FormatNumber(float value) { return Shortest(value); }
std::string FormatNumber(double value) { return Shortest(value); }

}  // namespace HalvernTools::DebugTools::detail
