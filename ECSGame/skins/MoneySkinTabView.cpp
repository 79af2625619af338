/*
 * Adds the purchase button and its price to the skins tab. A click buys through the controller and
 * then calls UpdateView, which redraws slots, button and price from the new state.
 */
#include "ECSGame/skins/MoneySkinTabView.h"

#include "foundation/UtilsFormat.h"
#include "foundation/UtilsScene.h"

namespace HalvernTools::ECSGame {

// Null both when no controller is found and when the one found is not a MoneySkinController.
MoneySkinController* MoneySkinTabView::moneySkins() { return dynamic_cast<MoneySkinController*>(controller()); }

void MoneySkinTabView::Awake() {
    SkinsTabViewOf::Awake();
    if (Engine::Button* button = unlockButton.Get()) {
        unlockClicked = button->onClick.Connect(this, [](MoneySkinTabView& tab) {
            if (MoneySkinController* skins = tab.moneySkins()) skins->BuyRandomSkin();
            tab.UpdateView();
        });
    }
}

void MoneySkinTabView::UpdateView() {
    SkinsTabViewOf::UpdateView();
    MoneySkinController* skins = moneySkins();
    Utils::SetActiveSafe(unlockButton, skins != nullptr && isActiveTab && skins->anySkinLocked());
    if (skins != nullptr) Utils::SetTextSafe(unlockPriceText, Utils::ToStringWithSuffixes(skins->nextSkinPrice()));
}

void MoneySkinTabView::Update() {
    SkinsTabViewOf::Update();
    Engine::Button* button = unlockButton.Get();
    if (button == nullptr) return;
    MoneySkinController* skins = moneySkins();
    // Refreshed here as well as on clicks, since the balance can change without an UpdateView
    // call.
    button->interactable = skins != nullptr && skins->buySkinAvailable();
}

}  // namespace HalvernTools::ECSGame
