/*
 * Drives particle systems through whole playbacks and checks emission, ageing, movement, stop
 * actions and loading from scene data. A helper configures a system while its object is inactive,
 * so that activation, or a later call to Play, starts from the finished settings and emits the
 * bursts due at time 0 at once. The tests then advance the engine in small fixed steps and look at
 * the particle count, the particles and the playing state. Playback and particle life run
 * separately: a system may still play with no particles left, or have stopped while particles live
 * on.
 */
#include "engine/graphics/ParticleSystem.h"

#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/EngineTypes.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using Engine::Particle;
using Engine::ParticleSystem;
using Engine::ParticleSystemShapeType;
using Engine::ParticleSystemStopAction;
using Engine::Vector3;

// Returns a system whose object is already active. With playOnAwake the playback has begun by
// then, and bursts at time 0 are already counted. The callers create an EngineFixture first, and
// the reference is good only as long as the object lives.
ParticleSystem& MakeSystem(bool playOnAwake, std::vector<Engine::ParticleBurst> bursts, int maxParticles = 1000) {
    Engine::GameObject& object = Engine::GameObject::Create("Particles");
    // Kept inactive while the fields are set; otherwise the component could start on its default
    // values as soon as it is added.
    object.SetActive(false);
    auto& system = object.AddComponent<ParticleSystem>();
    system.playOnAwake = playOnAwake;
    system.bursts = std::move(bursts);
    system.maxParticles = maxParticles;
    system.startLifetime = 1.0f;
    // Longer than the lifetime, so a burst at time 0 dies out while the playback still runs.
    system.duration = 2.0f;
    object.SetActive(true);
    return system;
}

TEST(ParticleSystem, BurstsEmitAtTheirTimesUpToTheMaximum) {
    TestSupport::EngineFixture engine;
    // atStart is the count straight after activation, before any frame is stepped.
    struct Case {
        std::vector<Engine::ParticleBurst> bursts;
        int maxParticles;
        int atStart;
        int afterHalfASecond;
    };
    // In the second case a burst of 5 is cut to the maximum of 3. In the third, 2 particles come
    // at once and 4 more at 0.25 s, making 6. With a lifetime of 1 s none dies within the half
    // second. The last case has no bursts, yet still counts as playing.
    const Case cases[] = {{{{0.0f, 5}}, 1000, 5, 5},
                          {{{0.0f, 5}}, 3, 3, 3},
                          {{{0.0f, 2}, {0.25f, 4}}, 1000, 2, 6},
                          {{}, 10, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxParticles);
        ParticleSystem& system = MakeSystem(true, c.bursts, c.maxParticles);
        EXPECT_TRUE(system.isPlaying());
        EXPECT_EQ(system.particleCount(), c.atStart);
        // Steps of 1/64 s are exact in binary, so half a second is 32 steps with no rounding
        // drift.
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
    // Unscaled, these 2 s would outlast the 1 s lifetime, so the unchanged count shows that ageing
    // follows the time scale.
    engine.StepSeconds(2.0f, 1.0f / 64.0f);
    EXPECT_EQ(system.particleCount(), 3) << "paused: nothing ages";
    engine.runtime().time().timeScale = 1.0f;
    // Past the 1 s lifetime but short of the 2 s duration, so the particles are gone while the
    // playback goes on.
    engine.StepSeconds(1.1f, 1.0f / 64.0f);
    EXPECT_EQ(system.particleCount(), 0) << "their 1 s lifetime is used up";
    EXPECT_TRUE(system.isPlaying());
    // Brings the scaled time to about 2.1 s; the paused stretch does not count towards the
    // duration.
    engine.StepSeconds(1.0f, 1.0f / 64.0f);
    EXPECT_FALSE(system.isPlaying()) << "the 2 s playback is over";

    system.Play();
    // Play has just emitted a new burst, so a count of 0 means that Stop(true) removed live
    // particles without waiting for them to age.
    system.Stop(true);
    EXPECT_EQ(system.particleCount(), 0);
}

TEST(ParticleSystem, ParticlesAreReadAndWrittenThroughABuffer) {
    TestSupport::EngineFixture engine;
    ParticleSystem& system = MakeSystem(true, {{0.0f, 3}});
    std::vector<Particle> buffer(2);
    ASSERT_EQ(system.GetParticles(buffer), 2) << "at most the buffer's size";
    buffer.resize(5);
    // The returned count, not the buffer's size, tells how many entries hold particles: here 3 of
    // 5.
    ASSERT_EQ(system.GetParticles(buffer), 3);
    buffer[1].position = {1.0f, 2.0f, 3.0f};
    // A size of 0 does not end a particle; all three are still read back below.
    buffer[2].startSize = 0.0f;
    system.SetParticles(buffer, 3);
    std::vector<Particle> read(3);
    ASSERT_EQ(system.GetParticles(read), 3);
    EXPECT_EQ(read[1].position.y, 2.0f);
    EXPECT_EQ(read[2].startSize, 0.0f);
    // The written particles replace the live ones, so a count of 1 drops the other two.
    system.SetParticles(buffer, 1);
    EXPECT_EQ(system.particleCount(), 1);
    system.SetParticles(buffer, -4);
    EXPECT_EQ(system.particleCount(), 0) << "a negative count keeps nothing";
}

// Needs no running engine: the types go into a local registry, which is finalized before it is
// searched by name.
TEST(ParticleSystem, IsRegisteredWithItsFields) {
    Engine::TypeRegistry registry;
    Engine::RegisterEngineTypes(registry);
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
    // The burst went out during Play, so this change comes too late for those two particles.
    system.startColor = Engine::Color::blue;
    std::vector<Particle> read(2);
    ASSERT_EQ(system.GetParticles(read), 2);
    // The 0.5 green channel becomes 127.5 on the 0 to 255 scale and is rounded up to 128.
    EXPECT_EQ(read[0].startColor, Engine::Color32(255, 128, 0, 255));
    EXPECT_EQ(read[1].startColor, Engine::Color32(255, 128, 0, 255));

    ASSERT_TRUE(engine.LoadScene(R"({"objects": [{"name": "Sparks", "components": [
        {"type": "Engine.ParticleSystem", "fields": {"startColor": {"r": 0, "g": 1, "b": 0, "a": 1}}}]}]})"));
    EXPECT_EQ(Engine::GameObject::Find("Sparks")->GetComponent<ParticleSystem>()->startColor, Engine::Color::green);
}

