#pragma once

// Collection helpers of Utils that test or sum up sequences: Any and All (also over two lists in
// step), extremes, means and products, and the search for duplicate keys. A failure inside a
// callback reaches the caller.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <limits>
#include <ranges>
#include <utility>
#include <vector>

#include "foundation/UtilsCollections.h"
#include "foundation/detail/UtilsTraits.h"

namespace HalvernTools::Utils {

// --- Any and All

// Some element satisfies condition; false for a null condition.
template <std::ranges::input_range R, class P>
[[nodiscard]] bool Any(const R& items, const P& condition) {
    if constexpr (detail::Nullable<P>) {
        if (detail::IsNull(condition)) return false;
    }
    for (const auto& x : items) {
        if (detail::InvokeUnpacked(condition, x)) return true;
    }
    return false;
}
// a and b walked in step: condition(a[i], b[i]) holds at some common position.
template <std::ranges::input_range A, std::ranges::input_range B, class P>
[[nodiscard]] bool Any(const std::pair<const A&, const B&>& lists, P&& condition) {
    auto ia = std::ranges::begin(lists.first);
    auto ib = std::ranges::begin(lists.second);
    for (; ia != std::ranges::end(lists.first) && ib != std::ranges::end(lists.second); ++ia, ++ib) {
        if (std::invoke(condition, *ia, *ib)) return true;
    }
    return false;
}
// Every x of a has some y of b with condition(x, y), and every y of b some x of a; false when
// either list is null.
template <std::ranges::input_range A, std::ranges::input_range B, class P>
[[nodiscard]] bool All(const std::pair<const A*, const B*>& lists, P&& condition) {
    if (lists.first == nullptr || lists.second == nullptr) return false;
    for (const auto& x : *lists.first) {
        if (std::ranges::none_of(*lists.second, [&](const auto& y) { return std::invoke(condition, x, y); }))
            return false;
    }
    for (const auto& y : *lists.second) {
        if (std::ranges::none_of(*lists.first, [&](const auto& x) { return std::invoke(condition, x, y); }))
            return false;
    }
    return true;
}
template <std::ranges::input_range A, std::ranges::input_range B, class P>
[[nodiscard]] bool All(const std::pair<const A&, const B&>& lists, P&& condition) {
    return All(std::pair<const A*, const B*>(&lists.first, &lists.second), std::forward<P>(condition));
}
// The elements at positions startInd ... endInd (inclusive) all satisfy predicate; the walk stops
// after endInd; true for an empty range.
template <std::ranges::input_range R, class P>
[[nodiscard]] bool All(const R& items, P&& predicate, int startInd, int endInd) {
    int i = 0;
    for (const auto& x : items) {
        if (i > endInd) break;
        if (i >= startInd && !detail::InvokeUnpacked(predicate, x)) return false;
        ++i;
    }
    return true;
}

// --- Extremes and aggregates

// The largest (smallest) getValue, starting from -(+) the largest float (a NaN value is passed
// over); defaultValue when empty.
template <std::ranges::input_range R, class F>
[[nodiscard]] float Max(const R& items, F&& getValue, float defaultValue) {
    float best = -std::numeric_limits<float>::max();
    bool any = false;
    for (const auto& x : items) {
        best = std::max(best, static_cast<float>(detail::InvokeUnpacked(getValue, x)));
        any = true;
    }
    return any ? best : defaultValue;
}
template <std::ranges::input_range R, class F>
[[nodiscard]] float Min(const R& items, F&& getValue, float defaultValue) {
    float best = std::numeric_limits<float>::max();
    bool any = false;
    for (const auto& x : items) {
        best = std::min(best, static_cast<float>(detail::InvokeUnpacked(getValue, x)));
        any = true;
    }
    return any ? best : defaultValue;
}
// The item with the largest (smallest) value, the earliest on ties. A value counts only when it is
// strictly past the starting bound, so NaN never wins; a default value when no item counts.
template <std::ranges::input_range R, class F>
[[nodiscard]] ElementOf<R> MaxItem(const R& items, F&& getValue) {
    ElementOf<R> best{};
    float bestValue = -std::numeric_limits<float>::max();
    for (const auto& x : items) {
        const auto value = static_cast<float>(detail::InvokeUnpacked(getValue, x));
        if (value > bestValue) {
            bestValue = value;
            best = x;
        }
    }
    return best;
}
template <std::ranges::input_range R, class F>
[[nodiscard]] ElementOf<R> MinItem(const R& items, F&& getValue) {
    ElementOf<R> best{};
    float bestValue = std::numeric_limits<float>::max();
    for (const auto& x : items) {
        const auto value = static_cast<float>(detail::InvokeUnpacked(getValue, x));
        if (value < bestValue) {
            bestValue = value;
            best = x;
        }
    }
    return best;
}
// sum / count in float; NaN for an empty sequence.
template <std::ranges::input_range R, class F>
[[nodiscard]] float Mean(const R& items, F&& getValue) {
    float sum = 0.0f;
    int count = 0;
    for (const auto& x : items) {
        sum += static_cast<float>(detail::InvokeUnpacked(getValue, x));
        ++count;
    }
    return sum / static_cast<float>(count);
}
// The product; 1 for an empty sequence.
template <std::ranges::input_range R>
[[nodiscard]] float Multiply(const R& floats) {
    float product = 1.0f;
    for (const float f : floats) product *= f;
    return product;
}

// For every pair i < j (i ascending, then j), computes both keys afresh and calls
// onDuplicateFound(i, j, key of i) when the key of i is not null and the keys compare equal.
template <class T, class K, class D>
void ForeachDuplicate(const std::vector<T>& list, K&& whatToCompare, D&& onDuplicateFound) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            auto k = std::invoke(whatToCompare, list[static_cast<std::size_t>(i)]);
            auto other = std::invoke(whatToCompare, list[static_cast<std::size_t>(j)]);
            if constexpr (detail::Nullable<decltype(k)>) {
                if (detail::IsNull(k)) continue;
                if (detail::IsNull(other)) continue;
                // NOLINTNEXTLINE(bugprone-unchecked-optional-access): both are checked for null just above.
                if (detail::CompareKeys(*k, *other) == 0) std::invoke(onDuplicateFound, i, j, k);
            } else {
                if (detail::CompareKeys(k, other) == 0) std::invoke(onDuplicateFound, i, j, k);
            }
        }
    }
}

}  // namespace HalvernTools::Utils
