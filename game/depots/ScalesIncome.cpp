#include "game/depots/ScalesIncome.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "game/GameConfig.h"
#include "game/PomvaleRoot.h"
#include "game/depots/CoinsTarget.h"
#include "game/depots/ScalesConfig.h"
#include "game/levels/PomvaleMoneyController.h"
#include "game/plants/TreesConfig.h"
#include "game/player/PlayerCharacterController.h"
#include "game/player/PlayerConfig.h"

namespace Pomvale {
namespace {

constexpr float popSeconds = 0.4f;
constexpr float popScale = 1.2f;
constexpr float settleSeconds = 0.2f;
constexpr float settleScale = 1.1f;
constexpr float riseSeconds = 2.0f;
constexpr float riseHeight = 40.0f;

Engine::Vector3 Uniform(float scale) { return {scale, scale, scale}; }

// Money sums in 64 bits, so prices from a balance file cannot overflow them; an amount stays in
// the int range.
int ClampToInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::int64_t PriceOf(HcUtils::ResourceType kind) { return GameConfig<TreesConfig>().GetFruitPrice(kind); }

// What so many coins of that value carry, truncated; 0 for no coins (or a value that is no number).
std::int64_t Worth(float coinValue, int coins) {
    const double worth = static_cast<double>(coinValue) * static_cast<double>(coins);
    if (!(worth > 0.0)) return 0;
    // Far beyond any payout; the cap keeps the conversion defined.
    return worth < 1.0e15 ? static_cast<std::int64_t>(worth) : static_cast<std::int64_t>(1.0e15);
}

// The most a sale can owe: a full basket of the dearest fruit, multiplied for a pan filled beyond
// the threshold. A saved debt above it can only come from a damaged record.
std::int64_t MostASaleCanOwe() {
    const TreesConfig& trees = GameConfig<TreesConfig>();
    const int dearest =
        std::max({trees.GetFruitPrice(HcUtils::ResourceType::Apple), trees.GetFruitPrice(HcUtils::ResourceType::Lemon),
                  trees.GetFruitPrice(HcUtils::ResourceType::Cherry)});
    const double multiplier = std::max(static_cast<double>(GameConfig<ScalesConfig>().Scales_x2_Multiplier), 1.0);
    const double most =
        static_cast<double>(GameConfig<PlayerConfig>().FruitsBasketVolume) * static_cast<double>(dearest) * multiplier;
    // Balance values out of all measure (or no number) are held to what the money can count.
    if (!(most > 0.0)) return 0;
    return most < 1.0e15 ? static_cast<std::int64_t>(most) : static_cast<std::int64_t>(1.0e15);
}

}  // namespace

void ScalesIncome::Awake() {
    ownValuesListener = ValuesChanged.Connect(this, [](ScalesIncome& income) {
        income.UpdateText();
        income.SaveUnpaid();
    });
    ownFinishedListener = TransferFinished.Connect(this, &ScalesIncome::OnPayoutFinished);
    ScalesDepot* scales = scalesDepot.Get();
    if (scales == nullptr) {
        Engine::Log::Error("ScalesIncome: '%s' has no scales to count", gameObject().name().c_str());
        return;
    }
    fruitListener = scales->FruitAdded.Connect(this, &ScalesIncome::OnFruitAdded);
    finishedListener = scales->TransferFinished.Connect(this, &ScalesIncome::Payout);
    valuesListener = scales->ValuesChanged.Connect(this, &ScalesIncome::UpdateText);
    panFlightsListener = scales->UnitsOnTheWayChanged.Connect(this, &ScalesIncome::SaveUnpaid);
    subscribed = scales;
}

void ScalesIncome::Start() {
    if (HcUtils::CoinsDepot* coins = CoinTarget()) Watch(*coins);
    PayOwed();
    UpdateText();
    worldListener = FollowNewWorlds(*this, &ScalesIncome::StartAgain, subscribedRoot);
}

void ScalesIncome::StartAgain() {
    // Nothing runs or flies by now; a transfer left over would still end into the old sale.
    EndTransfer();
    landedDuringPayout = 0;
    due = 0;
    stood = 0.0f;
    leftOver = 0;
    SetCoinValue(1.0f);
    SetAmount(0);
    StopX2();
    // Switched off as a new game has them: left on, they would burst again at the next doubling
    // only, and show where a new game shows nothing.
    if (Engine::ParticleSystem* particles = x2Particles.Get()) particles->gameObject().SetActive(false);
    started = false;
    missingTargetLogged = false;
    PayOwed();
    UpdateText();
}

void ScalesIncome::Watch(HcUtils::CoinsDepot& coins) {
    if (watchedTarget.Get() == &coins) return;
    targetFlightsListener = coins.UnitsOnTheWayChanged.Connect(this, &ScalesIncome::OnCoinLanded);
    watchedTarget = &coins;
}

void ScalesIncome::OnDestroy() {
    StopX2();
    worldListener.Reset();
    targetFlightsListener.Reset();
    fruitListener.Reset();
    finishedListener.Reset();
    valuesListener.Reset();
    panFlightsListener.Reset();
}

void ScalesIncome::Update() {
    CoinsDepot::Update();
    if (due == 0) return;
    // It stands only while the label shows it whole, not while a payout before it counts down.
    if (!Paying()) stood += Engine::Time::deltaTime();
    PayDue();
}

void ScalesIncome::OnFruitAdded(HcUtils::FruitResource& fruit) {
    const std::int64_t price = PriceOf(fruit.Type());
    if (Paying() || due != 0) {
        // The amount is the running payout's coins, or it is cleared for the standing income's:
        // this fruit waits for its own payout. Like the amount, the income never drops below 0.
        landedDuringPayout = std::max<std::int64_t>(landedDuringPayout + price, 0);
        MoneyChanged();
        return;
    }
    SetCoinValue(1.0f);
    SetAmount(ClampToInt(static_cast<std::int64_t>(Amount()) + price));
    // The amount may already have been the same: the label still shows the coin value of 1.
    UpdateText();
}

void ScalesIncome::Payout() {
    std::int64_t income = landedDuringPayout;
    if (!Paying()) income += Worth(CoinValue(), Amount());
    const ScalesConfig& config = GameConfig<ScalesConfig>();
    const ScalesDepot* scales = subscribed.Get();
    const bool doubled = scales != nullptr && scales->CapFill() > config.Scales_x2_Threshold_Percents / 100.0f;
    if (doubled) income = SaturatingTruncate(config.Scales_x2_Multiplier * static_cast<float>(income));
    // Moved to the waiting income before the amount is cleared, so the label never drops.
    landedDuringPayout = 0;
    due += std::max<std::int64_t>(income, 0);
    // The total on the label has changed: it stands anew.
    stood = 0.0f;
    if (!Paying()) SetAmount(0);
    if (doubled) PlayX2();
    PayDue();
    MoneyChanged();
}

void ScalesIncome::PayDue() {
    if (due <= 0 || Paying() || stood < standSeconds) return;
    HcUtils::CoinsDepot* coins = CoinTarget();
    if (coins == nullptr) {
        if (!missingTargetLogged) {
            Engine::Log::Error("ScalesIncome: no coin target in the scene to pay %lld into; the counter keeps it",
                               static_cast<long long>(due));
        }
        missingTargetLogged = true;
        return;
    }
    // Checked first: a payout that cannot start must not change the coin value of coins in flight.
    if (IsLocked(*coins) || coins->IsFull()) return;
    missingTargetLogged = false;
    float value = 1.0f;
    int count = ClampToInt(due);
    if (due > MaxCoins) {
        value = static_cast<float>(due / MaxCoins);
        count = SaturatingTruncate(static_cast<float>(due) / value);
    }
    // Less than one coin: it waits in the counter for the last coin.
    leftOver = std::max<std::int64_t>(due - Worth(value, count), 0);
    due = 0;
    Watch(*coins);
    SetCoinValue(value);
    SetAmount(count);
    coins->SetCoinValue(value);
    (void)Transfer(*coins, HcUtils::ResourceType::Default);
}

void ScalesIncome::OnPayoutFinished() {
    // Coins the target had no room for (or that a switched-off counter did not fire) are paid with
    // the next payout, and so is what the coins left over.
    if (Amount() > 0) {
        due += Worth(CoinValue(), Amount()) + leftOver;
        leftOver = 0;
        SetAmount(0);
        return;
    }
    // Every coin was fired and has landed (a coin that cannot fly lands without a flight).
    PayLeftOver();
}

void ScalesIncome::OnCoinLanded() {
    const HcUtils::CoinsDepot* coins = watchedTarget.Get();
    if (Paying() && Amount() == 0 && coins != nullptr && coins->UnitsOnTheWay().empty()) PayLeftOver();
    SaveUnpaid();
}

void ScalesIncome::PayLeftOver() {
    if (leftOver <= 0) return;
    PomvaleRoot* root = PomvaleRoot::instance();
    PomvaleMoneyController* money = root != nullptr ? root->money : nullptr;
    if (money == nullptr) {
        Engine::Log::Error("ScalesIncome: no money controller to pay %lld into; the counter keeps it",
                           static_cast<long long>(leftOver));
        due += leftOver;
        leftOver = 0;
        return;
    }
    const std::int64_t paid = leftOver;
    leftOver = 0;
    // The label and the record first, so that neither counts it twice while the money rises.
    MoneyChanged();
    money->AddMoney(static_cast<double>(paid), true);
}

void ScalesIncome::PayOwed() {
    PomvaleRoot* root = PomvaleRoot::instance();
    PlayerCharacterController* character = root != nullptr ? root->character : nullptr;
    if (character == nullptr) return;
    const std::int64_t owed = character->UnpaidIncome();
    const std::int64_t most = MostASaleCanOwe();
    if (owed < 0) {
        Engine::Log::Error("ScalesIncome: the save says the scales owe %lld, less than nothing; nothing is paid",
                           static_cast<long long>(owed));
    } else if (owed > most) {
        Engine::Log::Error(
            "ScalesIncome: the save says the scales owe %lld, more than a sale can earn (%lld); nothing is paid",
            static_cast<long long>(owed), static_cast<long long>(most));
    } else if (owed > 0) {
        PomvaleMoneyController* money = root->money;
        if (money == nullptr) {
            Engine::Log::Error(
                "ScalesIncome: no money controller to pay the %lld owed from the last game; it stays owed",
                static_cast<long long>(owed));
            return;
        }
        money->AddMoney(static_cast<double>(owed), true);
    }
    started = true;
    SaveUnpaid();
}

void ScalesIncome::SaveUnpaid() {
    if (!started) return;
    PomvaleRoot* root = PomvaleRoot::instance();
    if (root == nullptr || root->character == nullptr) return;
    root->character->SaveUnpaidIncome(Unpaid());
}

void ScalesIncome::MoneyChanged() {
    UpdateText();
    SaveUnpaid();
}

std::int64_t ScalesIncome::Held() const { return Worth(CoinValue(), Amount()) + leftOver + landedDuringPayout + due; }

std::int64_t ScalesIncome::Unpaid() const {
    std::int64_t owed = Held();
    if (const ScalesDepot* scales = subscribed.Get()) {
        for (const HcUtils::ResourceType kind : scales->UnitsOnTheWay()) owed += PriceOf(kind);
    }
    if (const HcUtils::CoinsDepot* coins = watchedTarget.Get()) {
        owed += Worth(coins->CoinValue(), static_cast<int>(coins->UnitsOnTheWay().size()));
    }
    return owed;
}

HcUtils::CoinsDepot* ScalesIncome::CoinTarget() {
    CoinsTarget* target = CoinsTarget::instance();
    return target != nullptr ? dynamic_cast<HcUtils::CoinsDepot*>(target->Depot()) : nullptr;
}

void ScalesIncome::UpdateText() {
    Engine::Label* label = text.Get();
    if (label == nullptr) return;
    const std::int64_t held = Held();
    label->text = std::to_string(held);
    // Nothing held, nothing shown: an idle "0" would stand over the scales on the title screen too.
    label->gameObject().SetActive(held != 0);
}

void ScalesIncome::PlayX2() {
    if (Engine::Label* label = x2Text.Get()) {
        // A doubling still on screen ends first, so its colour is the one remembered.
        StopX2();
        x2Color = label->color;
        x2Playing = true;
        // Shown first: a label waking for the first time may change its object's transform.
        label->gameObject().SetActive(true);
        Engine::Transform& shown = label->transform();
        shown.SetLocalPosition({0.0f, 0.0f, 0.0f});
        shown.SetLocalScale({0.0f, 0.0f, 0.0f});
        const Engine::Handle<ScalesIncome> self(this);
        x2Tweens.push_back(Engine::TweenLocalScale(shown, Uniform(popScale), popSeconds).OnComplete([self] {
            if (ScalesIncome* income = self.Get()) income->SettleX2();
        }));
    }
    if (Engine::ParticleSystem* particles = x2Particles.Get()) {
        particles->gameObject().SetActive(true);
        particles->Play();
    }
}

void ScalesIncome::SettleX2() {
    Engine::Label* label = x2Text.Get();
    if (label == nullptr) return;
    Engine::Transform& shown = label->transform();
    x2Tweens.push_back(Engine::TweenLocalScale(shown, Uniform(settleScale), settleSeconds));
    x2Tweens.push_back(Engine::TweenLocalY(shown, riseHeight, riseSeconds));
    const Engine::Handle<ScalesIncome> self(this);
    x2Tweens.push_back(Engine::TweenAlpha(*label, 0.0f, riseSeconds).OnComplete([self] {
        if (ScalesIncome* income = self.Get()) income->StopX2();
    }));
}

void ScalesIncome::StopX2() {
    for (Engine::TweenHandle& tween : x2Tweens) tween.Kill();
    x2Tweens.clear();
    if (!x2Playing) return;
    x2Playing = false;
    if (Engine::Label* label = x2Text.Get()) {
        label->color = x2Color;
        label->gameObject().SetActive(false);
    }
}

}  // namespace Pomvale
