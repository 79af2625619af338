#pragma once

// Random picks of Utils. Every draw comes from the engine's one global generator
// (Engine::Random::Global()), which the game never seeds: an int in [min, max) with the maximum
// excluded, a float in [min, max] with both ends included, and a float in [0, 1]. Main thread only.

#include <cstddef>
#include <cstdint>
#include <ranges>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/time/Random.h"
#include "foundation/Errors.h"
#include "foundation/UtilsCollections.h"
#include "foundation/UtilsIteration.h"
#include "foundation/UtilsQueries.h"

namespace HalvernTools::Utils {

// An int in [from, to], both ends included (from > to gives from).
[[nodiscard]] int Random(int from, int to);
// A float in [from, to], both ends included.
[[nodiscard]] float Random(float from, float to);
// A float between the smaller and the larger of a and b.
[[nodiscard]] float RandomBetween(float a, float b);
// An int in [-2147483648, 2147483647): 2147483647 itself never comes.
[[nodiscard]] int RandomInt();
// (first RandomInt() << 32) + second RandomInt() sign-extended, wrapping on 64 bits.
[[nodiscard]] std::int64_t RandomLong();
// An int in [0, count); 0 for count <= 0.
[[nodiscard]] int RandomInd(int count);
template <std::ranges::sized_range R>
[[nodiscard]] int RandomInd(const R& list) {
    return RandomInd(static_cast<int>(std::ranges::size(list)));
}
// The [0, 1] draw is strictly below chance: 0 never, 1 nearly always (a draw of exactly 1 fails).
[[nodiscard]] bool Chance(float chance);
// A weighted index: r = sum * draw, then weights are subtracted in order until r < 0. The last
// index when the draw was exactly 1 or rounding left r >= 0; -1 for no weights. A weight of 0 is
// never picked unless every weight is 0.
[[nodiscard]] int RandomFromProbabilities(std::span<const float> weights);

// The element at RandomInd(list), or ifEmpty for an empty list.
template <std::ranges::random_access_range R>
[[nodiscard]] ElementOf<R> RandomElement(const R& list, const ElementOf<R>& ifEmpty = {}) {
    if (std::ranges::empty(list)) return ifEmpty;
    return std::ranges::begin(list)[RandomInd(list)];
}

// The first position holding a random one of the elements that satisfy condition; -1 when none
// does.
template <std::ranges::random_access_range R, class P>
[[nodiscard]] int RandomIndWhere(const R& list, P&& condition) {
    std::vector<int> matching;
    const int count = static_cast<int>(std::ranges::size(list));
    for (int i = 0; i < count; ++i) {
        if (detail::InvokeUnpacked(condition, std::ranges::begin(list)[i])) matching.push_back(i);
    }
    if (matching.empty()) return -1;
    const int picked = matching[static_cast<std::size_t>(RandomInd(static_cast<int>(matching.size())))];
    if constexpr (std::equality_comparable<ElementOf<R>>) {
        // The first equal element stands for all its equals, as with IndexOf.
        return IndexOf(list, std::ranges::begin(list)[picked]);
    } else {
        return picked;
    }
}

// A shuffled copy: for i = 0 ... count - 2, j is drawn in [i, count) and positions i and j swap.
template <std::ranges::input_range R>
[[nodiscard]] std::vector<ElementOf<R>> Shuffle(const R& sequence) {
    std::vector<ElementOf<R>> out = ToList(sequence);
    const int count = static_cast<int>(out.size());
    for (int i = 0; i + 1 < count; ++i) {
        const int j = Engine::Random::Global().Range(i, count);
        using std::swap;
        swap(out[static_cast<std::size_t>(i)], out[static_cast<std::size_t>(j)]);
    }
    return out;
}

// A uniformly random value of a registered enumeration; IndexOutOfRangeError when it has none.
template <class E>
    requires std::is_enum_v<E>
[[nodiscard]] E RandomValue() {
    const std::vector<E> values = EnumValues<E>();
    if (values.empty()) throw IndexOutOfRangeError("RandomValue: the enumeration has no values");
    return values[static_cast<std::size_t>(RandomInd(static_cast<int>(values.size())))];
}
template <class E>
    requires std::is_enum_v<E>
[[nodiscard]] E RandomEnumElement() {
    return RandomValue<E>();
}

}  // namespace HalvernTools::Utils
