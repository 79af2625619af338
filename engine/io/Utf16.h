#pragma once

// Conversions between UTF-8 text (std::string, the engine's text form) and UTF-16 code units, for the
// places that count or store UTF-16 units. Never undefined: every invalid UTF-8 sequence (bad lead or
// continuation byte, overlong form, surrogate code point, above U+10FFFF, cut short) decodes as one
// U+FFFD per maximal invalid subpart, the way the Unicode standard recommends; an unpaired surrogate in
// UTF-16 encodes as U+FFFD. DecodeUtf8At tells, by the same rules, where a well-formed sequence stands.

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

// The code point of one well-formed UTF-8 sequence and its length in bytes; length 0 where none is.
struct Utf8CodePoint {
    char32_t code = 0;
    std::size_t length = 0;
};

class Utf16 final {
public:
    // The well-formed sequence that starts at byte at (inside the text); length 0 where none starts
    // there (a continuation byte, a lead byte cut short or followed by a wrong byte, an overlong form,
    // a surrogate, anything above U+10FFFF).
    [[nodiscard]] static Utf8CodePoint DecodeUtf8At(std::string_view utf8, std::size_t at) noexcept;
    [[nodiscard]] static std::u16string FromUtf8(std::string_view utf8);
    [[nodiscard]] static std::string ToUtf8(std::u16string_view utf16);
    // The number of UTF-16 units FromUtf8 would produce, without building it.
    [[nodiscard]] static std::size_t LengthOfUtf8(std::string_view utf8);
};

}  // namespace Engine
