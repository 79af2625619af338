#pragma once

// Collection helpers of Utils that read lists and sequences: counts and index checks, safe
// element access and searches. Positions are ints; a failure inside a callback reaches the caller.

#include <cstddef>
#include <functional>
#include <ranges>
#include <string>
#include <vector>

#include "engine/math/Mathf.h"
#include "foundation/Errors.h"
#include "foundation/UtilsCollections.h"
#include "foundation/detail/UtilsTraits.h"

namespace HalvernTools::Utils {

// --- Counts and positions

// 0 for a null list.
template <std::ranges::sized_range R>
[[nodiscard]] int CountSafe(const R* list) noexcept {
    return list == nullptr ? 0 : static_cast<int>(std::ranges::size(*list));
}
template <std::ranges::sized_range R>
[[nodiscard]] int LastInd(const R& list) noexcept {
    return static_cast<int>(std::ranges::size(list)) - 1;
}
template <std::ranges::sized_range R>
[[nodiscard]] bool IndIsValid(const R& list, int ind) noexcept {
    return ind >= 0 && ind < static_cast<int>(std::ranges::size(list));
}

namespace detail {
void LogInvalidInd(int count, int ind);
}  // namespace detail

// IndIsValid; when false also logs the error "ind is invalid, count = {0}, ind = {1}".
template <std::ranges::sized_range R>
bool DebugIndIsValid(const R& list, int ind) {
    const bool valid = IndIsValid(list, ind);
    if (!valid) detail::LogInvalidInd(static_cast<int>(std::ranges::size(list)), ind);
    return valid;
}

// ind clamped to 0 ... count - 1, lower bound first: an empty list gives 0 for a negative ind, else -1.
template <std::ranges::sized_range R>
[[nodiscard]] int ClampInd(const R& list, int ind) noexcept {
    return Engine::Mathf::Clamp(ind, 0, static_cast<int>(std::ranges::size(list)) - 1);
}
// The element at the clamped index; IndexOutOfRangeError for an empty list.
template <std::ranges::random_access_range R>
[[nodiscard]] decltype(auto) ClampedInd(R&& list, int ind) {
    if (std::ranges::empty(list)) throw IndexOutOfRangeError("ClampedInd: the list is empty");
    return std::ranges::begin(list)[ClampInd(list, ind)];
}
template <std::ranges::random_access_range R>
[[nodiscard]] decltype(auto) GetElementBounded(R&& list, int ind) {
    return ClampedInd(std::forward<R>(list), ind);
}

// The element, or a default value when the index is invalid.
template <std::ranges::random_access_range R>
[[nodiscard]] ElementOf<R> GetElementSafe(const R& list, int ind) {
    if (!IndIsValid(list, ind)) return ElementOf<R>{};
    return std::ranges::begin(list)[ind];
}
// The element at position ind found by walking the sequence; default when it is shorter.
template <std::ranges::input_range R>
[[nodiscard]] ElementOf<R> GetElementSafeExpensive(const R& sequence, int ind) {
    if (ind < 0) return ElementOf<R>{};
    int i = 0;
    for (const auto& x : sequence) {
        if (i++ == ind) return x;
    }
    return ElementOf<R>{};
}

// First position of an equal element, or -1 (IndexOfExpensive walks any sequence).
template <std::ranges::input_range R, class U>
[[nodiscard]] int IndexOf(const R& list, const U& item) {
    int i = 0;
    for (const auto& x : list) {
        if (x == item) return i;
        ++i;
    }
    return -1;
}
template <std::ranges::input_range R, class U>
[[nodiscard]] int IndexOfExpensive(const R& sequence, const U& item) {
    return IndexOf(sequence, item);
}

// --- Searches

// First match, or a default value.
template <std::ranges::input_range R, class P>
[[nodiscard]] ElementOf<R> Find(const R& sequence, P&& predicate) {
    for (const auto& x : sequence) {
        if (detail::InvokeUnpacked(predicate, x)) return x;
    }
    return ElementOf<R>{};
}
template <std::ranges::input_range R, class P>
[[nodiscard]] int FindIndex(const R& sequence, P&& predicate) {
    int i = 0;
    for (const auto& x : sequence) {
        if (detail::InvokeUnpacked(predicate, x)) return i;
        ++i;
    }
    return -1;
}
// The last match; the whole sequence is walked.
template <std::ranges::input_range R, class P>
[[nodiscard]] int FindLastIndex(const R& sequence, P&& predicate) {
    int found = -1;
    int i = 0;
    for (const auto& x : sequence) {
        if (detail::InvokeUnpacked(predicate, x)) found = i;
        ++i;
    }
    return found;
}
// The match when exactly one element matches; a default value when none does, and as soon as a
// second match is met (the walk stops there).
template <std::ranges::input_range R, class P>
[[nodiscard]] ElementOf<R> FindOnlyOne(const R& sequence, P&& predicate) {
    bool matched = false;
    ElementOf<R> found{};
    for (const auto& x : sequence) {
        if (!detail::InvokeUnpacked(predicate, x)) continue;
        if (matched) return ElementOf<R>{};
        found = x;
        matched = true;
    }
    return found;
}
// Stores the first match in result and returns true; stores a default value and returns false.
template <std::ranges::input_range R, class P>
bool TryGetValue(const R& list, P&& predicate, ElementOf<R>& result) {
    for (const auto& x : list) {
        if (detail::InvokeUnpacked(predicate, x)) {
            result = x;
            return true;
        }
    }
    result = ElementOf<R>{};
    return false;
}

}  // namespace HalvernTools::Utils
