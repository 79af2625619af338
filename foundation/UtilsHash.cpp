#include "foundation/UtilsHash.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "foundation/detail/Utf16Units.h"

namespace HalvernTools::Utils {

namespace {

// Two lanes over alternate units, all arithmetic on 32 bits with wrap.
class TextHasher final {
public:
    TextHasher() = default;
    // Continues after an even number of units.
    TextHasher(std::uint32_t lane1, std::uint32_t lane2) noexcept : h1(lane1), h2(lane2) {}

    // Returns false once the hash has stopped (a zero unit).
    bool Add(char16_t unit) noexcept {
        if (unit == 0) return false;
        if (even) {
            h1 = (h1 * 33u) ^ unit;
        } else {
            h2 = (h2 * 33u) ^ unit;
        }
        even = !even;
        return true;
    }
    [[nodiscard]] std::int32_t Result() const noexcept { return static_cast<std::int32_t>(h1 + h2 * 1566083941u); }

private:
    std::uint32_t h1 = 5381;
    std::uint32_t h2 = 5381;
    bool even = true;
};

// Byte i of the text becomes bits 8i ... 8i + 7 whatever the host's byte order. Only a big-endian host calls it.
[[maybe_unused]] constexpr std::uint64_t ByteSwap(std::uint64_t v) noexcept {
    std::uint64_t out = 0;
    for (int i = 0; i < 8; ++i) out |= ((v >> (8 * i)) & 0xFF) << (8 * (7 - i));
    return out;
}

}  // namespace

namespace detail {

std::int32_t TextHash32(std::string_view utf8) noexcept {
    std::uint32_t h1 = 5381;
    std::uint32_t h2 = 5381;
    // Plain ASCII without zero bytes is by far the common case: eight bytes at a time, four steps
    // on each lane. A chunk with a non-ASCII or zero byte goes to the unit-by-unit walk below.
    std::size_t pos = 0;
    constexpr std::uint64_t lows = 0x0101010101010101ull;
    constexpr std::uint64_t highs = 0x8080808080808080ull;
    while (pos + 8 <= utf8.size()) {
        std::uint64_t word = 0;
        std::memcpy(&word, utf8.data() + pos, sizeof word);
        if constexpr (std::endian::native == std::endian::big) word = ByteSwap(word);
        const bool hasZeroByte = ((word - lows) & ~word & highs) != 0;
        if (hasZeroByte || (word & highs) != 0) break;
        for (std::size_t i = 0; i < 8; i += 2) {
            h1 = (h1 * 33u) ^ static_cast<std::uint32_t>((word >> (8 * i)) & 0xFF);
            h2 = (h2 * 33u) ^ static_cast<std::uint32_t>((word >> (8 * (i + 1))) & 0xFF);
        }
        pos += 8;
    }
    TextHasher hasher(h1, h2);
    if (pos < utf8.size()) {
        HalvernTools::detail::ForEachUtf16Unit(utf8.substr(pos), [&](char16_t unit) { return hasher.Add(unit); });
    }
    return hasher.Result();
}

std::int32_t TextHash32(std::u16string_view units) noexcept {
    TextHasher hasher;
    for (const char16_t unit : units) {
        if (!hasher.Add(unit)) break;
    }
    return hasher.Result();
}

}  // namespace detail

std::int64_t ToHash(const char* val) noexcept {
    if (val == nullptr) return startHashSalt;
    return detail::TextHash32(std::string_view(val));
}

std::int64_t ToHash(std::optional<std::string_view> val) noexcept {
    if (!val) return startHashSalt;
    return detail::TextHash32(*val);
}

std::int64_t ToHash(const char16_t* val) noexcept {
    if (val == nullptr) return startHashSalt;
    return detail::TextHash32(std::u16string_view(val));
}

std::int64_t ToHash(std::u16string_view val) noexcept { return detail::TextHash32(val); }

}  // namespace HalvernTools::Utils
