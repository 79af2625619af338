#include "ECSGame/money/MoneyTypes.h"

#include "ECSGame/money/HardCurrencyView.h"
#include "ECSGame/money/IncomeMultiplierView.h"
#include "ECSGame/money/MoneySoakEffect.h"
#include "ECSGame/money/PlayerMoneyView.h"
#include "engine/reflect/Registration.h"
#include "ui/Window.h"

namespace HalvernTools::ECSGame::Player::Money {

void RegisterMoneySceneTypes(Engine::TypeRegistry& registry) {
    if (registry.Find<Window>() == nullptr) return;
    registry.Class<PlayerCurrencyView, Engine::Component>("HalvernTools.ECSGame.Player.Money.PlayerCurrencyView")
        .Field("money", &PlayerCurrencyView::money)
        .Field("addSpeed", &PlayerCurrencyView::addSpeed)
        .Field("moneyIcoTween", &PlayerCurrencyView::moneyIcoTween)
        .Field("shownValue", &PlayerCurrencyView::shownValue);
    registry.Class<PlayerMoneyView, PlayerCurrencyView>("HalvernTools.ECSGame.Player.Money.PlayerMoneyView")
        .Field("income", &PlayerMoneyView::income)
        .Field("dollarSign", &PlayerMoneyView::dollarSign)
        .Field("shownIncome", &PlayerMoneyView::shownIncome);
    registry.Class<HardCurrencyView, PlayerCurrencyView>("HalvernTools.ECSGame.HardCurrencyView")
        .Field("notEnoughTween", &HardCurrencyView::notEnoughTween);
    registry.Class<IncomeMultiplierView, Engine::Component>("HalvernTools.ECSGame.Player.Money.IncomeMultiplierView")
        .Field("activeParent", &IncomeMultiplierView::activeParent)
        .Field("multiplierLabel", &IncomeMultiplierView::multiplierLabel)
        .Field("remainingTime", &IncomeMultiplierView::remainingTime);
    // The coin meshes and materials are assets the scene form does not hold.
    registry.Class<MoneySoakEffect, Engine::Component>("HalvernTools.ECSGame.Player.Money.MoneySoakEffect")
        .Field("parent", &MoneySoakEffect::parent)
        .Field("bonusParent", &MoneySoakEffect::bonusParent)
        .Field("particleSystem", &MoneySoakEffect::particleSystem)
        .Field("softMesh", &MoneySoakEffect::softMesh, false)
        .Field("softMat", &MoneySoakEffect::softMat, false)
        .Field("hardMesh", &MoneySoakEffect::hardMesh, false)
        .Field("hardMat", &MoneySoakEffect::hardMat, false)
        .Field("explosionDuration", &MoneySoakEffect::explosionDuration)
        .Field("countingDuration", &MoneySoakEffect::countingDuration)
        .Field("particleFlyDuration", &MoneySoakEffect::particleFlyDuration);
}

}  // namespace HalvernTools::ECSGame::Player::Money
