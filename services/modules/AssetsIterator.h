#pragma once

// An editor tool: visits every object of the open scene.

#include <functional>

#include "engine/core/GameObject.h"

namespace HalvernTools {

class AssetsIterator final {
public:
    // False when no scene is loaded. Otherwise calls action on every root object of the active
    // scene, each followed by its descendants in pre-order, and returns true. Objects the action
    // destroys at once are skipped.
    static bool IterateOpenedScene(const std::function<void(Engine::GameObject&)>& action);
};

}  // namespace HalvernTools
