#pragma once

// Ordering helpers of Utils: sorted insertion, sorting by a key, and ordering by a partial order.
//
// Keys compare three-way: numbers by value, floats with NaN below every number and equal to NaN,
// texts in the toolkit's culture-style text order ("apple" before "Banana", case only as the
// tie-break; see detail/TextOrder.h), other keys by their own <=> or <. descending flips the
// comparison.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

#include "foundation/detail/UtilsTraits.h"

namespace HalvernTools::Utils {

namespace detail {
// Whether the constraints compare(items[i], items[j]) > 0 between positions contain a cycle.
[[nodiscard]] bool HasCycle(std::size_t count, const std::function<bool(std::size_t, std::size_t)>& mustFollow);
void LogCyclicOrder(std::size_t count);
}  // namespace detail

// Inserts item before the first element e with s * compare(key(e), key(item)) >= 0 (s = -1 when
// descending), so among equal keys the new item goes first; appends when there is none.
template <class T, class U, class K>
void AddSorted(std::vector<T>& items, U&& item, K&& byWhat, bool descending = false) {
    const int s = descending ? -1 : 1;
    const auto key = detail::InvokeUnpacked(byWhat, item);
    auto it = items.begin();
    for (; it != items.end(); ++it) {
        if (s * detail::CompareKeys(detail::InvokeUnpacked(byWhat, *it), key) >= 0) break;
    }
    items.insert(it, std::forward<U>(item));
}

// Sorts in place by key; stable, so equal keys keep their order. byWhat takes the element or,
// for pair and tuple elements, their parts. Each key is computed once.
template <class T, class K>
void SortBy(std::vector<T>& items, K&& byWhat, bool descending = false) {
    using Key = std::remove_cvref_t<decltype(detail::InvokeUnpacked(byWhat, items.front()))>;
    std::vector<std::pair<Key, std::size_t>> keys;
    keys.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) keys.emplace_back(detail::InvokeUnpacked(byWhat, items[i]), i);
    const int s = descending ? -1 : 1;
    std::stable_sort(keys.begin(), keys.end(),
                     [s](const auto& a, const auto& b) { return s * detail::CompareKeys(a.first, b.first) < 0; });
    std::vector<T> sorted;
    sorted.reserve(items.size());
    for (const auto& entry : keys) sorted.push_back(std::move(items[entry.second]));
    items = std::move(sorted);
}

template <class T, class K>
std::vector<T>& SortedBy(std::vector<T>& items, K&& byWhat, bool descending = false) {
    SortBy(items, std::forward<K>(byWhat), descending);
    return items;
}

// Orders a list in place by a partial order: compare(x, y) > 0 means x must come after y, any
// other result leaves the two unconstrained. Passes over the list move an element that must follow
// a later one to just after it, until a pass moves nothing. Afterwards compare(items[i], items[j])
// <= 0 for every i < j; elements are only moved back past one they must follow, so unconstrained
// elements keep their order. compare must answer for either order of two elements (x after y
// whichever of the two declared it): before sorting, every pair is asked both ways once to find a
// cycle. A cyclic order is logged as an error and sorted with a bounded number of passes and
// moves, leaving some constraint broken rather than hanging.
template <class T, class C>
void SortPartialOrder(std::vector<T>& items, C&& compare) {
    const std::size_t count = items.size();
    if (count < 2) return;
    const bool cyclic = detail::HasCycle(count, [&](std::size_t a, std::size_t b) {
        return std::invoke(compare, items[a], items[b]) > 0;
    });
    if (cyclic) detail::LogCyclicOrder(count);
    // An acyclic order settles; the bounds only ever stop a cyclic one.
    const std::size_t maxPasses = cyclic ? count : static_cast<std::size_t>(-1);
    const std::size_t maxMovesAtOnePosition = cyclic ? count : static_cast<std::size_t>(-1);
    bool moved = true;
    for (std::size_t pass = 0; moved && pass < maxPasses; ++pass) {
        moved = false;
        std::size_t i = 0;
        std::size_t movesHere = 0;
        while (i + 1 < count) {
            std::size_t j = i + 1;
            while (j < count && !(std::invoke(compare, items[i], items[j]) > 0)) ++j;
            if (j < count && movesHere < maxMovesAtOnePosition) {
                // Take the element out of position i and put it at j; i is examined again.
                std::rotate(items.begin() + static_cast<std::ptrdiff_t>(i),
                            items.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                            items.begin() + static_cast<std::ptrdiff_t>(j) + 1);
                moved = true;
                ++movesHere;
            } else {
                ++i;
                movesHere = 0;
            }
        }
    }
}

}  // namespace HalvernTools::Utils
