/*
 * Shows an entity's locked and available states and passes button presses to the controller.
 * Update polls both states each frame and calls UpdateView only when one differs from the
 * remembered pair, which UpdateView itself stores.
 */
#include "ECSGame/upgradable/UnlockView.h"

#include "foundation/UtilsScene.h"

namespace HalvernTools::ECSGame::Upgradable {

void UnlockView::Awake() {
    if (Engine::Button* button = unlockButton.Get()) {
        unlockClicked = button->onClick.Connect(this, &UnlockView::OnUnlockPressed);
    }
}

// Draws once without comparing. Both remembered flags begin as false, so an entity that is
// unlocked and unavailable would otherwise never count as changed and never be drawn.
void UnlockView::Start() {
    UnlockController* shownController = controller();
    if (shownController == nullptr) return;
    const Engine::Entity shownEntity = entity();
    UpdateView(LockedEntityUtils::IsLocked(shownEntity), shownController->GetAvailable(shownEntity));
}

void UnlockView::Update() {
    UnlockController* shownController = controller();
    if (shownController == nullptr) return;
    const Engine::Entity shownEntity = entity();
    const bool available = shownController->GetAvailable(shownEntity);
    const bool locked = LockedEntityUtils::IsLocked(shownEntity);
    if (available != shownAvailable || locked != shownLocked) UpdateView(locked, available);
}

void UnlockView::UpdateView(bool locked, bool available) {
    // An override of UpdateView must keep these two up to date, or Update will see a difference
    // and redraw every frame.
    shownLocked = locked;
    shownAvailable = available;
    if (Engine::Button* button = unlockButton.Get()) button->interactable = available;
    Utils::SetActiveSafe(lockedParent, locked);
    Utils::SetActiveSafe(unlockedParent, !locked);
    Utils::SetActiveSafe(availableParent, available);
    Utils::SetActiveSafe(notAvailableParent, !available);
}

void UnlockView::OnUnlockPressed() {
    UnlockController* shownController = controller();
    // Asked again at the press, because availability may have changed since the last Update.
    if (shownController != nullptr && shownController->GetAvailable(entity())) shownController->Unlock(entity());
}

}  // namespace HalvernTools::ECSGame::Upgradable
