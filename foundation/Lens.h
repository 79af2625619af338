#pragma once

// Two-way dictionaries. Lens<T1, T2> pairs values of two types and finds each from the other;
// Lens<T> pairs values of one type symmetrically (mirror-image partners), a value paired with
// itself being stored once. Both enumerate in the order pairs were added. A missing key is a
// KeyNotFoundError and a key added twice a DuplicateKeyError; a failed Add changes nothing.
// Keys need std::hash and ==. Main thread only.

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <list>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "foundation/Errors.h"

namespace HalvernTools {

namespace detail {

// A map that remembers insertion order, for deterministic enumeration.
template <class K, class V>
class InsertionOrderedMap final {
public:
    using Entries = std::list<std::pair<K, V>>;

    [[nodiscard]] bool Contains(const K& key) const { return index.count(key) != 0; }
    [[nodiscard]] const V* Find(const K& key) const {
        const auto it = index.find(key);
        return it == index.end() ? nullptr : &it->second->second;
    }
    void Add(const K& key, const V& value) {
        entries.emplace_back(key, value);
        index.emplace(key, std::prev(entries.end()));
    }
    void Erase(const K& key) {
        const auto it = index.find(key);
        if (it == index.end()) return;
        entries.erase(it->second);
        index.erase(it);
    }
    [[nodiscard]] const Entries& Items() const noexcept { return entries; }

private:
    Entries entries;
    std::unordered_map<K, typename Entries::iterator> index;
};

// A forward iterator over Inner that yields project(*inner).
template <class Inner, class Value, Value (*project)(const typename std::iterator_traits<Inner>::value_type&)>
class ProjectingIterator final {
public:
    using value_type = Value;
    using difference_type = std::ptrdiff_t;
    ProjectingIterator() = default;
    explicit ProjectingIterator(Inner at) : it(at) {}
    Value operator*() const { return project(*it); }
    ProjectingIterator& operator++() {
        ++it;
        return *this;
    }
    ProjectingIterator operator++(int) {
        ProjectingIterator before = *this;
        ++it;
        return before;
    }
    bool operator==(const ProjectingIterator& other) const { return it == other.it; }

private:
    Inner it{};
};

}  // namespace detail

template <class T1, class T2 = void>
class Lens final {
    static_assert(!std::is_same_v<T1, T2>, "use the one-type Lens<T> for pairs of one type");
    static std::pair<T1, T2> SwapPair(const std::pair<T2, T1>& entry) { return {entry.second, entry.first}; }

public:
    Lens() = default;
    Lens(std::initializer_list<std::pair<T1, T2>> items) {
        for (const auto& [t1, t2] : items) Add(t1, t2);
    }

    // The partner; KeyNotFoundError when absent.
    [[nodiscard]] const T2& operator[](const T1& t1) const { return Require(T2ByT1.Find(t1)); }
    [[nodiscard]] const T1& operator[](const T2& t2) const { return Require(T1ByT2.Find(t2)); }

    void Add(const T1& t1, const T2& t2) {
        if (T2ByT1.Contains(t1) || T1ByT2.Contains(t2))
            throw DuplicateKeyError("Lens: an item with the same key has already been added");
        T2ByT1.Add(t1, t2);
        T1ByT2.Add(t2, t1);
    }
    void Add(const T2& t2, const T1& t1) { Add(t1, t2); }

    // Removes t1 from one direction and t2 from the other, whatever they were paired with.
    void Remove(const T1& t1, const T2& t2) {
        T2ByT1.Erase(t1);
        T1ByT2.Erase(t2);
    }
    // Removes the pair of a key; nothing when absent.
    void Remove(const T1& t1) {
        if (const T2* t2 = T2ByT1.Find(t1)) Remove(T1(t1), T2(*t2));
    }
    void Remove(const T2& t2) {
        if (const T1* t1 = T1ByT2.Find(t2)) Remove(T1(*t1), T2(t2));
    }

    // When present, stores the partner in result and returns true.
    [[nodiscard]] bool TryGetValue(const T1& t1, T2& result) const { return TryCopy(T2ByT1.Find(t1), result); }
    [[nodiscard]] bool TryGetValue(const T2& t2, T1& result) const { return TryCopy(T1ByT2.Find(t2), result); }

    // (t1, t2) pairs in the order they were added.
    using const_iterator =
        detail::ProjectingIterator<typename detail::InsertionOrderedMap<T2, T1>::Entries::const_iterator,
                                   std::pair<T1, T2>, &SwapPair>;
    [[nodiscard]] const_iterator begin() const { return const_iterator(T1ByT2.Items().begin()); }
    [[nodiscard]] const_iterator end() const { return const_iterator(T1ByT2.Items().end()); }

private:
    template <class V>
    static const V& Require(const V* found) {
        if (found == nullptr) throw KeyNotFoundError("Lens: the given key was not present");
        return *found;
    }
    template <class V>
    static bool TryCopy(const V* found, V& result) {
        if (found == nullptr) return false;
        result = *found;
        return true;
    }

    detail::InsertionOrderedMap<T1, T2> T2ByT1;
    detail::InsertionOrderedMap<T2, T1> T1ByT2;
};

template <class T>
class Lens<T, void> final {
    static T KeyOf(const std::pair<T, T>& entry) { return entry.first; }

public:
    Lens() = default;
    Lens(std::initializer_list<std::pair<T, T>> items) {
        for (const auto& [t1, t2] : items) Add(t1, t2);
    }

    // The partner; KeyNotFoundError when absent.
    [[nodiscard]] const T& operator[](const T& t) const {
        const T* found = dict.Find(t);
        if (found == nullptr) throw KeyNotFoundError("Lens: the given key was not present");
        return *found;
    }

    // Stores t1 -> t2 and t2 -> t1; once when t1 equals t2.
    void Add(const T& t1, const T& t2) {
        if (dict.Contains(t1) || dict.Contains(t2))
            throw DuplicateKeyError("Lens: an item with the same key has already been added");
        dict.Add(t1, t2);
        if (!(t1 == t2)) dict.Add(t2, t1);
    }

    // Removes t and its partner; nothing when t is absent.
    void Remove(const T& t) {
        const T* partner = dict.Find(t);
        if (partner == nullptr) return;
        const T other = *partner;
        dict.Erase(t);
        dict.Erase(other);
    }

    [[nodiscard]] bool TryGetValue(const T& t, T& result) const {
        const T* found = dict.Find(t);
        if (found == nullptr) return false;
        result = *found;
        return true;
    }

    // Every stored key (both members of each pair), in the order they were stored.
    using const_iterator =
        detail::ProjectingIterator<typename detail::InsertionOrderedMap<T, T>::Entries::const_iterator, T, &KeyOf>;
    [[nodiscard]] const_iterator begin() const { return const_iterator(dict.Items().begin()); }
    [[nodiscard]] const_iterator end() const { return const_iterator(dict.Items().end()); }

private:
    detail::InsertionOrderedMap<T, T> dict;
};

}  // namespace HalvernTools
