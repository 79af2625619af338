#pragma once

// Base of the on-screen currency counters: a label that rolls toward the real balance every frame
// (at a speed proportional to the larger of the shown and the real value, so any change takes
// about 1 / addSpeed seconds of game time), and the currency icon's bump when a coin lands.
// Scene components; the last counter created is the static instance. Main thread only.

#include <string>

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/ui/Label.h"
#include "ui/TweenInTime.h"

namespace HalvernTools::ECSGame::Player::Money {

class PlayerCurrencyView : public Engine::Component {
public:
    Engine::Handle<Engine::Label> money;
    float addSpeed = 10.0f;
    // The icon's bump; its object's position is where the coins fly.
    Engine::Handle<TweenInTime> moneyIcoTween;
    double shownValue = 0.0;

    // The counter created last; nullptr once it is destroyed.
    [[nodiscard]] static PlayerCurrencyView* instance() noexcept { return currentCurrency.Get(); }

    void Awake() override;
    [[nodiscard]] virtual double realValue() const = 0;
    virtual void ShowValue(double value);
    // One vibration of the default kind and one play of the icon's bump.
    virtual void Bump();
    void Update() override;

    // Sets the shown value at once, without rolling.
    void Show(double value);

    // "$" and the amount with suffixes, or the amount alone without dollarSign.
    [[nodiscard]] static std::string ToShownMoney(double amount, bool dollarSign);

protected:
    // One frame of rolling: shown moves toward real by at most max(|shown|, |real|) x addSpeed x the
    // game delta, landing exactly on it within one step.
    [[nodiscard]] double Rolled(double shown, double real) const;

private:
    static inline Engine::Handle<PlayerCurrencyView> currentCurrency;
};

}  // namespace HalvernTools::ECSGame::Player::Money
