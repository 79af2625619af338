#pragma once

// The money skin shown on every skin view of the scene: the selector (a scene singleton) follows the
// money-skin controller's active skin and, when it changes, switches every started skin view to it.

#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "foundation/ComponentHasInstance.h"

namespace Pomvale {

class PomvaleSkinView;

class PomvaleSelectorView final : public HalvernTools::ComponentHasInstance<PomvaleSelectorView> {
public:
    // Every skin view that has started, shared by all selectors; destroyed ones are dropped at the
    // next change.
    static inline std::vector<Engine::Handle<PomvaleSkinView>> ActiveSkins;
    int lastSkinIndex = -1;

    void Update() override;
};

class PomvaleSkinView final : public Engine::Component {
public:
    std::vector<Engine::Handle<Engine::GameObject>> skins;   // one per money skin

    // Joins the selector's list.
    void Start() override;
    // Skin object k is active only for k = index.
    void SetActiveSkin(int index);
};

}  // namespace Pomvale
