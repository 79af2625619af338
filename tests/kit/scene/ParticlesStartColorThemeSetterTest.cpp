#include "kit/scene/ParticlesStartColorThemeSetter.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/graphics/ParticleSystem.h"
#include "tests/kit/scene/KitSceneTestSupport.h"

namespace {

using Engine::Color;
using Engine::Color32;
using Engine::GameObject;
using Engine::ParticleSystem;
using HcUtils::ParticlesStartColorThemeSetter;
using HcUtils::ThemeSet;

class ParticlesStartColorThemeSetterTest : public KitSceneTests::KitSceneTest {
protected:
    ParticlesStartColorThemeSetterTest() {
        // It played on waking, before it had bursts: start it again with four particles.
        system.Stop(true);
        system.bursts = {{0.0f, 4}};
        system.startLifetime = 100.0f;
        system.Play();
        setter.colors = {Color::red, Color(0.0f, 0.5f, 0.0f, 1.0f), Color(0.2f, 0.4f, 0.6f, 0.8f)};
        engine.StepFrame();
    }

    [[nodiscard]] std::vector<Color32> Live() const {
        std::vector<Engine::Particle> particles(static_cast<std::size_t>(system.particleCount()));
        system.GetParticles(particles);
        std::vector<Color32> result;
        for (const Engine::Particle& particle : particles) result.push_back(particle.startColor);
        return result;
    }

    GameObject& object = GameObject::Create("Sparks");
    ParticleSystem& system = object.AddComponent<ParticleSystem>();
    Engine::ParticleSystemRenderer& renderer = object.AddComponent<Engine::ParticleSystemRenderer>();
    ParticlesStartColorThemeSetter& setter = object.AddComponent<ParticlesStartColorThemeSetter>();
};

// Faults caught: the third colour missed for set 4 (no clamping, or reading past the list), live
// particles keeping their old colour, the 8-bit conversion wrong, the lookups not made at start.
TEST_F(ParticlesStartColorThemeSetterTest, RecoloursTheSystemAndItsLiveParticles) {
    EXPECT_EQ(setter.renderer.Get(), &renderer);
    EXPECT_EQ(setter.particles.Get(), &system);
    ASSERT_EQ(system.particleCount(), 4);
    EXPECT_EQ(Live(), std::vector<Color32>(4, Color32(255, 0, 0, 255)));

    ThemeSet::ThemeSetChanged.Invoke(4);
    EXPECT_EQ(system.startColor, Color(0.2f, 0.4f, 0.6f, 0.8f));
    EXPECT_EQ(Live(), std::vector<Color32>(4, Color32(51, 102, 153, 204)));

    ThemeSet::ThemeSetChanged.Invoke(1);
    EXPECT_EQ(Live(), std::vector<Color32>(4, Color32(0, 128, 0, 255)));
}

// Fault caught: a setter with no colours failing (or clearing the colour) on an announcement.
TEST_F(ParticlesStartColorThemeSetterTest, WithoutColoursNothingChanges) {
    setter.colors.clear();
    ThemeSet::ThemeSetChanged.Invoke(2);
    EXPECT_EQ(system.startColor, Color::red);
    EXPECT_EQ(Live(), std::vector<Color32>(4, Color32(255, 0, 0, 255)));
}

}  // namespace
