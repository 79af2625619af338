#pragma once

// Walks a UTF-8 text as the UTF-16 code units it stands for, without building the UTF-16 text.
// Several toolkit operations count, index or hash texts in UTF-16 units while the program keeps
// its texts in UTF-8. Broken sequences decode to U+FFFD exactly as Engine::Utf16 decodes them, so a
// broken text still has a defined length and hash, the same one everywhere.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace HalvernTools::detail {

inline constexpr char16_t replacementUnit = 0xFFFD;

// One code point decoded from UTF-8: its value and how many bytes it took (at least 1).
struct DecodedCodePoint {
    char32_t value = 0;
    std::size_t length = 1;
};

// Decodes the code point that starts at text[pos]; pos must be inside the text. A broken sequence
// decodes as one U+FFFD per maximal invalid subpart (the Unicode standard's recommendation): a bad
// lead byte alone, or a good lead byte with the continuation bytes that were valid before the break.
[[nodiscard]] constexpr DecodedCodePoint DecodeUtf8At(std::string_view text, std::size_t pos) noexcept {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t value = 0;
    // The valid range of the second byte narrows for some leads (no overlongs, no surrogates,
    // nothing above U+10FFFF); later bytes are plain continuation bytes.
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0Fu;
        if (lead == 0xE0) secondLow = 0xA0;
        if (lead == 0xED) secondHigh = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07u;
        if (lead == 0xF0) secondLow = 0x90;
        if (lead == 0xF4) secondHigh = 0x8F;
    } else {
        return {replacementUnit, 1};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (pos + i >= text.size()) return {replacementUnit, i};
        const unsigned char next = byte(pos + i);
        const unsigned char low = i == 1 ? secondLow : 0x80;
        const unsigned char high = i == 1 ? secondHigh : 0xBF;
        if (next < low || next > high) return {replacementUnit, i};
        value = (value << 6) | (next & 0x3Fu);
    }
    return {value, length};
}

// Number of UTF-16 units a code point takes.
[[nodiscard]] constexpr std::size_t Utf16Width(char32_t codePoint) noexcept { return codePoint >= 0x10000 ? 2 : 1; }

// Calls visit(unit) for every UTF-16 unit of the text in order; visit returns false to stop.
template <class Visit>
constexpr void ForEachUtf16Unit(std::string_view text, Visit&& visit) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[pos]);
        if (lead < 0x80) {
            if (!visit(static_cast<char16_t>(lead))) return;
            ++pos;
            continue;
        }
        const DecodedCodePoint cp = DecodeUtf8At(text, pos);
        pos += cp.length;
        if (cp.value >= 0x10000) {
            const char32_t v = cp.value - 0x10000;
            if (!visit(static_cast<char16_t>(0xD800 + (v >> 10)))) return;
            if (!visit(static_cast<char16_t>(0xDC00 + (v & 0x3FF)))) return;
        } else if (!visit(static_cast<char16_t>(cp.value))) {
            return;
        }
    }
}

}  // namespace HalvernTools::detail
