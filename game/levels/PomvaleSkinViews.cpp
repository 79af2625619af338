/*
 * The selector compares the controller's active skin with the last one it applied every frame, and
 * touches the views only when they differ. Views join the shared list in Start.
 */
#include "game/levels/PomvaleSkinViews.h"

#include <algorithm>

#include "ECSGame/Controller.h"
#include "game/levels/PomvaleMoneySkinController.h"

namespace Pomvale {

void PomvaleSelectorView::Update() {
    auto* skinsController = HalvernTools::ECSGame::Controller::Get<PomvaleMoneySkinController>();
    if (skinsController == nullptr) return;
    const int index = skinsController->activeSkinInd();
    if (index == lastSkinIndex) return;
    lastSkinIndex = index;
    // Dead handles must go first, because the loop below uses each one without a check.
    std::erase_if(ActiveSkins, [](const Engine::Handle<PomvaleSkinView>& view) { return !view; });
    for (const Engine::Handle<PomvaleSkinView>& view : ActiveSkins) view->SetActiveSkin(index);
}

void PomvaleSkinView::Start() { PomvaleSelectorView::ActiveSkins.emplace_back(this); }

void PomvaleSkinView::SetActiveSkin(int index) {
    for (std::size_t k = 0; k < skins.size(); ++k) {
        // An index outside the list switches every skin object off.
        if (Engine::GameObject* skin = skins[k].Get()) skin->SetActive(static_cast<int>(k) == index);
    }
}

}  // namespace Pomvale
