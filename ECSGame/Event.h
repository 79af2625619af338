#pragma once

// The engine's event without arguments, under the names (Add, Remove, Raise) that the player
// character's events and its world-reset listener still use. Everything else uses
// Engine::Event<> directly.

#include <utility>

#include "engine/core/Event.h"

namespace HalvernTools::ECSGame {

class Event final : public Engine::Event<> {
public:
    int Add(Listener listener) { return AddListener(std::move(listener)); }
    void Remove(int id) { RemoveListener(id); }
    void Raise() const { Invoke(); }
};

}  // namespace HalvernTools::ECSGame
