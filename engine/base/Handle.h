#pragma once

// Generation-checked references to engine objects. Every object gets a slot in one table when it
// is constructed; destroying it bumps the slot's generation. A handle remembers the slot and the
// generation, so a handle to a destroyed object reads as absent instead of dangling, and
// dereferencing one throws DeadHandleError. Raw pointers are for the length of a call only;
// anything kept across frames is a Handle. Main thread only.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/base/Fwd.h"

namespace Engine {

struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;   // 0 is never issued: a default id is null
    friend bool operator==(ObjectId, ObjectId) = default;
};

namespace detail {

class ObjectTable final {
public:
    static ObjectId Allocate(Object* object);
    static void Release(ObjectId id) noexcept;
    [[nodiscard]] static Object* Lookup(ObjectId id) noexcept;
    [[nodiscard]] static std::size_t LiveCount() noexcept;
};

[[noreturn]] void ThrowDeadHandle(const char* typeName);
[[nodiscard]] ObjectId ObjectIdOf(const Object* object) noexcept;   // null id for nullptr

}  // namespace detail

template <class T>
class Handle {
public:
    Handle() noexcept = default;
    Handle(std::nullptr_t) noexcept {}   // NOLINT: a null handle reads like a null pointer
    Handle(T* target) noexcept : ptr(target), id(IdOf(target)) {}   // NOLINT: implicit, like a pointer
    Handle(T& target) noexcept : Handle(&target) {}                 // NOLINT
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
    Handle(const Handle<U>& other) noexcept : Handle(static_cast<T*>(other.Get())) {}   // NOLINT

    // nullptr once the target is destroyed.
    [[nodiscard]] T* Get() const noexcept {
        return (ptr != nullptr && detail::ObjectTable::Lookup(id) != nullptr) ? ptr : nullptr;
    }
    T& operator*() const {
        T* target = Get();
        if (target == nullptr) detail::ThrowDeadHandle(typeid(T).name());
        return *target;
    }
    T* operator->() const { return &**this; }
    explicit operator bool() const noexcept { return Get() != nullptr; }

    // Same target slot and generation; two null handles are equal, and a dead handle equals null.
    friend bool operator==(const Handle& a, const Handle& b) noexcept { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, std::nullptr_t) noexcept { return a.Get() == nullptr; }
    friend bool operator==(const Handle& a, const T* b) noexcept { return a.Get() == b; }

    // The target as U when it is one, else a null handle.
    template <class U>
    [[nodiscard]] Handle<U> As() const noexcept {
        return Handle<U>(dynamic_cast<U*>(Get()));
    }

    [[nodiscard]] ObjectId Id() const noexcept { return id; }
    void Reset() noexcept {
        ptr = nullptr;
        id = {};
    }

private:
    // Dependent on T, so Object only needs to be complete where a handle is made.
    static ObjectId IdOf(T* target) noexcept {
        if (target == nullptr) return {};
        if constexpr (std::is_base_of_v<Object, T>) {
            return detail::ObjectIdOf(static_cast<const Object*>(target));
        } else {
            return detail::ObjectIdOf(dynamic_cast<const Object*>(target));
        }
    }

    T* ptr = nullptr;
    ObjectId id;
};

}  // namespace Engine
