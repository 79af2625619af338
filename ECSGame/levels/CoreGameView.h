#pragma once

// The in-game interface: shown only while a level is played and the skins window is not shown.
// Showing it clears the level caption. A scene singleton.

#include "engine/base/Handle.h"
#include "engine/core/GameObject.h"
#include "foundation/ComponentHasInstance.h"

namespace HalvernTools::ECSGame {

class CoreGameView : public ComponentHasInstance<CoreGameView> {
public:
    Engine::Handle<Engine::GameObject> shownParent;

    [[nodiscard]] bool shown() const;
    [[nodiscard]] static bool isPlaying();

    void Update() override;
    virtual void SetShown(bool show);
    virtual void OnCoreGameShown();
};

}  // namespace HalvernTools::ECSGame
