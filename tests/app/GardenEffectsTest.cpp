// The garden's particle effects as they ship: the dust of digging and a tree's level-up burst
// switch themselves off when they are done, so the dust pool reuses its object and the next
// level-up bursts again.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/ResourceService.h"
#include "engine/scene/SceneService.h"
#include "game/plants/TreePlant.h"
#include "kit/effects/EffectsManager.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "tests/app/GameSceneOptions.h"

namespace {

class GardenEffects : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine.runtime().scenes().LoadSceneNow(0));
        engine.StepFrames(30);
    }

    TestSupport::LogCapture log;
    TestSupport::EngineFixture engine{AppTests::GameSceneOptions()};
};

// Faults caught: a dust effect that never switches itself off (the pool makes a new object for
// every dig and the old puffs stay), one that switches off before its particles are gone, or one
// that does not burst again when it is reused.
TEST_F(GardenEffects, DustSwitchesItselfOffAndIsReusedByTheNextDig) {
    HcUtils::EffectsManager* effects = HcUtils::EffectsManager::instance();
    ASSERT_NE(effects, nullptr);
    Engine::GameObject* first = effects->PlayDustEffect({1.0f, 0.1f, 0.0f});
    ASSERT_NE(first, nullptr);
    const auto* dust = first->GetComponent<Engine::ParticleSystem>();
    ASSERT_NE(dust, nullptr);
    EXPECT_GT(dust->particleCount(), 0) << "bursts when played";
    engine.StepFrames(6);
    EXPECT_TRUE(first->activeSelf()) << "still puffing";
    engine.StepSeconds(1.5f);
    EXPECT_FALSE(first->activeSelf()) << "the dust switches itself off when it is done";

    Engine::GameObject* second = effects->PlayDustEffect({-1.0f, 0.1f, 2.0f});
    EXPECT_EQ(second, first) << "the next dig reuses the dust object";
    EXPECT_EQ(effects->dustEffect.list.size(), 1U);
    EXPECT_GT(dust->particleCount(), 0) << "and it bursts again";
    EXPECT_EQ(first->transform().position().z, 2.0f);
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
}

// Faults caught: the level-up particles bursting only on the first level-up (switched on once and
// never off), or not at all.
TEST_F(GardenEffects, ATreeBurstsOnEveryLevelUp) {
    const Engine::GameObject* original = Engine::Resources::Load<Engine::GameObject>("AppleTree");
    ASSERT_NE(original, nullptr);
    Engine::GameObject& tree = Engine::Instantiate(*original);
    engine.StepFrames(2);
    auto* plant = tree.GetComponent<Pomvale::TreePlant>();
    ASSERT_NE(plant, nullptr);
    Engine::GameObject* burst = plant->levelupParticles.Get();
    ASSERT_NE(burst, nullptr);
    const auto* particles = burst->GetComponent<Engine::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    for (int levelUp = 1; levelUp <= 2; ++levelUp) {
        SCOPED_TRACE(testing::Message() << "level-up " << levelUp);
        EXPECT_FALSE(burst->activeSelf());
        plant->OnGrown();
        ASSERT_EQ(plant->Level(), levelUp);
        EXPECT_TRUE(burst->activeSelf());
        EXPECT_EQ(particles->particleCount(), particles->bursts.at(0).count);
        engine.StepSeconds(2.0f);
    }
    EXPECT_FALSE(burst->activeSelf());
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
}

}  // namespace
