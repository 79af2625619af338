#pragma once

// The coin effect of a chunked reward: bursts coins on screen, then flies them one by one to the
// money counter, in step with the chunks the money controller pays. The scene's one effect is the
// static instance. It picks up a reward while the reward is in its explosion step and plays one
// reward at a time; its waits run on real time, so coins keep flying while the game is paused.
// Each reward is animated at most once. Main thread only.

#include <cstdint>
#include <vector>

#include "ECSGame/money/MoneyData.h"
#include "engine/base/Handle.h"
#include "engine/core/GameObject.h"
#include "engine/entities/Entity.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/math/Vector3.h"
#include "engine/tasks/Task.h"
#include "foundation/ComponentHasInstance.h"

namespace HalvernTools::ECSGame::Player::Money {

class PlayerCurrencyView;

// The timing the money controller pays a chunked reward by.
struct SoakTiming {
    float explosionDuration = 2.0f;
    float particleFlyDuration = 0.3f;
    int particlesCount = 1;                    // the number of chunks; at least 1
    float timeBetweenParticlesLaunch = 1.7f;   // (counting - fly) / count
};

// The timing of the last effect seen, and the runtime it was seen in.
struct SeenSoakTiming {
    std::uint64_t runSerial = 0;
    SoakTiming timing;
};

class MoneySoakEffect : public ComponentHasInstance<MoneySoakEffect> {
public:
    Engine::Handle<Engine::GameObject> parent;        // active exactly while the effect plays
    Engine::Handle<Engine::GameObject> bonusParent;   // optional: shown for a boosted reward
    Engine::Handle<Engine::ParticleSystem> particleSystem;
    Engine::Handle<Engine::Mesh> softMesh;
    Engine::Handle<Engine::Material> softMat;
    Engine::Handle<Engine::Mesh> hardMesh;
    Engine::Handle<Engine::Material> hardMat;
    float explosionDuration = 2.0f;     // seconds
    float countingDuration = 2.0f;      // seconds
    float particleFlyDuration = 0.3f;   // seconds
    // Computed in the creation step from the particle system's first burst (at least 1).
    int particlesCount = 1;
    float timeBetweenParticlesLaunch = 1.7f;
    int countFlying = 0;

    // The instance's timing. Without one, the timing of the last effect seen in this run (so a
    // reward keeps its chunk count when its effect goes away), else the defaults above, so rewards
    // are still paid in time.
    [[nodiscard]] static SoakTiming CurrentTiming();

    [[nodiscard]] bool isPlaying() const;
    // The money counter, whatever the currency.
    [[nodiscard]] static PlayerCurrencyView* GetView(CurrencyType currency);

    void Awake() override;
    void Update() override;
    // The animation of one reward; ends at once when the effect is playing already.
    Engine::Task<void> Soak(MoneySoaking soaking);

private:
    Engine::Task<void> FlyCoin(int index, Engine::Vector3 start, Engine::Vector3 target,
                               Engine::Handle<PlayerCurrencyView> view);
    void ChangeCoin(int index, Engine::Vector3 position, bool hide);
    [[nodiscard]] Engine::Vector3 CoinPosition(int index);

    [[nodiscard]] SoakTiming Timing() const;

    static inline SeenSoakTiming lastSeen;

    std::vector<Engine::Particle> particles;
    std::vector<Engine::Entity> entities;   // scratch list of reward entities
    std::vector<Engine::Entity> animated;   // rewards already animated, still alive
};

}  // namespace HalvernTools::ECSGame::Player::Money
