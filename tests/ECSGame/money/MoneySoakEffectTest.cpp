/*
 * Checks the coin animation that goes with a soaked reward: a burst of particles, then coins that
 * fly one by one to the counter icon, each landing with a vibration. A test adds a reward through
 * Money() and steps frames, on which an idle effect finds the reward by itself. The animation runs
 * on real time and the reward's steps on game time, so the two can drift apart. Payment is the
 * controller's work and goes on without the effect.
 */
#include "ECSGame/money/MoneySoakEffect.h"

#include <gtest/gtest.h>

#include "ECSGame/ECSUtils.h"
#include "ECSGame/levels/MetaGameTestTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace MetaGame {
namespace {

using Money::CurrencyType;
using Money::MoneySoaking;

// A power of two is exact in binary, so summed frames do not drift from the expected times.
constexpr float dt = 1.0f / 64.0f;

class MoneySoakEffectTest : public MetaGameFixture {
protected:
    TestMoneyController& Money() { return *MetaRoot::instance()->money; }
};

TEST_F(MoneySoakEffectTest, TheCreationStepSetsTheTiming) {
    MoneyScene scene = BuildMoneyScene(5);
    EXPECT_EQ(scene.effect->particlesCount, 5);
    // The coins share the 2 s less the 0.3 s flight: 1.7 / 5 = 0.34.
    EXPECT_FLOAT_EQ(scene.effect->timeBetweenParticlesLaunch, 0.34f);
    EXPECT_EQ(scene.particles->duration, 6.0f);
    EXPECT_EQ(scene.particles->startLifetime, 6.0f);
    EXPECT_FALSE(scene.particles->isPlaying());
    EXPECT_FALSE(scene.effect->isPlaying());
    EXPECT_EQ(Money::MoneySoakEffect::instance(), scene.effect);
    EXPECT_EQ(Money::MoneySoakEffect::GetView(CurrencyType::Hard), scene.view);
}

TEST_F(MoneySoakEffectTest, CoinsBurstThenFlyOneByOneToTheCounter) {
    struct Case {
        CurrencyType currency;
        bool boosted;
    };
    for (const Case c : {Case{CurrencyType::Soft, false}, Case{CurrencyType::Hard, true}}) {
        SCOPED_TRACE(static_cast<int>(c.currency));
        Relaunch();
        MoneyScene scene = BuildMoneyScene(3, true, {30.0f, 0.0f, 0.0f});
        // Empty assets are enough, as only their addresses are compared.
        Engine::Mesh softMesh, hardMesh;
        Engine::Material softMat, hardMat;
        scene.effect->softMesh = &softMesh;
        scene.effect->hardMesh = &hardMesh;
        scene.effect->softMat = &softMat;
        scene.effect->hardMat = &hardMat;
        Engine::GameObject& bonus = Engine::GameObject::Create("Bonus");
        // Starts opposite to the expected state, so the check passes only if the effect switches
        // it.
        bonus.SetActive(!c.boosted);
        scene.effect->bonusParent = &bonus;
        MakeRoot();
        // The multiplier has to be running before the reward is added, because the bonus mark is
        // set at that moment.
        if (c.boosted) Money().AddMultiplier(2.0, 100.0f);
        Money().AddMoneySoaked(30.0, 1.0, c.currency);

        engine.StepFrame(dt);
        EXPECT_TRUE(scene.effect->isPlaying());
        EXPECT_EQ(bonus.activeSelf(), c.boosted);
        auto* renderer = scene.particles->GetComponent<Engine::ParticleSystemRenderer>();
        const bool hard = c.currency == CurrencyType::Hard;
        EXPECT_EQ(renderer->mesh.Get(), hard ? &hardMesh : &softMesh);
        EXPECT_EQ(renderer->material.Get(), hard ? &hardMat : &softMat);
        EXPECT_TRUE(scene.particles->limitVelocityOverLifetimeEnabled);
        EXPECT_EQ(scene.particles->particleCount(), 3);

        // Just past the 2 s burst the velocity limit is lifted and one coin is in the air; the
        // next follows 1.7 / 3 = 0.57 s later. The last one starts at about 3.13 s and needs 0.3
        // s, so the second wait covers it.
        engine.StepSeconds(2.0f, dt);
        EXPECT_FALSE(scene.particles->limitVelocityOverLifetimeEnabled);
        EXPECT_EQ(scene.effect->countFlying, 1);
        engine.StepSeconds(2.2f, dt);
        EXPECT_FALSE(scene.effect->isPlaying());
        EXPECT_EQ(scene.effect->countFlying, 0);
        EXPECT_EQ(Vibrations(), (std::vector<std::int64_t>{50, 50, 50})) << "one bump per landed coin";
        std::vector<Engine::Particle> particles(3);
        // Landed coins are still counted, as their 6 s lifetime has not run out; only their size
        // of 0 hides them.
        ASSERT_EQ(scene.particles->GetParticles(particles), 3);
        for (const Engine::Particle& coin : particles) {
            EXPECT_EQ(coin.startSize, 0.0f) << "a landed coin is no longer drawn";
            EXPECT_FLOAT_EQ(coin.position.x, 30.0f) << "it landed on the icon";
        }
        EXPECT_TRUE(scene.icon->enabled) << "the icon bumps";
    }
}

TEST_F(MoneySoakEffectTest, ARewardIsAnimatedOnceWhenGameTimeRunsSlow) {
    MoneyScene scene = BuildMoneyScene(2);
    MakeRoot();
    Engine::Time::SetTimeScale(0.25f);   // the explosion step lasts 8 s of real time
    Money().AddMoneySoaked(10.0, 1.0, CurrencyType::Soft);
    engine.StepFrame(dt);
    ASSERT_TRUE(scene.effect->isPlaying());
    // At a quarter of the speed 4.5 s is only about 1.1 s of game time. The animation is over
    // while its reward is still exploding, so the state alone cannot tell the effect that this
    // reward has been played.
    engine.StepSeconds(4.5f, dt);
    EXPECT_FALSE(scene.effect->isPlaying());
    const Engine::Entity reward = ECS::ECSUtils::GetSingleEntity<MoneySoaking>(false);
    ASSERT_EQ(ECS::ECSUtils::GetComponentData<MoneySoaking>(reward).state, MoneySoaking::State::Explosion);
    engine.StepSeconds(1.0f, dt);
    EXPECT_FALSE(scene.effect->isPlaying()) << "not animated a second time";
    EXPECT_EQ(Vibrations().size(), 2u);
    Engine::Time::SetTimeScale(1.0f);
    engine.StepSeconds(4.0f, dt);
    EXPECT_EQ(Money().amount(), 10.0);
    EXPECT_EQ(Vibrations().size(), 2u);
}

TEST_F(MoneySoakEffectTest, ASecondRewardIsAnimatedOnlyIfStillExploding) {
    MoneyScene scene = BuildMoneyScene(2);
    MakeRoot();
    Money().AddMoneySoaked(10.0, 1.0, CurrencyType::Soft);
    engine.StepFrame(dt);
    Money().AddMoneySoaked(20.0, 1.0, CurrencyType::Soft);   // leaves its explosion step before the first ends
    engine.StepSeconds(1.0f, dt);
    engine.StepSeconds(4.0f, dt);
    // Payment does not wait for an animation: both rewards arrive, 10 + 20.
    EXPECT_EQ(Money().amount(), 30.0);
    EXPECT_EQ(Vibrations().size(), 2u) << "only the first reward's coins";

    Money().AddMoneySoaked(5.0, 1.0, CurrencyType::Soft);
    engine.StepFrame(dt);
    EXPECT_TRUE(scene.effect->isPlaying()) << "a free effect picks a new reward up";
}

TEST_F(MoneySoakEffectTest, ADestroyedEffectStopsItsCoinsSafely) {
    MoneyScene scene = BuildMoneyScene(3);
    MakeRoot();
    Money().AddMoneySoaked(30.0, 1.0, CurrencyType::Soft);
    // After 2.1 s the first coin has left and lands only at 2.3 s, so the effect is destroyed in
    // mid-flight.
    engine.StepSeconds(2.1f, dt);
    ASSERT_GT(scene.effect->countFlying, 0);
    engine.runtime().DestroyImmediate(&scene.effect->gameObject());
    engine.StepSeconds(3.0f, dt);
    EXPECT_EQ(Money().amount(), 30.0) << "the controller still pays every chunk";
}

}  // namespace
}  // namespace MetaGame
