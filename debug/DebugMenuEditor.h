#pragma once

// Collects page templates and switches for assembling a developer panel in the editor; it does
// nothing while the game runs.

#include "engine/core/Component.h"

namespace HalvernTools::DebugTools {

class DebugMenuEditor final : public Engine::Component {};

}  // namespace HalvernTools::DebugTools
