#pragma once

// Collection helpers of Utils that change a std::vector in place. Adding, AddingRange and Without
// return that same list for chaining. Equality is the element's ==; "null" is nullptr for
// pointers, smart pointers and callbacks, and an empty optional.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <ranges>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/Errors.h"
#include "foundation/detail/UtilsTraits.h"

namespace HalvernTools::Utils {

template <class T, class U>
std::vector<T>& Adding(std::vector<T>& list, U&& item) {
    list.push_back(std::forward<U>(item));
    return list;
}
template <class T, std::ranges::input_range R>
std::vector<T>& AddingRange(std::vector<T>& list, const R& items) {
    for (const auto& item : items) list.push_back(item);
    return list;
}
// Removes the first equal element, if any.
template <class T, class U>
std::vector<T>& Without(std::vector<T>& list, const U& item) {
    const auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
    return list;
}
template <class T>
void AddRepetative(std::vector<T>& list, const T& item, int count) {
    for (int i = 0; i < count; ++i) list.push_back(item);
}
template <class T>
void AddIfNotExists(std::vector<T>& list, const T& item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
// AddIfNotExists for each item in order, so duplicates inside items are dropped too.
template <class T, std::ranges::input_range R>
void AddRangeIfNotExists(std::vector<T>& list, const R& items) {
    for (const auto& item : items) AddIfNotExists(list, static_cast<const T&>(item));
}
template <class T>
    requires detail::Nullable<T>
void AddIfNotNull(std::vector<T>& list, const T& item) {
    if (!detail::IsNull(item)) list.push_back(item);
}
// A null item does nothing; otherwise creates the list when there is none, then appends.
template <class T>
void AddSafe(std::optional<std::vector<T>>& list, const T& item) {
    if constexpr (detail::Nullable<T>) {
        if (detail::IsNull(item)) return;
    }
    if (!list) list.emplace();
    list->push_back(item);
}
template <class T>
    requires detail::Nullable<T>
void RemoveNulls(std::vector<T>& list) {
    for (std::size_t i = list.size(); i-- > 0;) {
        if (detail::IsNull(list[i])) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
}
// IndexOutOfRangeError for an empty list.
template <class T>
void RemoveLast(std::vector<T>& list) {
    if (list.empty()) throw IndexOutOfRangeError("RemoveLast: the list is empty");
    list.pop_back();
}
template <class T>
void Swap(T& a, T& b) noexcept(std::is_nothrow_swappable_v<T>) {
    using std::swap;
    swap(a, b);
}
// IndexOutOfRangeError when either position is outside the list.
template <class T>
void Swap(std::vector<T>& list, int i, int j) {
    const int count = static_cast<int>(list.size());
    if (i < 0 || i >= count || j < 0 || j >= count) {
        throw IndexOutOfRangeError("Swap: position outside a list of " + std::to_string(count));
    }
    using std::swap;
    swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
}

}  // namespace HalvernTools::Utils
