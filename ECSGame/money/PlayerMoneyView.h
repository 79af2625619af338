#pragma once

// The soft-money counter: the balance (with "$" unless dollarSign is off) and an optional income
// line "+<income> /min", both rolling toward the money controller's values. The game's money view
// derives from it. Before the money controller exists the counter keeps what it shows.

#include "ECSGame/money/PlayerCurrencyView.h"

namespace HalvernTools::ECSGame::Player::Money {

class PlayerMoneyView : public PlayerCurrencyView {
public:
    Engine::Handle<Engine::Label> income;   // optional
    bool dollarSign = true;
    double shownIncome = 0.0;

    // The money counter created last; nullptr once it is destroyed.
    [[nodiscard]] static PlayerMoneyView* instance() noexcept { return currentMoney.Get(); }

    void Awake() override;
    [[nodiscard]] double realValue() const override;
    [[nodiscard]] double realIncome() const;
    void ShowValue(double value) override;
    virtual void ShowIncome(double value);
    void Update() override;

    // Sets and shows both values at once.
    void Show(double value, double incomeValue);

private:
    static inline Engine::Handle<PlayerMoneyView> currentMoney;
};

}  // namespace HalvernTools::ECSGame::Player::Money
