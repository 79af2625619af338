#pragma once

// What one runtime keeps of the UI: its enabled canvases, the draw list with what it was built from,
// and whether its UI passes are among the runtime's frame systems. The runtime owns it and makes it
// current with itself (UiSystem uses one of its own while no runtime runs), so a runtime made
// inside another leaves the other's as it was. Only UiSystem and its passes read and change it.
// Main thread only.

#include <cstdint>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

// It refers to objects through handles or removes them in their disable steps, so an object that
// went reads as absent.
struct UiState {
    std::vector<Handle<Canvas>> canvases;   // enabled canvases, in enable order
    UiDrawList list;
    std::uint64_t version = 1;
    std::uint64_t builtVersion = 0;
    std::int64_t builtFrame = -1;
    bool installed = false;   // the UI passes are among the runtime's frame systems
};

}  // namespace Engine
