#pragma once

// The money-skins tab: its slots and the button that buys a random locked skin at the next
// price. The button shows only while the tab is the active one and a skin is locked, and works
// only while the money is enough.

#include <string>

#include "ECSGame/skins/MoneySkinController.h"
#include "ECSGame/skins/SkinsTabView.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace HalvernTools::ECSGame {

class MoneySkinTabView : public SkinsTabViewOf<MoneySkin> {
public:
    Engine::Handle<Engine::Button> unlockButton;
    Engine::Handle<Engine::Label> unlockPriceText;

    [[nodiscard]] std::string TabName() const override { return "Skins"; }
    [[nodiscard]] std::string TabHint() const override { return "Unlock random skin."; }
    // The root's money-skin controller; nullptr without one.
    [[nodiscard]] MoneySkinController* moneySkins();

    // Binds the unlock button: buy a random skin, then update.
    void Awake() override;
    // The slots, the unlock button's object and the next price.
    void UpdateView() override;
    // The unlock button is interactable while a skin is locked and the money is enough.
    void Update() override;

private:
    Engine::Connection unlockClicked;
};

}  // namespace HalvernTools::ECSGame
