/*
 * Checks particle systems from their bursts, through ageing and the end of playback, to the buffer
 * that reads and writes their particles. MakeSystem builds a system from code, on an object that
 * is switched on only once the fields are set; a test then moves the engine's clock in steps of
 * 1/64 s, or calls Play and Stop, and counts what is alive. An EngineFixture stands before any
 * object is made, while the registration test needs only a type registry.
 */
#include "engine/core/ParticleSystem.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "support/EngineFixture.h"

namespace {

using Engine::Particle;
using Engine::ParticleSystem;

// The object is inactive while the fields are written, so activation finds the final bursts and
// limit. With playOnAwake the burst at time 0 is already out on return, before any frame is
// stepped. The ageing test counts on the 1 s lifetime and 2 s duration.
ParticleSystem& MakeSystem(bool playOnAwake, std::vector<Engine::ParticleBurst> bursts, int maxParticles = 1000) {
    Engine::GameObject& object = Engine::GameObject::Create("Particles");
    object.SetActive(false);
    auto& system = object.AddComponent<ParticleSystem>();
    system.playOnAwake = playOnAwake;
    system.bursts = std::move(bursts);
    system.maxParticles = maxParticles;
    system.startLifetime = 1.0f;
    system.duration = 2.0f;
    object.SetActive(true);
    return system;
}

TEST(ParticleSystem, BurstsEmitAtTheirTimesUpToTheMaximum) {
    TestSupport::EngineFixture engine;
    struct Case {
        std::vector<Engine::ParticleBurst> bursts;
        int maxParticles;
        int atStart;
        int afterHalfASecond;
    };
    // The second row asks for 5 but its limit lets 3 through. The third puts out 2 at once and 4
    // more at 0.25 s, so 6 at 0.5 s, as none has lived its 1 s.
    const Case cases[] = {{{{0.0f, 5}}, 1000, 5, 5}, {{{0.0f, 5}}, 3, 3, 3}, {{{0.0f, 2}, {0.25f, 4}}, 1000, 2, 6}, {{}, 10, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxParticles);
        ParticleSystem& system = MakeSystem(true, c.bursts, c.maxParticles);
        EXPECT_TRUE(system.isPlaying());
        EXPECT_EQ(system.particleCount(), c.atStart);
        engine.StepSeconds(0.5f, 1.0f / 64.0f);
        EXPECT_EQ(system.particleCount(), c.afterHalfASecond);
    }
}

TEST(ParticleSystem, ParticlesAgeOnScaledTimeAndPlaybackEnds) {
    TestSupport::EngineFixture engine;
    ParticleSystem& system = MakeSystem(false, {{0.0f, 3}});
    EXPECT_FALSE(system.isPlaying());
    EXPECT_EQ(system.particleCount(), 0);
    system.Play();
    EXPECT_EQ(system.particleCount(), 3);
    engine.runtime().time().timeScale = 0.0f;
    // Unscaled, these 2 s would use up both the lifetime and the duration.
    engine.StepSeconds(2.0f, 1.0f / 64.0f);
    EXPECT_EQ(system.particleCount(), 3) << "paused: nothing ages";
    engine.runtime().time().timeScale = 1.0f;
    engine.StepSeconds(1.1f, 1.0f / 64.0f);
    EXPECT_EQ(system.particleCount(), 0) << "their 1 s lifetime is used up";
    EXPECT_TRUE(system.isPlaying());
    // The 1.1 s of scaled time so far outlast the particles but not the playback; one more second
    // makes 2.1 s.
    engine.StepSeconds(1.0f, 1.0f / 64.0f);
    EXPECT_FALSE(system.isPlaying()) << "the 2 s playback is over";

    system.Play();
    system.Stop(true);
    EXPECT_EQ(system.particleCount(), 0);
}

TEST(ParticleSystem, ParticlesAreReadAndWrittenThroughABuffer) {
    TestSupport::EngineFixture engine;
    ParticleSystem& system = MakeSystem(true, {{0.0f, 3}});
    std::vector<Particle> buffer(2);
    ASSERT_EQ(system.GetParticles(buffer), 2) << "at most the buffer's size";
    buffer.resize(5);
    ASSERT_EQ(system.GetParticles(buffer), 3);
    buffer[1].position = {1.0f, 2.0f, 3.0f};
    buffer[2].startSize = 0.0f;
    // Until this call the edits are only in the buffer; the count of 3 leaves out its two spare
    // entries.
    system.SetParticles(buffer, 3);
    std::vector<Particle> read(3);
    ASSERT_EQ(system.GetParticles(read), 3);
    EXPECT_EQ(read[1].position.y, 2.0f);
    EXPECT_EQ(read[2].startSize, 0.0f);
    system.SetParticles(buffer, 1);
    EXPECT_EQ(system.particleCount(), 1);
    system.SetParticles(buffer, -4);
    EXPECT_EQ(system.particleCount(), 0) << "a negative count keeps nothing";
}

TEST(ParticleSystem, IsRegisteredWithItsFields) {
    Engine::TypeRegistry registry;
    Engine::RegisterEngineTypes(registry);
    Engine::RegisterParticleSystemTypes(registry);   // again: nothing happens
    registry.Finalize();
    const Engine::TypeInfo* type = registry.FindByName("Engine.ParticleSystem", true);
    ASSERT_NE(type, nullptr);
    EXPECT_NE(registry.FindByName("Engine.ParticleSystemRenderer", true), nullptr);
}

// Faults caught: particles emitted without the system's start colour, live particles recoloured
// when only new ones should be, the colour not readable from scene data.
TEST(ParticleSystem, ParticlesTakeTheStartColourOfTheirEmission) {
    TestSupport::EngineFixture engine;
    ParticleSystem& system = MakeSystem(false, {{0.0f, 2}});
    system.startColor = Engine::Color(1.0f, 0.5f, 0.0f, 1.0f);
    system.Play();
    system.startColor = Engine::Color::blue;
    std::vector<Particle> read(2);
    ASSERT_EQ(system.GetParticles(read), 2);
    // 0.5 * 255 is 127.5, so the channel is rounded to 128, not cut to 127.
    EXPECT_EQ(read[0].startColor, Engine::Color32(255, 128, 0, 255));
    EXPECT_EQ(read[1].startColor, Engine::Color32(255, 128, 0, 255));

    ASSERT_TRUE(engine.LoadScene(R"({"objects": [{"name": "Sparks", "components": [
        {"type": "Engine.ParticleSystem", "fields": {"startColor": {"r": 0, "g": 1, "b": 0, "a": 1}}}]}]})"));
    EXPECT_EQ(Engine::GameObject::Find("Sparks")->GetComponent<ParticleSystem>()->startColor, Engine::Color::green);
}

}  // namespace
