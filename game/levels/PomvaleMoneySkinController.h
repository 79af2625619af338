#pragma once

// The game's three money skins: prices double from skin to skin, and every activation is announced
// to the kit's skin links (ISkinController), as is the active skin of every new world.

#include <functional>

#include "ECSGame/skins/MoneySkinController.h"
#include "engine/core/Event.h"
#include "kit/scene/ISkinController.h"

namespace Pomvale {

class PomvaleMoneySkinController final : public HalvernTools::ECSGame::MoneySkinController,
                                         public HcUtils::ISkinController {
public:
    static constexpr int SkinsCount = 3;
    Engine::Event<int> SkinActivated;

    // The base activation, then SkinActivated(index).
    void ActivateSkin(int index) override;
    // priceBase x priceMul^(unlockedSkinsCount - 1), saturating: 200, 400, 800 with the defaults.
    [[nodiscard]] int GetSkinPrice(int unlockedSkinsCount) override;
    int Subscribe(std::function<void(int)> callback) override { return SkinActivated.AddListener(std::move(callback)); }
    void Unsubscribe(int id) override { SkinActivated.RemoveListener(id); }
    void InvokeSkinActivated(int index) override { SkinActivated.Invoke(index); }
    [[nodiscard]] int GetSkinInd() override { return activeSkinInd(); }

    // The next skin after the active one, wrapping after the last (the game's debug page).
    void IterateSkin();

    // The base step, then SkinActivated with the world's active skin: after a reset the skin links
    // show the new world's skin, not the one they last heard of.
    void OnInited() override;
};

}  // namespace Pomvale
