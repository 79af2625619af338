#pragma once

// The toolkit's deterministic 64-bit hash of numbers, flags, texts and sequences. It has no
// cryptographic strength; it is reproducible across runs and devices (no addresses, no seeds),
// because save schemas, level picks and notification fingerprints compare hashes between runs.
//
// Every hash starts from startHashSalt and mixes values with one step:
//   step(h, v) = t ^ (t >> 7), t = (h + v) * 2049, wrapping on 64 bits, the shift arithmetic.
// A text hashes to its 32-bit text hash over its UTF-16 units, sign-extended (no step applied).

#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <ranges>
#include <span>
#include <string_view>

namespace HalvernTools::Utils {

inline constexpr std::int64_t startHashSalt = 925549877;

namespace detail {

[[nodiscard]] constexpr std::int64_t HashStep(std::int64_t h, std::int64_t v) noexcept {
    const auto t = static_cast<std::int64_t>((static_cast<std::uint64_t>(h) + static_cast<std::uint64_t>(v)) *
                                             std::uint64_t{2049});
    return t ^ (t >> 7);
}

// The 32-bit text hash over UTF-16 units: two interleaved multiply-xor lanes, stopping at the
// end or at a zero unit.
[[nodiscard]] std::int32_t TextHash32(std::string_view utf8) noexcept;
[[nodiscard]] std::int32_t TextHash32(std::u16string_view units) noexcept;

}  // namespace detail

[[nodiscard]] constexpr std::int64_t ToHash(std::int64_t val) noexcept { return detail::HashStep(startHashSalt, val); }
[[nodiscard]] constexpr std::int64_t ToHash(int val) noexcept { return ToHash(static_cast<std::int64_t>(val)); }
[[nodiscard]] constexpr std::int64_t ToHash(bool val) noexcept { return ToHash(val ? 1 : 0); }

// step(step(salt, val1), val2), then one step for each further value in order.
[[nodiscard]] constexpr std::int64_t ToHash(std::int64_t val1, std::int64_t val2,
                                            std::span<const std::int64_t> vals = {}) noexcept {
    std::int64_t h = detail::HashStep(detail::HashStep(startHashSalt, val1), val2);
    for (const std::int64_t v : vals) h = detail::HashStep(h, v);
    return h;
}
[[nodiscard]] constexpr std::int64_t ToHash(std::int64_t val1, std::int64_t val2,
                                            std::initializer_list<std::int64_t> vals) noexcept {
    return ToHash(val1, val2, std::span<const std::int64_t>(vals.begin(), vals.size()));
}
template <std::convertible_to<std::int64_t>... Rest>
    requires(sizeof...(Rest) > 0)
[[nodiscard]] constexpr std::int64_t ToHash(std::int64_t val1, std::int64_t val2, std::int64_t val3,
                                            Rest... rest) noexcept {
    const std::int64_t vals[] = {val3, static_cast<std::int64_t>(rest)...};
    return ToHash(val1, val2, std::span<const std::int64_t>(vals));
}
[[nodiscard]] constexpr std::int64_t ToHash(std::int64_t val1, std::int64_t val2, std::int64_t val3) noexcept {
    const std::int64_t vals[] = {val3};
    return ToHash(val1, val2, std::span<const std::int64_t>(vals));
}

// Texts. A null pointer or an absent text gives startHashSalt. The pointer overloads exist so
// that a string literal never binds to the bool overload.
[[nodiscard]] std::int64_t ToHash(const char* val) noexcept;
[[nodiscard]] std::int64_t ToHash(std::optional<std::string_view> val) noexcept;
[[nodiscard]] std::int64_t ToHash(const char16_t* val) noexcept;
[[nodiscard]] std::int64_t ToHash(std::u16string_view val) noexcept;

// Sequence form: acc = salt; for every item acc = ToHash(acc, itemToHash(item)). Order matters.
template <std::ranges::input_range R, class F>
    requires std::invocable<F&, std::ranges::range_reference_t<const R&>>
[[nodiscard]] std::int64_t ToHash(const R& items, F itemToHash) {
    std::int64_t acc = startHashSalt;
    for (auto&& item : items) {
        acc = ToHash(acc, static_cast<std::int64_t>(std::invoke(itemToHash, item)));
    }
    return acc;
}

}  // namespace HalvernTools::Utils
