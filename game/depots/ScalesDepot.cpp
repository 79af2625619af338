/*
 * Handles a landing fruit in two parts: Add does the counting through the base depot, while
 * AddFruit keeps the object, announces it and arranges its price. A finished transfer runs
 * SendFruitOff, which starts the departures and listens for each fruit's Disposed. That event
 * leads back through OnFruitDisposed to OnFruitGone, where the lists and the amount are brought
 * down together. Prices run beside this, shown at once or queued in a lane that one detached
 * routine empties.
 */
#include "game/depots/ScalesDepot.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Awaitables.h"
#include "foundation/UtilsRandom.h"
#include "game/GameConfig.h"
#include "game/PomvaleRoot.h"
#include "game/plants/TreesConfig.h"
#include "game/player/PlayerConfig.h"
#include "kit/effects/EffectsManager.h"

namespace Pomvale {
namespace {

constexpr float landingSpread = 0.2f;

}  // namespace

float ScalesDepot::MaxCap() const { return static_cast<float>(GameConfig<PlayerConfig>().FruitsBasketVolume); }

float ScalesDepot::CapFill() const {
    const float fill = static_cast<float>(Amount()) / MaxCap();
    // A basket volume of 0 from a balance file gives 0 / 0 for an empty pan: that counts as empty.
    if (!(fill > 0.0f)) return 0.0f;
    // More fruit than the volume counts as full, and so does fruit on the pan with a volume of 0,
    // where the division gives infinity.
    return std::min(fill, 1.0f);
}

Engine::Transform* ScalesDepot::Transform() {
    if (Engine::Transform* target = _targetTr.Get()) return target;
    return &transform();
}

void ScalesDepot::Add(HcUtils::ResourceType kind) {
    // Only a landing point that is set gets moved: the fallback in Transform() is the pan itself,
    // which has to stay put.
    if (Engine::Transform* target = _targetTr.Get()) {
        const float a = HalvernTools::Utils::Random(-landingSpread, landingSpread);
        const float b = HalvernTools::Utils::Random(-landingSpread, landingSpread);
        target->SetLocalPosition({a, 1.0f, b});
    }
    SimpleDepot::Add(kind);
}

void ScalesDepot::AddFruit(HcUtils::FruitResource& fruit) {
    fruits.emplace_back(&fruit);
    // Raised before the check for effects, so listeners that count income hear of the fruit in a
    // scene without an effects manager too.
    FruitAdded.Invoke(fruit);
    if (HcUtils::EffectsManager::instance() == nullptr) return;
    // The lane that can start it soonest, the next one in turn when both can as soon.
    const float now = Engine::Time::time();
    const int other = 1 - nextPriceLane;
    // The strict comparison leaves a tie to the lane whose turn it is. Four fruit landing at 10.0
    // s on idle lanes get left 10.0, right 10.0, left 10.2 and right 10.2.
    const int lane = NextStart(priceLanes[static_cast<std::size_t>(other)], now) <
                             NextStart(priceLanes[static_cast<std::size_t>(nextPriceLane)], now)
                         ? other
                         : nextPriceLane;
    nextPriceLane = 1 - lane;
    // From the fruit's height, beside the pan's middle: a fruit landing farther back would start
    // its price higher on the screen, into the one before it in its lane.
    Engine::Vector3 at = fruit.transform().position();
    at.x = transform().position().x + (lane == 0 ? -priceLaneOffset : priceLaneOffset);
    at.z = transform().position().z;
    const int price = GameConfig<TreesConfig>().GetFruitPrice(fruit.Type());
    PriceLane& shownIn = priceLanes[static_cast<std::size_t>(lane)];
    // While the lane's routine runs, a new price queues even if the period has passed, so it
    // cannot overtake those waiting.
    if (!shownIn.playing && shownIn.lastStart + priceLanePeriod <= now) {
        PlayPrice(shownIn, price, at);
        return;
    }
    shownIn.waiting.push_back({price, at});
    if (!shownIn.playing) {
        // Keeps the lane to one routine: prices that land while it runs only join the queue.
        shownIn.playing = true;
        Engine::StartDetached(PlayWaitingPrices(lane));
    }
}

float ScalesDepot::NextStart(const PriceLane& lane, float now) {
    // With the last start at 9.9, the time now 10.0 and one price waiting, that one goes at 10.1
    // and a further one could start at 10.3.
    return std::max(now, lane.lastStart + priceLanePeriod) + static_cast<float>(lane.waiting.size()) * priceLanePeriod;
}

void ScalesDepot::PlayPrice(PriceLane& lane, int price, Engine::Vector3 at) {
    lane.lastStart = Engine::Time::time();
    if (HcUtils::EffectsManager* effects = HcUtils::EffectsManager::instance()) effects->PlayAddFruitEffect(price, at);
}

Engine::Task<void> ScalesDepot::PlayWaitingPrices(int lane) {
    // The routine is detached and keeps a reference into this depot across its waits, so it has to
    // end with the depot.
    co_await Engine::CancelWhenDead(this);
    PriceLane& shownIn = priceLanes[static_cast<std::size_t>(lane)];
    while (!shownIn.waiting.empty()) {
        // Timed from the start the price before it actually had, so a frame that ends late
        // only spaces them more.
        const float wait = shownIn.lastStart + priceLanePeriod - Engine::Time::time();
        if (wait > 0.0f) co_await Engine::WaitForSeconds(wait);
        // Taken off the queue only after the wait, so that NextStart still counts it until it
        // plays.
        const PriceLane::Waiting next = shownIn.waiting.front();
        shownIn.waiting.pop_front();
        PlayPrice(shownIn, next.price, next.at);
    }
    shownIn.playing = false;
}

void ScalesDepot::Awake() { transferFinished = TransferFinished.Connect(this, &ScalesDepot::SendFruitOff); }

void ScalesDepot::Start() {
    PomvaleRoot* root = PomvaleRoot::instance();
    MoneyController = root != nullptr ? root->money : nullptr;
    worldListener = FollowNewWorlds(*this, &ScalesDepot::StartAgain, subscribedRoot);
}

void ScalesDepot::OnDestroy() { worldListener.Reset(); }

void ScalesDepot::StartAgain() {
    EndTransfer();
    // Moved out before the loop, because disposing of a leaving fruit can lead to OnFruitGone,
    // which erases from the member list.
    const std::vector<Engine::Handle<HcUtils::FruitResource>> lying = std::move(fruits);
    fruits.clear();
    leaving.clear();
    for (const Engine::Handle<HcUtils::FruitResource>& fruit : lying) {
        if (HcUtils::FruitResource* alive = fruit.Get()) alive->Dispose();
    }
    // Set outright because only leaving fruit have a handler that spends a unit: with 5 on the pan
    // and 2 of them leaving, the handlers account for 2 at most.
    SetAmount(0);
    PomvaleRoot* root = subscribedRoot.Get();
    MoneyController = root != nullptr ? root->money : nullptr;
}

void ScalesDepot::SendFruitOff() {
    std::erase_if(leaving, [](const Engine::Handle<HcUtils::FruitResource>& fruit) { return !fruit; });
    // The last to land comes first.
    std::vector<HcUtils::FruitResource*> going;
    // Gathered into a list of its own first, as a fruit that goes changes both fruits and leaving.
    for (auto it = fruits.rbegin(); it != fruits.rend(); ++it) {
        HcUtils::FruitResource* fruit = it->Get();
        if (fruit == nullptr) continue;
        if (std::find(leaving.begin(), leaving.end(), *it) != leaving.end()) continue;
        going.push_back(fruit);
    }
    const float n = static_cast<float>(going.size());
    for (std::size_t i = 0; i < going.size(); ++i) {
        HcUtils::FruitResource& fruit = *going[i];
        leaving.emplace_back(&fruit);
        // Listed and connected before it is set moving, so its end is noticed however soon it
        // comes.
        departures.emplace_back(&fruit, fruit.Disposed.Connect(this, &ScalesDepot::OnFruitDisposed));
        // The share grows with the place in the order: four fruit get 0, 0.25, 0.5 and 0.75, and
        // it never reaches 1.
        fruit.MoveFromWages(static_cast<float>(i) / n);
    }
}

void ScalesDepot::OnFruitDisposed(HcUtils::IResource& fruit) {
    // The handler leaves the fruit's event as it runs: a pooled fruit carries no old handler.
    std::erase_if(departures, [&fruit](const Departure& departure) {
        return static_cast<HcUtils::IResource*>(departure.first.Get()) == &fruit;
    });
    OnFruitGone(fruit);
}

void ScalesDepot::OnFruitGone(HcUtils::IResource& fruit) {
    const auto same = [&fruit](const Engine::Handle<HcUtils::FruitResource>& kept) {
        return static_cast<HcUtils::IResource*>(kept.Get()) == &fruit;
    };
    std::erase_if(fruits, same);
    // A pooled fruit can land here again; if it were still listed as leaving, SendFruitOff would
    // pass it over.
    std::erase_if(leaving, same);
    Spend(Type());
}

}  // namespace Pomvale
