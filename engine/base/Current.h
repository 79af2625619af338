#pragma once

// The slot of each kind of service: the instance that is current, the current runtime's. Runtimes
// nest, so a runtime fills its slots through CurrentScopes: a scope makes its instance current for
// as long as it lives and, when it ends, makes current again the instance of the scope below it
// (below the first: what was current before any scope). A scope ends on unwind as well, so a
// runtime whose construction throws leaves every slot as it found it. Scopes of one slot may even
// end out of order: one that ends below another only leaves the chain, and the instance above
// stays current. Code that is no runtime (a test driving a scheduler of its own) may instead set
// a slot by hand with SetCurrent and put back what it handed out.
// Main thread only.

#include <optional>
#include <tuple>

namespace Engine {
namespace detail {
[[noreturn]] void ThrowNoRuntime();
}  // namespace detail

template <class T>
class CurrentScope;

template <class T>
class CurrentInstance {
public:
    // Throws EngineError when no runtime is running.
    [[nodiscard]] static T& Current() {
        if (current == nullptr) detail::ThrowNoRuntime();
        return *current;
    }
    [[nodiscard]] static T* CurrentOrNull() noexcept { return current; }
    // Makes instance current in place of the one current now, which it hands back for the caller
    // to put back: the top scope names instance from now on (with no scope open, the slot does).
    static T* SetCurrent(T* instance) noexcept;

private:
    friend class CurrentScope<T>;
    static inline T* current = nullptr;          // the top scope's instance, else outside, kept for quick reads
    static inline T* outside = nullptr;          // current while no scope is open
    static inline CurrentScope<T>* top = nullptr;
};

// Makes an instance (or, for nullptr, none) current in T's slot from its construction to its end.
template <class T>
class CurrentScope final {
public:
    explicit CurrentScope(T* instance) noexcept : own(instance), below(Slot::top) {
        Slot::top = this;
        Slot::current = own;
    }
    ~CurrentScope() {
        CurrentScope** link = &Slot::top;
        while (*link != nullptr && *link != this) link = &(*link)->below;
        if (*link == this) *link = below;
        Slot::current = Slot::top != nullptr ? Slot::top->own : Slot::outside;
    }
    CurrentScope(const CurrentScope&) = delete;
    CurrentScope& operator=(const CurrentScope&) = delete;

    // The scope names another instance from now on: current at once when this scope is the top one,
    // else when the scopes above it have ended.
    void Replace(T* instance) noexcept {
        own = instance;
        if (Slot::top == this) Slot::current = own;
    }
    // The instance the scope names.
    [[nodiscard]] T* instance() const noexcept { return own; }

private:
    friend class CurrentInstance<T>;
    using Slot = CurrentInstance<T>;
    T* own;
    CurrentScope* below;
};

template <class T>
T* CurrentInstance<T>::SetCurrent(T* instance) noexcept {
    T* previous = current;
    (top != nullptr ? top->own : outside) = instance;
    current = instance;
    return previous;
}

// One scope for each of the slots Ts, entered one at a time (a runtime enters each as it builds
// that service) and ended together with the set, on unwind too. Ts is the one list of a runtime's
// slots: ForEachSlot walks it, so a check over every slot cannot miss one.
template <class... Ts>
class CurrentScopes final {
public:
    CurrentScopes() = default;
    CurrentScopes(const CurrentScopes&) = delete;
    CurrentScopes& operator=(const CurrentScopes&) = delete;

    // Makes instance current in T's slot; entered again, the scope keeps its place and names the
    // new instance (CurrentScope::Replace).
    template <class T>
    void Enter(T* instance) {
        std::optional<CurrentScope<T>>& scope = std::get<std::optional<CurrentScope<T>>>(scopes);
        if (scope) {
            scope->Replace(instance);
        } else {
            scope.emplace(instance);
        }
    }
    // Ends T's scope before the others (a service that must go first).
    template <class T>
    void Leave() noexcept {
        std::get<std::optional<CurrentScope<T>>>(scopes).reset();
    }

    // Makes current again, in this set's scopes, what each open scope of other names: the state of
    // other's owner made current for a while on top of whatever is current now.
    void EnterAllOf(const CurrentScopes& other) { (EnterFrom<Ts>(other), ...); }

    // Calls visit.template operator()<T>() for every slot T, in the list's order.
    template <class Visit>
    static void ForEachSlot(Visit&& visit) {
        (visit.template operator()<Ts>(), ...);
    }

private:
    template <class T>
    void EnterFrom(const CurrentScopes& other) {
        if (const auto& scope = std::get<std::optional<CurrentScope<T>>>(other.scopes)) Enter(scope->instance());
    }

    std::tuple<std::optional<CurrentScope<Ts>>...> scopes;
};

}  // namespace Engine
