/*
 * Describes the money scene components to the type registry, so that their fields can be stored in
 * and read from a scene. The two currency counters are registered on top of their shared base,
 * while the multiplier badge and the coin effect derive directly from the engine component.
 */
#include "ECSGame/money/MoneyTypes.h"

#include "ECSGame/money/HardCurrencyView.h"
#include "ECSGame/money/IncomeMultiplierView.h"
#include "ECSGame/money/MoneySoakEffect.h"
#include "ECSGame/money/PlayerMoneyView.h"
#include "engine/reflect/Registration.h"
#include "ui/Window.h"

namespace HalvernTools::ECSGame::Player::Money {

// Fields left out here are not part of the scene form. For the coin effect these include the coin
// count and launch interval, which its Awake computes from the registered durations and the
// particle system.
void RegisterMoneySceneTypes(Engine::TypeRegistry& registry) {
    if (registry.Find<Window>() == nullptr) return;
    // Comes before the two counters below, which name it as their base class.
    registry.Class<PlayerCurrencyView, Engine::Component>("HalvernTools.ECSGame.Player.Money.PlayerCurrencyView")
        .Field(HT_MEMBER(PlayerCurrencyView, money))
        .Field(HT_MEMBER(PlayerCurrencyView, addSpeed))
        .Field(HT_MEMBER(PlayerCurrencyView, moneyIcoTween))
        .Field(HT_MEMBER(PlayerCurrencyView, shownValue));
    registry.Class<PlayerMoneyView, PlayerCurrencyView>("HalvernTools.ECSGame.Player.Money.PlayerMoneyView")
        .Field(HT_MEMBER(PlayerMoneyView, income))
        .Field(HT_MEMBER(PlayerMoneyView, dollarSign))
        .Field(HT_MEMBER(PlayerMoneyView, shownIncome));
    // The registered name is a string of its own, not derived from the C++ namespace: this one has
    // no Player.Money part.
    registry.Class<HardCurrencyView, PlayerCurrencyView>("HalvernTools.ECSGame.HardCurrencyView")
        .Field(HT_MEMBER(HardCurrencyView, notEnoughTween));
    registry.Class<IncomeMultiplierView, Engine::Component>("HalvernTools.ECSGame.Player.Money.IncomeMultiplierView")
        .Field(HT_MEMBER(IncomeMultiplierView, activeParent))
        .Field(HT_MEMBER(IncomeMultiplierView, multiplierLabel))
        .Field(HT_MEMBER(IncomeMultiplierView, remainingTime));
    // The coin meshes and materials are assets the scene form does not hold.
    registry.Class<MoneySoakEffect, Engine::Component>("HalvernTools.ECSGame.Player.Money.MoneySoakEffect")
        .Field(HT_MEMBER(MoneySoakEffect, parent))
        .Field(HT_MEMBER(MoneySoakEffect, bonusParent))
        .Field(HT_MEMBER(MoneySoakEffect, particleSystem))
        .Field(HT_MEMBER(MoneySoakEffect, softMesh), false)
        .Field(HT_MEMBER(MoneySoakEffect, softMat), false)
        .Field(HT_MEMBER(MoneySoakEffect, hardMesh), false)
        .Field(HT_MEMBER(MoneySoakEffect, hardMat), false)
        .Field(HT_MEMBER(MoneySoakEffect, explosionDuration))
        .Field(HT_MEMBER(MoneySoakEffect, countingDuration))
        .Field(HT_MEMBER(MoneySoakEffect, particleFlyDuration));
}

}  // namespace HalvernTools::ECSGame::Player::Money
