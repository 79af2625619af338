#pragma once

// An unlockable on screen: the locked and available states, redrawn only when one of them changes,
// and the unlock button. Every scene element is optional; with no controller it shows nothing.

#include "ECSGame/upgradable/UpgradableController.h"
#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace HalvernTools::ECSGame::Upgradable {

class UnlockView : public Engine::Component {
public:
    Engine::Handle<Engine::Button> unlockButton;
    Engine::Handle<Engine::GameObject> availableParent;
    Engine::Handle<Engine::GameObject> notAvailableParent;
    Engine::Handle<Engine::GameObject> lockedParent;
    Engine::Handle<Engine::GameObject> unlockedParent;
    bool shownAvailable = false;
    bool shownLocked = false;

    [[nodiscard]] virtual Engine::Entity entity() const = 0;
    [[nodiscard]] virtual UnlockController* controller() const = 0;
    void Awake() override;
    void Start() override;
    void Update() override;
    virtual void UpdateView(bool locked, bool available);
    virtual void OnUnlockPressed();

private:
    Engine::Connection unlockClicked;
};

}  // namespace HalvernTools::ECSGame::Upgradable
