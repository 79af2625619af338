#pragma once

// The point under the money icon where paid coins fly, reached through CoinsTarget::instance().
// When the engine starts it, it moves once to where the money icon (the money counter's icon tween)
// appears on screen: the icon's position seen through the UI camera, brought back into the world
// through the game camera at the depth the UI camera gave. It does not follow a camera that moves
// later. Its depot (depotBehaviour) is the scene component that receives the coins. Main thread
// only.

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "foundation/ComponentHasInstance.h"
#include "kit/depots/IDepot.h"

namespace Pomvale {

class CoinsTarget final : public HalvernTools::ComponentHasInstance<CoinsTarget> {
public:
    Engine::Handle<Engine::Component> depotBehaviour;

    // depotBehaviour as a depot; nullptr when it is not set or is not a depot.
    [[nodiscard]] HcUtils::IDepot* Depot() const;

    // Places the target under the money icon; with a piece missing (the money counter, its icon,
    // a camera) it stays where it is and says which.
    void Start() override;
};

}  // namespace Pomvale
