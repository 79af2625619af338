#pragma once

// One slot of a skins tab: the skin's icon and which of the selection, unlocked and locked
// objects is on, read from its collection's controller. A tab makes and fills its slots; the
// slot's button selects its skin (without a lock test) and refreshes the skins window.

#include "ECSGame/skins/SkinsController.h"
#include "ECSGame/skins/SkinsData.h"
#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace HalvernTools::ECSGame {

class SkinItemView : public Engine::Component {
public:
    Engine::Handle<Engine::Image> ico;
    Engine::Handle<Engine::Button> activateButton;
    Engine::Handle<Engine::GameObject> selectionParent;
    Engine::Handle<Engine::GameObject> unlockedParent;
    Engine::Handle<Engine::GameObject> lockedParent;
    Engine::Handle<Engine::ParticleSystem> unlockParticles;   // optional
    SkinViewConfig config;   // what Show was given (its icon and free flag)
    int skinInd = -1;        // the config's position in the controller's list; -1 when not listed

    // The collection's controller; nullptr without a running root or such a controller.
    [[nodiscard]] virtual SkinsController* controller() = 0;
    // Binds the button to ActivateSkin.
    void Awake() override;
    // Shows shownConfig: skinInd becomes its position in the controller's list (by identity), then
    // UpdateView.
    void Show(const SkinViewConfig& shownConfig);
    // The icon, then the three state objects; a skin index outside the buffer switches all three
    // off.
    virtual void UpdateView();
    // Selects this slot's skin, then updates the skins window (the registered one of exactly that
    // class).
    virtual void ActivateSkin();
    // Switches the unlock particle effect on and plays it, when there is one.
    void PlayUnlockEffect();

private:
    Engine::Connection activateClicked;
};

// A slot of the collection TData (MoneySkin or ProgressSkin).
template <class TData>
class SkinItemViewOf : public SkinItemView {
public:
    [[nodiscard]] SkinsControllerOf<TData>* controller() override { return SkinsControllerOf<TData>::Find(); }
};

}  // namespace HalvernTools::ECSGame
