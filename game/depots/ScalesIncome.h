#pragma once

// The scales' income counter: a coin depot that holds the money earned by the fruit on the pan and
// pays it in coins. Each landing fruit adds its price (with CoinValue back at 1). When a transfer
// into the scales ends, its income is paid: doubled (ScalesConfig) when the pan was filled beyond
// the threshold, with the doubling animation; above MaxCoins money it is cut into coins of
// income / MaxCoins each; the whole income stands on the label for standSeconds (of game time),
// so that the player reads what the sale earned, and then the coins fly to the coin target under
// the money icon, one every 0.05 s, and what they do not carry (less than one coin) stays in the
// counter until the last of them has landed, then it is paid into the money: the money rises by
// exactly the income. The label shows the money the counter holds: its coins at their value, what
// they leave over and the income waiting to be paid. Main thread only.
//
// Rules that hold beyond the plain flow:
//   - while a payout runs, the counter's amount is that payout's coins not yet fired; the fruit
//     that land while a payout runs or an income stands are held apart until their own transfer
//     ends, and an income whose transfer ends meanwhile waits, stands in its turn once the running
//     payout has ended and is then paid; the coin target takes one payout at a time and is given
//     its coin value only when that payout starts, so every coin pays the value of its own payout;
//   - a payout that cannot start (no coin target in the scene, or the target busy or full) keeps
//     its income, which is tried again every frame (a missing target is logged once); a payout that
//     ends with coins not fired (the target had no room) keeps them, and what they left over, for
//     the next payout;
//   - what the counter still owes (its money, the fruit on their way to the pan at their price, its
//     coins on their way to the coin target at their value) is kept on the player record at every
//     change, and the next start pays it into the money at once: a quit during a sale loses nothing
//     and pays nothing twice; a saved debt above what one sale can earn (a full basket of the
//     dearest fruit, doubled) is refused as a damaged record, as a negative one is;
//   - a new world (a reset from the developer panel) drops the old world's sale: the counter starts
//     empty and pays only what the new world's record owes. The game root has stopped what flew
//     and ended the transfers before.
//
// The counter's capacity comes from the scene and must hold the income of a full basket of the
// dearest fruit, or the setter clamps money away.

#include <cstdint>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Event.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/math/Color.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "game/depots/ScalesDepot.h"
#include "kit/depots/CoinsDepot.h"

namespace Pomvale {

class PomvaleRoot;

class ScalesIncome final : public HcUtils::CoinsDepot {
public:
    static constexpr int MaxCoins = 15;
    // How long the whole income of a sale stands on the label before its first coin leaves.
    static constexpr float standSeconds = 1.0f;

    Engine::Handle<ScalesDepot> scalesDepot;
    Engine::Handle<Engine::Label> text;
    Engine::Handle<Engine::Label> x2Text;
    Engine::Handle<Engine::ParticleSystem> x2Particles;

    // Follows the scales' FruitAdded, TransferFinished, ValuesChanged and fruit on their way, and
    // its own ValuesChanged and TransferFinished.
    void Awake() override;
    // Pays what the counter owed at the last save, then follows the coin target's coins on their
    // way and keeps what it owes on the player record from now on; follows the root's new worlds.
    void Start() override;
    void OnDestroy() override;
    // The base step, then a payout that is waiting starts once its income has stood on the label
    // and the coin target can take it.
    void Update() override;

    // A fruit landed: its price is added to the income (see the header comment).
    void OnFruitAdded(HcUtils::FruitResource& fruit);
    // A transfer into the scales ended: its income is paid (see the header comment).
    void Payout();
    // The doubling label pops up, rises and fades; the particles are switched on.
    void PlayX2();
    // The label shows Held().
    void UpdateText();

    // The money the counter holds: its coins not yet fired at CoinValue each, what the running
    // payout's coins leave over, and the income waiting for a payout.
    [[nodiscard]] std::int64_t Held() const;
    // What the counter still owes: Held(), the fruit on their way to the pan at their price, and
    // its coins on their way to the coin target at the target's coin value.
    [[nodiscard]] std::int64_t Unpaid() const;

private:
    // The counter's own transfer to the coin target runs.
    [[nodiscard]] bool Paying() const { return CurrentTransfer() != 0; }
    // The coin target's depot as a coin depot; nullptr when the scene has none.
    [[nodiscard]] static HcUtils::CoinsDepot* CoinTarget();
    // Follows the coins on their way to that coin target (the one paid into), and no other's.
    void Watch(HcUtils::CoinsDepot& coins);
    // Starts the payout of the waiting income when the coin target can take it now.
    void PayDue();
    // The counter's own transfer ended: coins the target had no room for wait again.
    void OnPayoutFinished();
    // A coin landed at the coin target: once the payout's last coin is in, what the coins leave
    // over is paid.
    void OnCoinLanded();
    // Pays what the running payout's coins leave over into the money.
    void PayLeftOver();
    // Pays into the money what the player record says the counter owed at the last save.
    void PayOwed();
    // A new world: the old world's income, coins and doubling are dropped, then PayOwed.
    void StartAgain();
    // Writes Unpaid() on the player record (from the start step on).
    void SaveUnpaid();
    // The income changed without the amount: the label and the record follow, as for ValuesChanged.
    void MoneyChanged();
    // The second half of the doubling animation: settle, rise and fade.
    void SettleX2();
    // Ends the doubling animation: its colour back, the label hidden.
    void StopX2();

    std::int64_t landedDuringPayout = 0;   // income of fruit landed while a payout runs or an income stands
    float stood = 0.0f;                    // seconds the waiting income has stood on the label whole
    std::int64_t due = 0;                  // income whose transfer has ended, not yet in coins
    std::int64_t leftOver = 0;             // of the running payout, what its coins do not carry
    bool started = false;
    bool missingTargetLogged = false;
    Engine::Handle<ScalesDepot> subscribed;
    Engine::Connection ownValuesListener;
    Engine::Connection ownFinishedListener;
    Engine::Connection fruitListener;
    Engine::Connection finishedListener;
    Engine::Connection valuesListener;
    Engine::Connection panFlightsListener;
    Engine::Handle<HcUtils::CoinsDepot> watchedTarget;
    Engine::Connection targetFlightsListener;
    Engine::Handle<PomvaleRoot> subscribedRoot;
    Engine::Connection worldListener;
    std::vector<Engine::TweenHandle> x2Tweens;
    Engine::Color x2Color;
    bool x2Playing = false;
};

}  // namespace Pomvale
