/*
 * Plays the coin burst of a chunked reward and publishes the timing by which the money controller
 * pays it. Awake derives the coin count and launch interval from the particle system, and
 * CurrentTiming hands them out. Update picks a reward entity in its explosion state and starts
 * Soak, which shows parent, waits out the burst and starts a FlyCoin per coin. The coins share the
 * particles buffer and countFlying, which Soak waits on before it hides parent. The active state
 * of parent doubles as the flag that keeps a second reward from starting.
 */
#include "ECSGame/money/MoneySoakEffect.h"

#include <algorithm>

#include "ECSGame/ECSUtils.h"
#include "ECSGame/money/PlayerMoneyView.h"
#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "engine/tasks/Awaitables.h"
#include "foundation/AsyncUtils.h"
#include "foundation/AwaitExtensions.h"
#include "foundation/UtilsScene.h"

namespace HalvernTools::ECSGame::Player::Money {

// Each call with a live instance refreshes lastSeen. That static outlives an engine run, so it is
// tagged with the runtime's serial and ignored when the serial differs.
SoakTiming MoneySoakEffect::CurrentTiming() {
    const std::uint64_t run = Engine::Runtime::Current().serial();
    if (const MoneySoakEffect* effect = instance()) {
        lastSeen = {run, effect->Timing()};
        return lastSeen.timing;
    }
    return lastSeen.runSerial == run ? lastSeen.timing : SoakTiming{};
}

// The count is clamped again because particlesCount is a public field and the money controller
// divides the reward by it.
SoakTiming MoneySoakEffect::Timing() const {
    return {explosionDuration, particleFlyDuration, std::max(1, particlesCount), timeBetweenParticlesLaunch};
}

bool MoneySoakEffect::isPlaying() const {
    const Engine::GameObject* shown = parent.Get();
    return shown != nullptr && shown->activeSelf();
}

PlayerCurrencyView* MoneySoakEffect::GetView(CurrencyType /*currency*/) { return PlayerMoneyView::instance(); }

void MoneySoakEffect::Awake() {
    ComponentHasInstance::Awake();
    Utils::SetActiveSafe(parent, false);
    // Coins must stay in the system until they have flown, so they outlive the burst and the
    // counting by 2 seconds: 2 + 2 + 2 = 6 with the defaults.
    const float lifetime = explosionDuration + countingDuration + 2.0f;
    int burstCount = 0;
    if (Engine::ParticleSystem* system = particleSystem.Get()) {
        system->Stop();
        particles.resize(static_cast<std::size_t>(std::max(0, system->maxParticles)));
        system->duration = lifetime;
        system->startLifetime = lifetime;
        if (!system->bursts.empty()) burstCount = system->bursts.front().count;
    } else {
        Engine::Log::Error("MoneySoakEffect: '%s' has no particle system; its rewards are paid in one coin",
                           gameObject().name().c_str());
    }
    if (burstCount < 1 && particleSystem.Get() != nullptr) {
        Engine::Log::Error("MoneySoakEffect: the first burst of '%s' has no coins; its rewards are paid in one coin",
                           gameObject().name().c_str());
    }
    // Every reward is paid in this many chunks, so there is always at least one.
    particlesCount = std::max(1, burstCount);
    // With the default durations and 10 coins this is (2.0 - 0.3) / 10 = 0.17 s. The last coin
    // then starts 1.53 s after the explosion and lands at 1.83 s, within countingDuration. The
    // count must already be at least 1 here.
    timeBetweenParticlesLaunch = (countingDuration - particleFlyDuration) / static_cast<float>(particlesCount);
    // Recorded at once, so the timing is known even if the effect goes away before anyone asks for
    // it.
    lastSeen = {Engine::Runtime::Current().serial(), Timing()};
}

void MoneySoakEffect::Update() {
    if (isPlaying()) return;
    Engine::EntityStore& store = ECSUtils::manager();
    // Entities of finished rewards are dropped, so the list does not grow with every reward paid.
    std::erase_if(animated, [&store](Engine::Entity entity) { return !store.Exists(entity); });
    ECSUtils::GetAllEntitiesWith<MoneySoaking>(entities);
    for (Engine::Entity entity : entities) {
        const MoneySoaking soaking = store.GetComponent<MoneySoaking>(entity);
        if (soaking.state != MoneySoaking::State::Explosion) continue;
        // Game time may run slower than the animation: a reward still exploding after its animation
        // ended is not animated again.
        if (std::find(animated.begin(), animated.end(), entity) != animated.end()) continue;
        // Recorded before Soak starts, so a reward whose animation ends early, for instance
        // without a parent, is not tried again every frame.
        animated.push_back(entity);
        AwaitExtensions::StartAsync(Soak(soaking));
        return;
    }
}

Engine::Task<void> MoneySoakEffect::Soak(MoneySoaking soaking) {
    if (isPlaying()) co_return;
    co_await Engine::CancelWhenDead(this);
    Engine::GameObject* shown = parent.Get();
    if (shown == nullptr) {
        Engine::Log::Error("MoneySoakEffect: '%s' has no parent to show", gameObject().name().c_str());
        co_return;
    }
    shown->SetActive(true);
    if (Engine::GameObject* bonus = bonusParent.Get()) bonus->SetActive(soaking.bonus);
    // Held as a handle because the counter may be destroyed during the waits below; it is looked
    // up again at each use.
    const Engine::Handle<PlayerCurrencyView> view = GetView(soaking.currency);

    const bool hard = soaking.currency == CurrencyType::Hard;
    if (Engine::ParticleSystem* system = particleSystem.Get()) {
        // Switched on for every burst because the previous reward's flight phase left it off.
        system->limitVelocityOverLifetimeEnabled = true;
        if (auto* renderer = system->GetComponent<Engine::ParticleSystemRenderer>()) {
            renderer->mesh = hard ? hardMesh : softMesh;
            renderer->material = hard ? hardMat : softMat;
        }
        system->Play();
    }
    co_await Engine::WaitForSecondsRealtime(explosionDuration);

    Engine::Vector3 target;
    if (Engine::ParticleSystem* system = particleSystem.Get()) {
        system->limitVelocityOverLifetimeEnabled = false;
        const PlayerCurrencyView* targetView = view.Get();
        const TweenInTime* icon = targetView == nullptr ? nullptr : targetView->moneyIcoTween.Get();
        // The target is blended with particle positions, so the icon's world position is converted
        // into the particle system's local space.
        if (icon != nullptr) target = system->transform().InverseTransformPoint(icon->transform().position());
    }
    for (int i = 0; i < particlesCount; ++i) {
        AwaitExtensions::StartAsync(FlyCoin(i, CoinPosition(i), target, view));
        co_await Engine::WaitForSecondsRealtime(timeBetweenParticlesLaunch);
    }
    while (countFlying > 0) co_await Engine::WaitForEndOfFrame();
    Utils::SetActiveSafe(parent, false);
}

Engine::Task<void> MoneySoakEffect::FlyCoin(int index, Engine::Vector3 start, Engine::Vector3 target,
                                            Engine::Handle<PlayerCurrencyView> view) {
    co_await Engine::CancelWhenDead(this);
    ++countFlying;
    // The callback below looks the effect up through this handle instead of capturing this.
    const Engine::Handle<MoneySoakEffect> self(this);
    co_await AsyncUtils::SecondsWithProgress(
        particleFlyDuration,
        [self, index, start, target](float progress) {
            // The progress routine is not bound to the effect: it may report after the effect died.
            if (MoneySoakEffect* effect = self.Get()) {
                // Squaring makes the coin start slowly and speed up: at half the time it has
                // covered 0.25 of the way.
                const float p = std::clamp(progress * progress, 0.0f, 1.0f);
                effect->ChangeCoin(index, start + (target - start) * p, false);
            }
        },
        true);
    --countFlying;
    ChangeCoin(index, CoinPosition(index), true);
    if (PlayerCurrencyView* landed = view.Get()) landed->Bump();
}

// Refills the shared buffer and gives a default vector when there is no system or fewer coins than
// index.
Engine::Vector3 MoneySoakEffect::CoinPosition(int index) {
    Engine::ParticleSystem* system = particleSystem.Get();
    if (system == nullptr) return {};
    const int count = system->GetParticles(particles);
    return index < count ? particles[static_cast<std::size_t>(index)].position : Engine::Vector3{};
}

// Reads all the coins afresh, changes one and writes them all back, so moves made by other FlyCoin
// tasks are kept. A landed coin gets size 0 and is not removed here, which leaves the count and
// the other indices alone.
void MoneySoakEffect::ChangeCoin(int index, Engine::Vector3 position, bool hide) {
    Engine::ParticleSystem* system = particleSystem.Get();
    if (system == nullptr) return;
    const int count = system->GetParticles(particles);
    if (index >= count) return;
    Engine::Particle& coin = particles[static_cast<std::size_t>(index)];
    if (hide) {
        coin.startSize = 0.0f;
    } else {
        coin.position = position;
    }
    system->SetParticles(particles, count);
}

}  // namespace HalvernTools::ECSGame::Player::Money
