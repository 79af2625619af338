#pragma once

// A multicast event: a button's click, a depot's Filled, the game root's world-initialised
// notification. Listeners are called in the order they were added. Invoke snapshots the listener
// list first, so a listener may add or remove listeners (itself included) while the event is
// raised; the change applies from the next Invoke. An exception from a listener goes to the caller
// of Invoke. Main thread only.
//
// Connect(handle, &T::Member) subscribes a member of an engine object and returns a Connection
// that removes the listener when it is destroyed or reset; once the object is destroyed the
// listener does nothing. The listener list lives in state the connections hold weakly, so the
// event and its connections may die in either order.

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/Handle.h"

namespace Engine {

namespace detail {

// What a Connection needs of an event's listener list: removal by id.
class ListenerList {
public:
    virtual ~ListenerList() = default;
    virtual void Remove(int id) noexcept = 0;
};

}  // namespace detail

// One listener's place in an event, owned by the subscriber (usually a member of a component, so
// that destroying the component unsubscribes it). Move-only; a default one is not connected.
class Connection final {
public:
    Connection() noexcept = default;
    Connection(Connection&& other) noexcept : list(std::move(other.list)), id(std::exchange(other.id, 0)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Reset();
            list = std::move(other.list);
            id = std::exchange(other.id, 0);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Reset(); }

    // Removes the listener; nothing when it is not connected or its event is gone.
    void Reset() noexcept {
        if (const std::shared_ptr<detail::ListenerList> alive = list.lock()) alive->Remove(id);
        list.reset();
        id = 0;
    }

private:
    template <class... Args>
    friend class Event;
    Connection(std::weak_ptr<detail::ListenerList> events, int listenerId) noexcept
        : list(std::move(events)), id(listenerId) {}

    std::weak_ptr<detail::ListenerList> list;
    int id = 0;
};

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    // A copy gets a list of its own with the same listeners and ids; connections stay with the original.
    Event(const Event& other) : state(Copy(other.state)) {}
    Event& operator=(const Event& other) {
        if (this != &other) state = Copy(other.state);
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;
    ~Event() = default;

    // Returns an id for RemoveListener; an empty function is not added (id 0).
    int AddListener(Listener listener) {
        if (!listener) return 0;
        State& list = Own();
        const int id = ++list.lastId;
        list.entries.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }
    void RemoveListener(int id) {
        if (state) state->Remove(id);
    }
    void RemoveAllListeners() {
        if (state) state->entries.clear();
    }
    [[nodiscard]] int listenerCount() const noexcept { return state ? static_cast<int>(state->entries.size()) : 0; }

    void Invoke(Args... args) const {
        if (!state) return;
        // A listener may destroy this event: the walk uses its own copy and touches the event no more.
        const std::vector<Entry> snapshot = state->entries;
        for (const Entry& entry : snapshot) (*entry.call)(args...);
    }

    // Subscribes `call` for the target: a member function of T, or a callable taking T& first. It is
    // given the event's arguments when it takes them, and none when it takes none. It is not called
    // once the target is destroyed; the returned Connection unsubscribes it.
    template <class T, class Call>
    [[nodiscard]] Connection Connect(Handle<T> target, Call call) {
        if constexpr (std::is_invocable_v<const Call&, T&, Args...>) {
            return Subscribe([target, call](Args... args) {
                if (T* alive = target.Get()) std::invoke(call, *alive, args...);
            });
        } else {
            static_assert(std::is_invocable_v<const Call&, T&>,
                          "Connect: the member takes neither the event's arguments nor no arguments");
            return Subscribe([target, call](Args...) {
                if (T* alive = target.Get()) std::invoke(call, *alive);
            });
        }
    }
    template <class T, class Call>
    [[nodiscard]] Connection Connect(T* target, Call call) {
        return Connect(Handle<T>(target), std::move(call));
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> call;
    };
    struct State final : detail::ListenerList {
        std::vector<Entry> entries;
        int lastId = 0;
        void Remove(int id) noexcept override {
            std::erase_if(entries, [id](const Entry& entry) { return entry.id == id; });
        }
    };

    State& Own() {
        if (!state) state = std::make_shared<State>();
        return *state;
    }
    Connection Subscribe(Listener listener) {
        const int id = AddListener(std::move(listener));
        return Connection(state, id);
    }
    static std::shared_ptr<State> Copy(const std::shared_ptr<State>& from) {
        if (!from) return nullptr;
        auto copy = std::make_shared<State>();
        copy->entries = from->entries;
        copy->lastId = from->lastId;
        return copy;
    }

    std::shared_ptr<State> state;
};

}  // namespace Engine