// Faults caught: playing only on the first activation, the stop action run before the last
// particle is gone, run twice, or run after a playback cut short by switching off; Destroy not
// destroying; a system without a stop action switching itself off.
TEST(ParticleSystem, PlaysOnEveryActivationAndRunsItsStopActionOnceItIsOver) {
    struct Case {
        const char* name;
        ParticleSystemStopAction stopAction;
        bool activeAtEnd;
        bool aliveAtEnd;
    };
    const Case cases[] = {{"none", ParticleSystemStopAction::None, true, true},
                          {"disable", ParticleSystemStopAction::Disable, false, true},
                          {"destroy", ParticleSystemStopAction::Destroy, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::EngineFixture engine;
        // Playback 0.5 s, particles live 1 s: the playback is over well before its particles are.
        ParticleSystem& system = MakeSystem(true, {{0.0f, 4}});
        // Set after MakeSystem has started the first playback, which is cut short below; the
        // second activation is the one that runs its full 0.5 s.
        system.duration = 0.5f;
        system.stopAction = c.stopAction;
        // The handle turns false once the object is destroyed, which the plain system reference
        // cannot show.
        const Engine::Handle<Engine::GameObject> object(&system.gameObject());
        ASSERT_EQ(system.particleCount(), 4);

        // Switched off at once: the playback stops, and no stop action runs for one cut short.
        object->SetActive(false);
        EXPECT_FALSE(system.isPlaying());
        // Longer than the duration and the lifetime together need, so a stop action that was
        // merely delayed would have run by now.
        engine.StepSeconds(1.5f, 1.0f / 64.0f);
        ASSERT_FALSE(object->activeSelf());
        object->SetActive(true);
        EXPECT_TRUE(system.isPlaying()) << "plays again when switched on again";
        EXPECT_EQ(system.particleCount(), 4) << "a fresh burst: the frozen particles went";

        // At 0.75 s the playback is over, but the particles have a quarter of a second left, so
        // the stop action must still wait.
        engine.StepSeconds(0.75f, 1.0f / 64.0f);
        EXPECT_FALSE(system.isPlaying());
        EXPECT_TRUE(object->activeSelf()) << "particles are still alive";
        // At 1.25 s the last particle has passed its 1 s lifetime, and the stop action has run.
        engine.StepSeconds(0.5f, 1.0f / 64.0f);
        EXPECT_EQ(static_cast<bool>(object), c.aliveAtEnd);
        // In the destroy case the object and its system are gone, so neither may be touched after
        // this point.
        if (!object) continue;
        EXPECT_EQ(object->activeSelf(), c.activeAtEnd);
        EXPECT_EQ(system.particleCount(), 0);

        // Once run, the action waits for the next playback; a disabled object plays again when it
        // is switched on.
        object->SetActive(true);
        // Without a stop action the object was active all along, so switching it on changes
        // nothing and the count stays 0. The disabled object really is activated, and emits a new
        // burst of 4.
        EXPECT_EQ(system.particleCount(), c.activeAtEnd ? 0 : 4);
        // Half a second is too short for the new burst to die, so an action that ran again too
        // early would show here.
        engine.StepSeconds(0.5f, 1.0f / 64.0f);
        EXPECT_TRUE(object->activeSelf());
    }
}

// Faults caught: particles drifting with the defaults (effects steering them by hand would lose
// their places), a speed not along the shape's directions, gravity pulling the wrong way or not
// in world space, a cone or half sphere emitting outside it.
TEST(ParticleSystem, ParticlesMoveWithTheirStartSpeedAndGravity) {
    struct Case {
        const char* name;
        float speed;
        float gravity;
        ParticleSystemShapeType shape;
        float angle;
        bool upsideDown;   // the system's object turned over
    };
    // The sphere and hemisphere cases leave the angle at 25, and only the cone narrows it. The
    // gravity cases have no start speed, so that falling is the only movement.
    const Case cases[] = {{"defaults", 0.0f, 0.0f, ParticleSystemShapeType::Sphere, 25.0f, false},
                          {"sphere", 2.0f, 0.0f, ParticleSystemShapeType::Sphere, 25.0f, false},
                          {"hemisphere", 2.0f, 0.0f, ParticleSystemShapeType::Hemisphere, 25.0f, false},
                          {"cone", 2.0f, 0.0f, ParticleSystemShapeType::Cone, 10.0f, false},
                          {"gravity", 0.0f, 1.0f, ParticleSystemShapeType::Sphere, 25.0f, false},
                          {"gravity, turned over", 0.0f, 1.0f, ParticleSystemShapeType::Sphere, 25.0f, true}};
    constexpr float seconds = 0.5f;
    constexpr float step = 1.0f / 64.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::EngineFixture engine;
        ParticleSystem& system = MakeSystem(false, {{0.0f, 32}});
        // Half a turn about x points the system's own y axis down, so gravity applied in local
        // space would lift the particles in the world.
        if (c.upsideDown) system.transform().SetEulerAngles({180.0f, 0.0f, 0.0f});
        system.startSpeed = c.speed;
        system.gravityModifier = c.gravity;
        system.shapeType = c.shape;
        system.shapeAngle = c.angle;
        system.Play();
        engine.StepSeconds(seconds, step);
        // Half a second is within the 1 s lifetime, so the whole burst must still be there.
        ASSERT_EQ(system.particleCount(), 32);
        // Each extreme starts at the far end of its range, so the first particle measured replaces
        // it or equals it.
        float lowestCos = 1.0f;
        float lowestY = 1e9f;
        float highestY = -1e9f;
        for (const Particle& particle : system.particles()) {
            const float distance = particle.position.Magnitude();
            if (c.speed > 0.0f) {
                // At speed 2 for 0.5 s a particle is 1 unit from the origin. One step covers about
                // 0.031 units, so a step missed or added falls outside the tolerance.
                EXPECT_NEAR(distance, c.speed * seconds, 0.02f);
                // This is the cosine of the angle between the particle's path and the system's
                // local y axis: 1 is straight up, 0 is level and below 0 is downwards. The lowest
                // value belongs to the particle that strays furthest from the axis.
                lowestCos = std::min(lowestCos, particle.position.y / distance);
            }
            // Particle positions are local to the system, so they are converted before heights are
            // compared in the world.
            const float worldY = system.transform().TransformPoint(particle.position).y;
            lowestY = std::min(lowestY, worldY);
            highestY = std::max(highestY, worldY);
        }
        if (c.speed == 0.0f && c.gravity == 0.0f) {
            EXPECT_EQ(lowestY, 0.0f);
            EXPECT_EQ(highestY, 0.0f);
            EXPECT_EQ(system.particles().front().position.Magnitude(), 0.0f) << "stays where it was emitted";
        }
        if (c.shape == ParticleSystemShapeType::Sphere && c.speed > 0.0f) {
            EXPECT_LT(lowestCos, 0.0f) << "some go down";
        }
        if (c.shape == ParticleSystemShapeType::Hemisphere) {
            // A half sphere may emit level with its base, where the cosine is 0, but not below it.
            EXPECT_GE(lowestCos, 0.0f);
        }
        if (c.shape == ParticleSystemShapeType::Cone) {
            // shapeAngle is measured from the axis to the cone's side. At 10 degrees the cosine
            // may not drop below about 0.985, with a little room for rounding.
            EXPECT_GE(lowestCos, std::cos(c.angle * 3.14159265f / 180.0f) - 1e-4f);
        }
        if (c.gravity > 0.0f) {
            // Falling from rest for 0.5 s: about g t^2 / 2 in world space, whichever way the object faces.
            EXPECT_NEAR(lowestY, -0.5f * 9.81f * seconds * seconds, 0.1f);
            // With no start speed the particles fall together, so the highest and the lowest stay
            // level.
            EXPECT_NEAR(highestY, lowestY, 1e-4f);
        }
    }
}

