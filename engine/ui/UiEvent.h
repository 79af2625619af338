#pragma once

// The earlier name of the engine's event, kept for the player character's header until it moves
// to Engine::Event like every other user.

#include "engine/core/Event.h"

namespace Engine {

template <class... Args>
using UiEvent = Event<Args...>;

}  // namespace Engine
