#pragma once

// The scales' pan: a simple depot that keeps the fruit landing on it. Each arriving fruit aims at
// the landing point (_targetTr), which jumps to a random spot above the pan for the next one; a
// fruit that lands stays on the pan as a physics body, is announced (FruitAdded) and shows its
// price floating up beside the pan. When a transfer into the scales ends, the fruit leave the pan, the last to
// land first: each rises and vanishes, and the pan's amount drops by one as each is gone.
// CapFill is the pan's fill against the basket's capacity (PlayerConfig.FruitsBasketVolume).
// Main thread only.
//
// The floating prices of one sale take turns in two lanes, left and right of the pan, so that the
// income label over the heap stays clear, and the prices of one lane start priceLanePeriod apart,
// so each has risen out of the way before the next one in its lane starts: fruit landing together
// (several in a frame that took long, or at a high game speed) show their prices one after the
// other rather than one over another.
//
// A fruit already leaving (a second transfer ended while it still rose) is not sent off again, so
// each fruit lowers the amount exactly once. A new world (a reset from the developer panel) finds
// the pan empty: the old world's fruit on it go at once.

#include <array>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/tasks/Task.h"
#include "kit/depots/SimpleDepot.h"
#include "kit/resources/FruitResource.h"

namespace Pomvale {

class PomvaleMoneyController;
class PomvaleRoot;

class ScalesDepot final : public HcUtils::SimpleDepot, public HcUtils::IFruitReceiver {
public:
    using SimpleDepot::Transfer;

    Engine::Handle<Engine::Transform> _targetTr;                  // the landing point
    std::vector<Engine::Handle<HcUtils::FruitResource>> fruits;   // lying on the pan, in landing order
    Engine::Event<HcUtils::FruitResource&> FruitAdded;
    PomvaleMoneyController* MoneyController = nullptr;            // taken at start; not used further

    // FruitsBasketVolume as a float; Amount / MaxCap clamped to 0..1.
    [[nodiscard]] float MaxCap() const;
    [[nodiscard]] float CapFill() const;

    // The landing point; the depot's own transform when it is not set.
    [[nodiscard]] Engine::Transform* Transform() override;
    // The landing point moves to (a, 1, b) locally, a and b each between -0.2 and 0.2, then the
    // base Add.
    void Add(HcUtils::ResourceType kind) override;
    // Lays the fruit on the pan, raises FruitAdded and floats its price (TreesConfig) up from the
    // fruit's height in the next lane, beside the pan's middle.
    void AddFruit(HcUtils::FruitResource& fruit) override;
    // How far the lanes of the floating prices stand left and right of the pan, in world units.
    static constexpr float priceLaneOffset = 1.9f;
    // Seconds (game time) between the starts of two prices in one lane: a basket's pace, one
    // fruit every 0.1 s, over the two lanes.
    static constexpr float priceLanePeriod = 0.2f;

    // Follows its own TransferFinished.
    void Awake() override;
    // Takes the money controller; follows the root's new worlds.
    void Start() override;
    void OnDestroy() override;

private:
    // The fruit on the pan leave it (see the header comment).
    void SendFruitOff();
    // A leaving fruit was disposed: its handler goes, then OnFruitGone.
    void OnFruitDisposed(HcUtils::IResource& fruit);
    // A leaving fruit is gone: off the pan, one unit less.
    void OnFruitGone(HcUtils::IResource& fruit);
    // A new world: every fruit on the pan, leaving or not, goes back to its pool; the pan is empty.
    void StartAgain();
    // The prices of one lane: each starts priceLanePeriod after the one before it in the lane
    // started (later when a frame ends later), those waiting in the order their fruit landed.
    struct PriceLane {
        struct Waiting {
            int price;
            Engine::Vector3 at;
        };
        std::deque<Waiting> waiting;
        float lastStart = -1e9f;   // game time
        bool playing = false;      // its routine plays the waiting ones
    };
    // When the lane could start one more price: after those waiting, one period apart.
    [[nodiscard]] static float NextStart(const PriceLane& lane, float now);
    void PlayPrice(PriceLane& lane, int price, Engine::Vector3 at);
    Engine::Task<void> PlayWaitingPrices(int lane);

    std::vector<Engine::Handle<HcUtils::FruitResource>> leaving;
    // Each leaving fruit's Disposed handler, kept until the fruit is gone.
    using Departure = std::pair<Engine::Handle<HcUtils::FruitResource>, Engine::Connection>;
    std::vector<Departure> departures;
    int nextPriceLane = 0;
    std::array<PriceLane, 2> priceLanes;   // left, right
    Engine::Handle<PomvaleRoot> subscribedRoot;
    Engine::Connection worldListener;
    Engine::Connection transferFinished;
};

}  // namespace Pomvale