// Faults caught: the new fields missing from scene data, an unknown stop action taken as None
// instead of an error that names the file and the field.
TEST(ParticleSystem, StopActionAndShapeAreReadFromSceneData) {
    TestSupport::EngineFixture engine;
    ASSERT_TRUE(
        engine.LoadScene(R"({"objects": [{"name": "Dust", "components": [{"type": "Engine.ParticleSystem", "fields":
        {"stopAction": "Disable", "shapeType": "Cone", "shapeAngle": 40, "shapeRadius": 0.2, "startSpeed": 1.5, "gravityModifier": 0.3}}]}]})"));
    const ParticleSystem* dust = Engine::GameObject::Find("Dust")->GetComponent<ParticleSystem>();
    EXPECT_EQ(dust->stopAction, ParticleSystemStopAction::Disable);
    EXPECT_EQ(dust->shapeType, ParticleSystemShapeType::Cone);
    EXPECT_EQ(dust->shapeAngle, 40.0f);
    EXPECT_EQ(dust->shapeRadius, 0.2f);
    EXPECT_EQ(dust->startSpeed, 1.5f);
    EXPECT_EQ(dust->gravityModifier, 0.3f);

    // Created after the valid scene has loaded, so it holds only what the second load reports.
    TestSupport::LogCapture log;
    EXPECT_FALSE(
        engine.LoadScene(R"({"objects": [{"name": "Dust", "components": [{"type": "Engine.ParticleSystem", "fields":
        {"stopAction": "Vanish"}}]}]})",
                         "Resources/Dust.json"));
    // ElementsAre with one matcher demands exactly one error, and that single message must name
    // both the file passed to LoadScene and the field with its bad value.
    EXPECT_THAT(log.Errors(), testing::ElementsAre(
                                  testing::AllOf(testing::HasSubstr("Resources/Dust.json"),
                                                 testing::HasSubstr("field 'stopAction': 'Vanish' is not a value"))));
}

}  // namespace
