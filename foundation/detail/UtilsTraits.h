#pragma once

// Small traits shared by the collection helpers: what "null" means for an element, calling a
// callback with an element or with the parts of a pair or tuple, and the three-way key comparison
// the sorting helpers use.

#include <cmath>
#include <compare>
#include <concepts>
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "foundation/detail/TextOrder.h"

namespace HalvernTools::Utils::detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// An element that can be null: a pointer, a smart pointer, an optional, a std::function. Texts
// are never null (a std::string compares with nullptr only through a C string, which is no test).
template <class T>
concept Nullable = std::is_pointer_v<std::remove_cvref_t<T>> || IsOptional<std::remove_cvref_t<T>>::value ||
                   (!std::is_convertible_v<const T&, std::string_view> && requires(const T& value) {
                       { value == nullptr } -> std::convertible_to<bool>;
                   });

template <class T>
[[nodiscard]] constexpr bool IsNull(const T& value) {
    if constexpr (IsOptional<std::remove_cvref_t<T>>::value) {
        return !value.has_value();
    } else {
        return value == nullptr;
    }
}

// A dictionary: std::map, std::unordered_map and alike.
template <class T>
concept Dictionary = requires {
    typename std::remove_cvref_t<T>::key_type;
    typename std::remove_cvref_t<T>::mapped_type;
};

template <class T>
concept TupleLike = requires { std::tuple_size<std::remove_cvref_t<T>>::value; };

// f(x) when f takes the element; otherwise f(parts of x...) for a pair or tuple (key/value pairs,
// 2-tuples and triples handed to a callback over their parts).
template <class F, class X>
decltype(auto) InvokeUnpacked(F&& f, X&& x) {
    if constexpr (std::is_invocable_v<F&&, X&&>) {
        return std::invoke(std::forward<F>(f), std::forward<X>(x));
    } else {
        static_assert(TupleLike<X>, "the callback takes neither the element nor its parts");
        return std::apply(std::forward<F>(f), std::forward<X>(x));
    }
}

// Same with a trailing extra argument (an index).
template <class F, class X, class Extra>
decltype(auto) InvokeUnpackedWith(F&& f, X&& x, Extra extra) {
    if constexpr (std::is_invocable_v<F&&, X&&, Extra>) {
        return std::invoke(std::forward<F>(f), std::forward<X>(x), extra);
    } else {
        return std::apply([&](auto&&... parts) { return std::invoke(std::forward<F>(f), parts..., extra); },
                          std::forward<X>(x));
    }
}

// Three-way comparison of sort keys: -1, 0 or 1. Floating keys put NaN below every number and
// equal to NaN; texts compare in the toolkit's text order (TextOrder.h); other keys by their own order.
template <class K>
[[nodiscard]] int CompareKeys(const K& a, const K& b) {
    if constexpr (std::is_floating_point_v<K>) {
        const bool aNan = std::isnan(a);
        const bool bNan = std::isnan(b);
        if (aNan || bNan) return aNan == bNan ? 0 : (aNan ? -1 : 1);
        return a < b ? -1 : (b < a ? 1 : 0);
    } else if constexpr (std::is_convertible_v<const K&, std::string_view>) {
        return HalvernTools::detail::CompareText(std::string_view(a), std::string_view(b));
    } else if constexpr (std::three_way_comparable<K>) {
        const auto c = a <=> b;
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    } else {
        return a < b ? -1 : (b < a ? 1 : 0);
    }
}

}  // namespace HalvernTools::Utils::detail
