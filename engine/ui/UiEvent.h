#pragma once

// A multicast event of the UI (a button's click, a toggle's value change). Listeners are called in
// the order they were added. Invoke snapshots the listener list first, so a listener may add or
// remove listeners (itself included) while the event is raised; the change applies from the next
// Invoke. An exception from a listener goes to the caller of Invoke (the event system logs it).

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener; an empty function is not added (id 0).
    int AddListener(Listener listener) {
        if (!listener) return 0;
        const int id = ++lastId;
        listeners.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners, [id](const Entry& entry) { return entry.id == id; });
    }
    void RemoveAllListeners() { listeners.clear(); }
    [[nodiscard]] int listenerCount() const noexcept { return static_cast<int>(listeners.size()); }

    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = listeners;
        for (const Entry& entry : snapshot) (*entry.call)(args...);
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> call;
    };
    std::vector<Entry> listeners;
    int lastId = 0;
};

}  // namespace Engine
