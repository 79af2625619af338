/*
 * Switches a scroll view and its arrows on or off together, and on each update sets which arrow
 * can be pressed from the scroll position.
 */
#include "ECSGame/levels/ScrollArrowsView.h"

#include "engine/core/GameObject.h"
#include "foundation/UtilsScene.h"

namespace HalvernTools::ECSGame {

void ScrollArrowsView::SetEnabled(bool enabledNow) {
    if (Engine::ScrollView* view = scrollRect.Get()) view->SetEnabled(enabledNow);
    Utils::SetActiveSafe(arrowLeft, enabledNow);
    Utils::SetActiveSafe(arrowRight, enabledNow);
}

void ScrollArrowsView::Update() {
    const Engine::ScrollView* view = scrollRect.Get();
    if (view == nullptr) return;
    const float position = view->horizontalNormalizedPosition();
    // At 0.2 only the right arrow works, at 0.8 only the left.
    if (Engine::Button* left = arrowLeft.Get()) left->interactable = position >= 0.5f;
    if (Engine::Button* right = arrowRight.Get()) right->interactable = position <= 0.5f;
}

}  // namespace HalvernTools::ECSGame
