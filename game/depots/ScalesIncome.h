#pragma once

// The scales' income counter: a coin depot whose amount is the money earned by the fruit on the
// pan. Each landing fruit adds its price (with CoinValue back at 1). When a transfer into the
// scales ends, the income is paid: doubled (ScalesConfig) when the pan was filled beyond the
// threshold, with the doubling animation; above MaxCoins money it is cut into coins of
// income / MaxCoins each (what does not fill a whole coin is not paid); the coins fly to the coin
// target under the money icon, one every 0.05 s. The label shows CoinValue x Amount. Main thread
// only.
//
// The counter's capacity comes from the scene and must hold the largest payout (a full basket of
// the dearest fruit, doubled), or the setter clamps money away. A payout that cannot start (the
// coin target busy or full, or none in the scene) leaves the income in the counter.

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/ParticleSystem.h"
#include "engine/math/Color.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "game/depots/ScalesDepot.h"
#include "kit/depots/CoinsDepot.h"

namespace Pomvale {

class ScalesIncome final : public HcUtils::CoinsDepot {
public:
    static constexpr int MaxCoins = 15;

    Engine::Handle<ScalesDepot> scalesDepot;
    Engine::Handle<Engine::Label> text;
    Engine::Handle<Engine::Label> x2Text;
    Engine::Handle<Engine::ParticleSystem> x2Particles;

    // Follows the scales' FruitAdded, TransferFinished and ValuesChanged and its own ValuesChanged.
    void Awake() override;
    void OnDestroy() override;

    // A fruit landed: CoinValue = 1, Amount + its price.
    void OnFruitAdded(HcUtils::FruitResource& fruit);
    // The payout (see the header comment).
    void Payout();
    // The doubling label pops up, rises and fades; the particles are switched on.
    void PlayX2();
    // The label shows (int)(CoinValue x Amount).
    void UpdateText();

private:
    // The second half of the doubling animation: settle, rise and fade.
    void SettleX2();
    // Ends the doubling animation: its colour back, the label hidden.
    void StopX2();

    Engine::Handle<ScalesDepot> subscribed;
    int fruitListener = 0;
    int finishedListener = 0;
    int valuesListener = 0;
    std::vector<Engine::TweenHandle> x2Tweens;
    Engine::Color x2Color;
    bool x2Playing = false;
};

}  // namespace Pomvale
