#pragma once

// Iteration, dictionary and enumeration helpers of Utils. Callbacks may take an element or, for
// pair and tuple elements (dictionary entries), their parts. Splitting a key/value pair needs no
// helper in C++: a structured binding does it (for (const auto& [key, value] : dict)).

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <ranges>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "foundation/detail/UtilsTraits.h"

namespace HalvernTools::Utils {

// --- Iteration

template <std::ranges::input_range R, class F>
void ForEach(R&& sequence, F&& action) {
    for (auto&& x : sequence) detail::InvokeUnpacked(action, x);
}
// action(x, i) with i = 0, 1, 2 ...
template <std::ranges::input_range R, class F>
void ForEachWithInd(R&& sequence, F&& action) {
    int i = 0;
    for (auto&& x : sequence) detail::InvokeUnpackedWith(action, x, i++);
}
// From the last index down to 0.
template <std::ranges::random_access_range R, class F>
void ForEachDownTo(R&& list, F&& action) {
    for (auto i = static_cast<std::ptrdiff_t>(std::ranges::size(list)); i-- > 0;) {
        detail::InvokeUnpacked(action, std::ranges::begin(list)[i]);
    }
}
// action(i) for every int from first to second, both included, counting up or down.
template <class F>
void FromTo(std::pair<int, int> range, F&& action) {
    const auto [from, to] = range;
    if (from < to) {
        for (std::int64_t i = from; i <= to; ++i) std::invoke(action, static_cast<int>(i));
    } else {
        for (std::int64_t i = from; i >= to; --i) std::invoke(action, static_cast<int>(i));
    }
}
template <class F>
void Repeat(int count, F&& action) {
    for (int i = 0; i < count; ++i) std::invoke(action);
}

// --- Enumerations (registered in the type registry)

namespace detail {
// The numbers of a registered enumeration's values, ascending (the registry's EngineError when the
// type is not registered).
[[nodiscard]] std::vector<std::int64_t> EnumNumbers(std::type_index enumType);
}  // namespace detail

// Every value of E in ascending order of its number. E must be registered in the type registry;
// otherwise the registry's EngineError.
template <class E>
    requires std::is_enum_v<E>
[[nodiscard]] std::vector<E> EnumValues() {
    std::vector<E> values;
    for (const std::int64_t number : detail::EnumNumbers(typeid(E))) values.push_back(static_cast<E>(number));
    return values;
}
template <class E, class F>
    requires std::is_enum_v<E>
void ForEach(F&& action) {
    for (const E value : EnumValues<E>()) std::invoke(action, value);
}
template <class E>
    requires std::is_enum_v<E>
[[nodiscard]] constexpr bool EnumEquals(E a, E b) noexcept {
    return a == b;
}

// --- Dictionaries (std::map, std::unordered_map and alike)

// The cached value; on a miss calls calcValue once and caches its result.
template <class K, class F, class Map>
const typename Map::mapped_type& CachedGet(const K& key, F&& calcValue, Map& cache) {
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, std::invoke(calcValue)).first;
    return it->second;
}
// Stores the value under key in value; on a miss value = getDefault() (a default value when
// getDefault is null) and it is added under key.
template <class Map, class K>
void GetOrAddValue(Map& dict, const K& key, typename Map::mapped_type& value,
                   const std::function<typename Map::mapped_type()>& getDefault = nullptr) {
    auto it = dict.find(key);
    if (it == dict.end()) {
        it = dict.emplace(key, getDefault ? getDefault() : typename Map::mapped_type{}).first;
    }
    value = it->second;
}
template <class Map, class K>
[[nodiscard]] typename Map::mapped_type GetValueWithDefault(const Map& dict, const K& key,
                                                            const typename Map::mapped_type& defaultValue = {}) {
    const auto it = dict.find(key);
    return it == dict.end() ? defaultValue : it->second;
}
// Every key whose value equals toBeReplaced gets toReplaceWith.
template <class Map, class V>
void ReplaceValue(Map& dict, const V& toBeReplaced, const V& toReplaceWith) {
    std::vector<typename Map::key_type> keys;
    for (const auto& [key, value] : dict) {
        if (value == toBeReplaced) keys.push_back(key);
    }
    for (const auto& key : keys) dict.find(key)->second = toReplaceWith;
}

}  // namespace HalvernTools::Utils
