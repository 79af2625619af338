#pragma once

// A multicast event without arguments. Raising it walks a copy of the handler list, so a handler
// may add or remove handlers (itself included) while it runs. Main thread only.

#include <functional>
#include <utility>
#include <vector>

namespace HalvernTools::ECSGame {

class Event final {
public:
    using Handler = std::function<void()>;

    // Returns an id for Remove.
    int Add(Handler handler) {
        const int id = nextId++;
        handlers.emplace_back(id, std::move(handler));
        return id;
    }
    void Remove(int id) {
        std::erase_if(handlers, [id](const auto& entry) { return entry.first == id; });
    }
    void Raise() const {
        const auto snapshot = handlers;
        for (const auto& [id, handler] : snapshot) {
            if (handler) handler();
        }
    }
    [[nodiscard]] std::size_t Count() const noexcept { return handlers.size(); }

private:
    std::vector<std::pair<int, Handler>> handlers;
    int nextId = 1;
};

}  // namespace HalvernTools::ECSGame
