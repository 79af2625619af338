#pragma once

// Collection helpers of Utils that build new lists. They return a new std::vector (a new
// dictionary for Clone of one) and leave their input untouched. A "sequence" is any input range;
// "null" is nullptr for pointers, smart pointers and callbacks, and an empty optional.

#include <algorithm>
#include <any>
#include <cstddef>
#include <optional>
#include <ranges>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "foundation/Errors.h"
#include "foundation/detail/UtilsTraits.h"

namespace HalvernTools::Utils {

template <std::ranges::input_range R>
using ElementOf = std::remove_cvref_t<std::ranges::range_value_t<R>>;

// --- Building new lists

// 0, 1, ... count - 1 (empty for count <= 0).
[[nodiscard]] std::vector<int> GetIndsList(int count);
template <std::ranges::sized_range R>
[[nodiscard]] std::vector<int> GetIndsList(const R& list) {
    return GetIndsList(static_cast<int>(std::ranges::size(list)));
}

// The elements in order (also the ToList of an indexable list).
template <std::ranges::input_range R>
    requires(!detail::Dictionary<R>)
[[nodiscard]] std::vector<ElementOf<R>> Clone(const R& sequence) {
    std::vector<ElementOf<R>> out;
    if constexpr (std::ranges::sized_range<const R&>) out.reserve(std::ranges::size(sequence));
    for (const auto& x : sequence) out.push_back(x);
    return out;
}
// A new dictionary with the same key/value pairs.
template <detail::Dictionary Map>
[[nodiscard]] Map Clone(const Map& dictionary) {
    return dictionary;
}
template <std::ranges::input_range R>
[[nodiscard]] std::vector<ElementOf<R>> ToList(const R& list) {
    std::vector<ElementOf<R>> out;
    for (const auto& x : list) out.push_back(x);
    return out;
}

// Untyped elements, each cast to T; an element of another type is an InvalidCastError.
template <class T>
[[nodiscard]] std::vector<T> ToList(const std::vector<std::any>& untyped) {
    std::vector<T> out;
    out.reserve(untyped.size());
    for (const std::any& item : untyped) {
        const T* value = std::any_cast<T>(&item);
        if (value == nullptr) {
            throw InvalidCastError(std::string("ToList: an element of type '") + item.type().name() + "' is not a '" +
                                   typeid(T).name() + "'");
        }
        out.push_back(*value);
    }
    return out;
}

// The items of a pair or tuple whose items all have one type, in order.
template <class T, class... Rest>
    requires(std::is_same_v<T, Rest> && ...)
[[nodiscard]] std::vector<T> ToList(const std::tuple<T, Rest...>& items) {
    return std::apply([](const auto&... item) { return std::vector<T>{item...}; }, items);
}
template <class T>
[[nodiscard]] std::vector<T> ToList(const std::pair<T, T>& items) {
    return {items.first, items.second};
}

template <class T>
[[nodiscard]] std::vector<std::remove_cvref_t<T>> ToListFromItem(T&& item) {
    std::vector<std::remove_cvref_t<T>> out;
    out.push_back(std::forward<T>(item));
    return out;
}

template <std::ranges::input_range R>
[[nodiscard]] std::vector<ElementOf<R>> Reversed(const R& sequence) {
    std::vector<ElementOf<R>> out = ToList(sequence);
    std::reverse(out.begin(), out.end());
    return out;
}

// convert(x) for every element; convert may also take the parts of a pair or tuple element.
template <std::ranges::input_range R, class F>
[[nodiscard]] auto ConvertAll(const R& sequence, F&& convert) {
    using Out = std::remove_cvref_t<decltype(detail::InvokeUnpacked(convert, *std::ranges::begin(sequence)))>;
    std::vector<Out> out;
    if constexpr (std::ranges::sized_range<const R&>) out.reserve(std::ranges::size(sequence));
    for (const auto& x : sequence) out.push_back(detail::InvokeUnpacked(convert, x));
    return out;
}

// convert(x, i) with i = 0, 1, 2 ...
template <std::ranges::input_range R, class F>
[[nodiscard]] auto ConvertAllWithInd(const R& sequence, F&& convert) {
    using Out = std::remove_cvref_t<decltype(detail::InvokeUnpackedWith(convert, *std::ranges::begin(sequence), 0))>;
    std::vector<Out> out;
    int i = 0;
    for (const auto& x : sequence) out.push_back(detail::InvokeUnpackedWith(convert, x, i++));
    return out;
}

// The elements for which filter is true; a null filter gives a plain copy.
template <std::ranges::input_range R, class F>
[[nodiscard]] std::vector<ElementOf<R>> Filter(const R& sequence, const F& filter) {
    if constexpr (detail::Nullable<F>) {
        if (detail::IsNull(filter)) return ToList(sequence);
    }
    std::vector<ElementOf<R>> out;
    for (const auto& x : sequence) {
        if (detail::InvokeUnpacked(filter, x)) out.push_back(x);
    }
    return out;
}
template <std::ranges::input_range R>
[[nodiscard]] std::vector<ElementOf<R>> Filter(const R& sequence, std::nullptr_t) {
    return ToList(sequence);
}

template <std::ranges::input_range R>
    requires detail::Nullable<ElementOf<R>>
[[nodiscard]] std::vector<ElementOf<R>> FilterNulls(const R& sequence) {
    std::vector<ElementOf<R>> out;
    for (const auto& x : sequence) {
        if (!detail::IsNull(x)) out.push_back(x);
    }
    return out;
}

// convert(x) for every element, null results left out; optional results are unwrapped.
template <std::ranges::input_range R, class F>
[[nodiscard]] auto FilterConvert(const R& sequence, F&& convert) {
    using Result = std::remove_cvref_t<decltype(detail::InvokeUnpacked(convert, *std::ranges::begin(sequence)))>;
    static_assert(detail::Nullable<Result>, "FilterConvert: convert must return a pointer or an optional");
    if constexpr (detail::IsOptional<Result>::value) {
        std::vector<typename Result::value_type> out;
        for (const auto& x : sequence) {
            Result converted = detail::InvokeUnpacked(convert, x);
            if (converted) out.push_back(std::move(*converted));
        }
        return out;
    } else {
        std::vector<Result> out;
        for (const auto& x : sequence) {
            Result converted = detail::InvokeUnpacked(convert, x);
            if (!detail::IsNull(converted)) out.push_back(std::move(converted));
        }
        return out;
    }
}

// A lazy sequence: for each collection in order, the items of getItems(collection). Nothing is
// evaluated before iteration; each iteration starts afresh. collections must outlive the view.
template <std::ranges::input_range R, class F>
[[nodiscard]] auto Unify(R& collections, F getItems) {
    return std::views::join(std::views::transform(std::views::all(collections), std::move(getItems)));
}

}  // namespace HalvernTools::Utils
