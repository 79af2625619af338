#pragma once

// An on-screen play/pause overlay for the game clock: it offers play while the game is paused and
// pause while it runs. It is shown outside release builds while the developers' wish, kept in the
// player preferences under "ShownInDebug" (absent counts as shown), says so.

#include "engine/base/Handle.h"
#include "engine/core/GameObject.h"
#include "foundation/ComponentHasInstance.h"

namespace HalvernTools::DebugTools {

class PlayPauseView final : public ComponentHasInstance<PlayPauseView> {
public:
    static constexpr const char* key = "ShownInDebug";

    Engine::Handle<Engine::GameObject> parent;
    Engine::Handle<Engine::GameObject> playParent;
    Engine::Handle<Engine::GameObject> pauseParent;

    [[nodiscard]] static bool ShownInDebug();
    // Stores the wish and re-evaluates a live overlay's visibility.
    static void SetShownInDebug(bool value);
    // The wish, and not a release build.
    [[nodiscard]] static bool shouldBeShown();

    void OnPlayPressed();
    void OnPausePressed();

    void Awake() override;
    void Update() override;
};

}  // namespace HalvernTools::DebugTools
