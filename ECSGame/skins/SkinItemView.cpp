/*
 * Fills one slot from a view config and keeps it in step with the collection's controller. Show
 * works out the skin index, and UpdateView and ActivateSkin then rely on it, so Show has to run
 * before a click can select anything.
 */
#include "ECSGame/skins/SkinItemView.h"

#include <vector>

#include "ECSGame/skins/SkinsWindow.h"
#include "foundation/UtilsScene.h"
#include "ui/Windows.h"

namespace HalvernTools::ECSGame {

void SkinItemView::Awake() {
    if (Engine::Button* button = activateButton.Get()) {
        activateClicked = button->onClick.Connect(this, &SkinItemView::ActivateSkin);
    }
}

void SkinItemView::Show(const SkinViewConfig& shownConfig) {
    // This copies just the SkinViewConfig part, so a progress skin's icoFilled is not kept. The
    // copy also has its own address, which is why the search below compares against shownConfig.
    config = shownConfig;
    skinInd = -1;
    if (SkinsController* skins = controller()) {
        const std::vector<const SkinViewConfig*> configs = skins->viewConfigs();
        for (std::size_t i = 0; i < configs.size(); ++i) {
            if (configs[i] == &shownConfig) {
                skinInd = static_cast<int>(i);
                break;
            }
        }
    }
    UpdateView();
}

void SkinItemView::UpdateView() {
    Utils::SetSpriteSafe(ico, config.ico);
    SkinsController* skins = controller();
    // A config missing from the list, or a list longer than the saved buffer, claims no state.
    const bool known = skins != nullptr && skins->IsValidIndex(skinInd);
    const bool locked = known && skins->IsLocked(skinInd);
    Utils::SetActiveSafe(selectionParent, known && skins->activeSkinInd() == skinInd);
    Utils::SetActiveSafe(unlockedParent, known && !locked);
    Utils::SetActiveSafe(lockedParent, locked);
}

void SkinItemView::ActivateSkin() {
    if (SkinsController* skins = controller()) skins->ActivateSkin(skinInd);
    // The selection is already stored at this point; without a Windows object just the refresh is
    // skipped.
    if (Windows::instance() == nullptr) return;
    if (SkinsWindow* window = Window::Get<SkinsWindow>()) window->UpdateView();
}

void SkinItemView::PlayUnlockEffect() {
    Engine::ParticleSystem* particles = unlockParticles.Get();
    if (particles == nullptr) return;
    particles->gameObject().SetActive(true);
    particles->Play();
}

}  // namespace HalvernTools::ECSGame
