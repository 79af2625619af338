#pragma once

// Base64 of RFC 4648 section 4: alphabet A-Z a-z 0-9 + /, "=" padding, no line breaks.
// Decode is strict: the length must be a multiple of 4, padding only at the end (at most two "="),
// and any other character, whitespace and line breaks included, makes it fail with nullopt.
// Table-driven for speed (hundreds of MB/s): a save file travels through it.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Base64 final {
public:
    [[nodiscard]] static std::string Encode(std::span<const std::uint8_t> bytes);
    // nullopt for text that is not valid Base64 (see above). The empty text decodes to no bytes.
    [[nodiscard]] static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};

}  // namespace Engine
