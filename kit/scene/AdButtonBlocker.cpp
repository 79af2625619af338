/*
 * Polls the two virtual questions each frame and passes one answer to both optional targets, so
 * they cannot disagree within a frame.
 */
#include "kit/scene/AdButtonBlocker.h"

namespace HcUtils {

void AdButtonBlocker::UpdateAvailable() {
    const bool available = RewardedAvailable();
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->SetInteractable(available);
    if (Engine::GameObject* notAvailable = notAvailableParent.Get()) notAvailable->SetActive(!available);
}

void AdButtonBlocker::Update() {
    if (GameLoaded()) UpdateAvailable();
}

}  // namespace HcUtils
