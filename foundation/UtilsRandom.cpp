/*
 * Turns draws from one shared generator into ranges, chances and weighted indices. Since the
 * functions share that generator's state, an extra draw in one shifts the results that follow in
 * the others.
 */
#include "foundation/UtilsRandom.h"

#include <limits>

namespace HalvernTools::Utils {

namespace {

Engine::Random& Generator() noexcept { return Engine::Random::Global(); }

}  // namespace

int Random(int from, int to) {
    constexpr int intMax = std::numeric_limits<int>::max();
    // Range leaves out its upper bound, so Random(1, 6) asks for Range(1, 7) and 6 can come.
    if (to < intMax) return Generator().Range(from, to + 1);
    // to + 1 does not exist as an int: draw one lower and shift, so to itself can still come.
    if (from > std::numeric_limits<int>::min()) return Generator().Range(from - 1, intMax) + 1;
    return Generator().Range(from, intMax);
}

float Random(float from, float to) { return Generator().Range(from, to); }

float RandomBetween(float a, float b) { return Generator().Range(std::min(a, b), std::max(a, b)); }

int RandomInt() { return Generator().Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()); }

std::int64_t RandomLong() {
    const auto high = static_cast<std::uint64_t>(static_cast<std::int64_t>(RandomInt())) << 32;
    // Sign extension lets a negative low half borrow from the high one: halves 1 and -1 give
    // 4294967296 - 1 = 4294967295.
    const auto low = static_cast<std::uint64_t>(static_cast<std::int64_t>(RandomInt()));
    return static_cast<std::int64_t>(high + low);
}

int RandomInd(int count) { return Generator().Range(0, count); }

bool Chance(float chance) { return Generator().Value() < chance; }

int RandomFromProbabilities(std::span<const float> weights) {
    float sum = 0.0f;
    for (const float weight : weights) sum += weight;
    float r = sum * Generator().Value();
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // With weights 1 and 3 and a draw of 0.5, r goes 2, 1, -2, so index 1 is returned.
        r -= weights[i];
        if (r < 0) return static_cast<int>(i);
    }
    return static_cast<int>(weights.size()) - 1;
}

}  // namespace HalvernTools::Utils
