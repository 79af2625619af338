#pragma once

// Guards a rewarded-ad button: every frame, once the game has loaded, the button's canvas group is
// interactable only while a rewarded ad is available, and notAvailableParent is shown only while
// none is. In the kit both questions answer true; a subclass may ask the ads module instead.

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace HcUtils {

class AdButtonBlocker : public Engine::Component {
public:
    Engine::Handle<Engine::GameObject> notAvailableParent;   // optional
    Engine::Handle<Engine::CanvasGroup> canvasGroup;         // optional

    [[nodiscard]] virtual bool RewardedAvailable() const { return true; }
    [[nodiscard]] virtual bool GameLoaded() const { return true; }

    void UpdateAvailable();
    void Update() override;
};

}  // namespace HcUtils
