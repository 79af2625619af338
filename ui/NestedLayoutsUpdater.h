#pragma once

// Rebuilds nested layout groups at once: when enabled (and through Do), every horizontal or
// vertical layout group on active objects below the object, in hierarchy order, has its object
// switched off and on again and its layout rebuilt.

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"

namespace HalvernTools {

class NestedLayoutsUpdater final : public Engine::Component {
public:
    static void Do(Engine::GameObject& sceneObject);

    void OnEnable() override;
};

}  // namespace HalvernTools
