#include "game/depots/ScalesIncome.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "game/GameConfig.h"
#include "game/depots/CoinsTarget.h"
#include "game/depots/ScalesConfig.h"
#include "game/plants/TreesConfig.h"

namespace Pomvale {
namespace {

constexpr float popSeconds = 0.4f;
constexpr float popScale = 1.2f;
constexpr float settleSeconds = 0.2f;
constexpr float settleScale = 1.1f;
constexpr float riseSeconds = 2.0f;
constexpr float riseHeight = 40.0f;

Engine::Vector3 Uniform(float scale) { return {scale, scale, scale}; }

}  // namespace

void ScalesIncome::Awake() {
    const Engine::Handle<ScalesIncome> self(this);
    ValuesChanged.AddListener([self] {
        if (ScalesIncome* income = self.Get()) income->UpdateText();
    });
    ScalesDepot* scales = scalesDepot.Get();
    if (scales == nullptr) {
        Engine::Log::Error("ScalesIncome: '%s' has no scales to count", gameObject().name().c_str());
        return;
    }
    fruitListener = scales->FruitAdded.AddListener([self](HcUtils::FruitResource& fruit) {
        if (ScalesIncome* income = self.Get()) income->OnFruitAdded(fruit);
    });
    finishedListener = scales->TransferFinished.AddListener([self](HcUtils::IDepot& /*depot*/) {
        if (ScalesIncome* income = self.Get()) income->Payout();
    });
    valuesListener = scales->ValuesChanged.AddListener([self] {
        if (ScalesIncome* income = self.Get()) income->UpdateText();
    });
    subscribed = scales;
}

void ScalesIncome::OnDestroy() {
    StopX2();
    ScalesDepot* scales = subscribed.Get();
    if (scales == nullptr) return;
    scales->FruitAdded.RemoveListener(fruitListener);
    scales->TransferFinished.RemoveListener(finishedListener);
    scales->ValuesChanged.RemoveListener(valuesListener);
}

void ScalesIncome::OnFruitAdded(HcUtils::FruitResource& fruit) {
    SetCoinValue(1.0f);
    SetAmount(Amount() + GameConfig<TreesConfig>().GetFruitPrice(fruit.Type()));
    // The amount may already have been the same: the label still shows the coin value of 1.
    UpdateText();
}

void ScalesIncome::Payout() {
    const ScalesConfig& config = GameConfig<ScalesConfig>();
    const ScalesDepot* scales = subscribed.Get();
    if (scales != nullptr && scales->CapFill() > config.Scales_x2_Threshold_Percents / 100.0f) {
        SetAmount(SaturatingTruncate(config.Scales_x2_Multiplier * static_cast<float>(Amount())));
        PlayX2();
    }
    if (Amount() > MaxCoins) {
        SetCoinValue(static_cast<float>(Amount() / MaxCoins));
        SetAmount(SaturatingTruncate(static_cast<float>(Amount()) / CoinValue()));
    }
    CoinsTarget* target = CoinsTarget::instance();
    HcUtils::CoinsDepot* coins = target != nullptr ? dynamic_cast<HcUtils::CoinsDepot*>(target->Depot()) : nullptr;
    if (coins == nullptr) {
        Engine::Log::Error("ScalesIncome: no coin target in the scene to pay %d coins of %g into", Amount(),
                           static_cast<double>(CoinValue()));
    } else {
        coins->SetCoinValue(CoinValue());
        (void)Transfer(*coins, HcUtils::ResourceType::Default);
    }
    UpdateText();
}

void ScalesIncome::UpdateText() {
    Engine::Label* label = text.Get();
    if (label == nullptr) return;
    label->text = std::to_string(SaturatingTruncate(CoinValue() * static_cast<float>(Amount())));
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
