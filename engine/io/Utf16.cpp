#include "engine/io/Utf16.h"

namespace Engine {

namespace {

constexpr char32_t replacement = 0xFFFD;

// Decodes one code point at pos and advances past it. An ill-formed sequence yields U+FFFD and consumes
// its maximal subpart: the lead byte plus every following byte that could still belong to a well-formed
// sequence, so the next byte that cannot is decoded afresh.
char32_t DecodeNext(std::string_view text, std::size_t& pos) noexcept {
    auto byteAt = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byteAt(pos++);
    if (lead < 0x80) return lead;
    int continuationCount;
    char32_t codePoint;
    unsigned char low = 0x80, high = 0xBF;   // allowed range of the first continuation byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuationCount = 1;
        codePoint = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuationCount = 2;
        codePoint = lead & 0x0Fu;
        if (lead == 0xE0) low = 0xA0;          // no overlong forms
        else if (lead == 0xED) high = 0x9F;    // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuationCount = 3;
        codePoint = lead & 0x07u;
        if (lead == 0xF0) low = 0x90;          // no overlong forms
        else if (lead == 0xF4) high = 0x8F;    // nothing above U+10FFFF
    } else {
        return replacement;                    // a stray continuation byte, C0, C1 or F5..FF
    }
    for (int i = 0; i < continuationCount; ++i) {
        if (pos >= text.size()) return replacement;
        unsigned char next = byteAt(pos);
        if (next < low || next > high) return replacement;
        codePoint = (codePoint << 6) | (next & 0x3Fu);
        ++pos;
        low = 0x80;
        high = 0xBF;
    }
    return codePoint;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

std::u16string Utf16::FromUtf8(std::string_view utf8) {
    std::u16string result;
    result.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t cp = DecodeNext(utf8, pos);
        if (cp >= 0x10000) {
            cp -= 0x10000;
            result.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            result.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            result.push_back(static_cast<char16_t>(cp));
        }
    }
    return result;
}

std::string Utf16::ToUtf8(std::u16string_view utf16) {
    std::string result;
    result.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t unit = utf16[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            AppendUtf8(result, 0x10000 + ((unit - 0xD800) << 10) + (utf16[i + 1] - 0xDC00u));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            AppendUtf8(result, replacement);   // an unpaired surrogate
        } else {
            AppendUtf8(result, unit);
        }
    }
    return result;
}

Utf8CodePoint Utf16::DecodeUtf8At(std::string_view utf8, std::size_t at) noexcept {
    std::size_t end = at;
    const char32_t code = DecodeNext(utf8, end);
    // A broken sequence decodes as U+FFFD too; only U+FFFD's own bytes are that code point.
    if (code == replacement && std::string_view(utf8.data() + at, end - at) != "\xEF\xBF\xBD") return {};
    return {code, end - at};
}

std::size_t Utf16::LengthOfUtf8(std::string_view utf8) {
    std::size_t length = 0;
    std::size_t pos = 0;
    while (pos < utf8.size()) length += DecodeNext(utf8, pos) >= 0x10000 ? 2U : 1U;
    return length;
}

}  // namespace Engine
