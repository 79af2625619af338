/*
 * Maps single bytes to integer ranks so that two texts can be ordered by rank first, then by
 * length, and by case only when both of those tie.
 */
#include "foundation/detail/TextOrder.h"

#include <algorithm>
#include <cstddef>

namespace HalvernTools::detail {
namespace {

// The bands start above 0x7F, so they cannot overlap the ASCII codes that Rank returns unchanged:
// digits take 128 to 137, letters 138 to 163, and bytes beyond ASCII start at 164.
constexpr int digitRank = 0x80;
constexpr int letterRank = digitRank + 10;
constexpr int beyondAsciiRank = letterRank + 26;

bool IsLower(unsigned char c) noexcept { return c >= 'a' && c <= 'z'; }
bool IsUpper(unsigned char c) noexcept { return c >= 'A' && c <= 'Z'; }

// The place of one byte in the order, case left aside.
int Rank(unsigned char c) noexcept {
    if (c >= '0' && c <= '9') return digitRank + (c - '0');
    if (IsLower(c)) return letterRank + (c - 'a');
    if (IsUpper(c)) return letterRank + (c - 'A');
    if (c >= 0x80) return beyondAsciiRank + (c - 0x80);
    return c;
}

}  // namespace

int CompareText(std::string_view a, std::string_view b) noexcept {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const int ra = Rank(static_cast<unsigned char>(a[i]));
        const int rb = Rank(static_cast<unsigned char>(b[i]));
        if (ra != rb) return ra < rb ? -1 : 1;
    }
    // Length outranks case, so "Ab" comes before "abc". Past this line the sizes are equal and
    // common covers both texts whole.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    // The same letters in the same places: the first difference in case decides.
    for (std::size_t i = 0; i < common; ++i) {
        const bool lowerA = IsLower(static_cast<unsigned char>(a[i]));
        const bool lowerB = IsLower(static_cast<unsigned char>(b[i]));
        if (lowerA != lowerB) return lowerA ? -1 : 1;
    }
    return 0;
}

}  // namespace HalvernTools::detail
