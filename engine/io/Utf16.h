#pragma once

// Conversions between UTF-8 text (std::string, the engine's text form) and UTF-16 code units, for the
// places that count or store UTF-16 units. Never undefined: every invalid UTF-8 sequence (bad lead or
// continuation byte, overlong form, surrogate code point, above U+10FFFF, cut short) decodes as one
// U+FFFD per maximal invalid subpart, the way the Unicode standard recommends; an unpaired surrogate in
// UTF-16 encodes as U+FFFD.

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

class Utf16 final {
public:
    [[nodiscard]] static std::u16string FromUtf8(std::string_view utf8);
    [[nodiscard]] static std::string ToUtf8(std::u16string_view utf16);
    // The number of UTF-16 units FromUtf8 would produce, without building it.
    [[nodiscard]] static std::size_t LengthOfUtf8(std::string_view utf8);
};

}  // namespace Engine
