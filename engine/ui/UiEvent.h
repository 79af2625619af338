#pragma once

// The UI's events are the engine's events.

#include "engine/core/Event.h"

namespace Engine {

template <class... Args>
using UiEvent = Event<Args...>;

}  // namespace Engine
