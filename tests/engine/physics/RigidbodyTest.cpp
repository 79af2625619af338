/*
 * Lets bodies fall, collide, pile up and take forces, then compares their position and velocity
 * with values worked out by hand. Each test makes its engine first, then the bodies, then steps in
 * frames of 0.02 seconds. Some run for seconds and allow a small tolerance, because they check
 * where things come to rest. Others run one step or a few and check the arithmetic of that step.
 * The pan is centred on the origin, so its top is at half its thickness.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Runtime.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "PhysicsTestSupport.h"

namespace {

using Engine::ForceMode;
using Engine::GameObject;
using Engine::Rigidbody;
using Engine::Vector3;
using PhysicsTest::MakeObject;

constexpr float fixedDelta = 0.02f;

// Without the kinematic body the pan is a plain static collider; both kinds must hold a falling
// body up.
Engine::BoxCollider& Pan(float thickness, bool kinematicBody = false) {
    GameObject& pan = MakeObject("Pan", {0, 0, 0}, "Scales");
    if (kinematicBody) pan.AddComponent<Rigidbody>().isKinematic = true;
    auto& box = pan.AddComponent<Engine::BoxCollider>();
    box.size = {1, thickness, 1};
    return box;
}

Rigidbody& Fruit(Vector3 position, float radius = 0.055f) {
    GameObject& fruit = MakeObject("Fruit", position, "Fruit");
    auto& body = fruit.AddComponent<Rigidbody>();
    fruit.AddComponent<Engine::SphereCollider>().radius = radius;
    return body;
}

TEST(Rigidbody, ComesToRestOnABoxWithoutFallingThrough) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> shape;
        float thickness;
        Vector3 start;
        float startSpeed;
        bool kinematicPan;
        float restHeight;   // of the body's centre above the pan's top
    };
    const auto sphere = [](GameObject& object) { object.AddComponent<Engine::SphereCollider>().radius = 0.055f; };
    const auto lyingCapsule = [](GameObject& object) {
        auto& capsule = object.AddComponent<Engine::CapsuleCollider>();
        capsule.radius = 0.05f;
        capsule.height = 0.3f;
        // With direction 0 the capsule lies flat, so it rests at its radius of 0.05 and not at
        // half its height, 0.15.
        capsule.direction = 0;
    };
    const auto cube = [](GameObject& object) { object.AddComponent<Engine::BoxCollider>().size = {0.1f, 0.1f, 0.1f}; };
    // The hard throw is the case for falling through. At speed 10 the fruit covers 0.2 in one
    // step, more than the thin pan and the whole fruit together (0.02 + 0.11), so it could be
    // above the pan in one step and below it in the next.
    const Case cases[] = {
        {"fruit dropped onto the pan", sphere, 0.05f, {0, 1, 0}, 0, false, 0.055f},
        {"fruit thrown hard onto a thin pan", sphere, 0.02f, {0, 1, 0}, -10, false, 0.055f},
        {"fruit landing near the edge", sphere, 0.05f, {0.4f, 0.5f, -0.4f}, 0, false, 0.055f},
        {"lying capsule", lyingCapsule, 0.05f, {0, 0.5f, 0}, 0, false, 0.05f},
        {"small box", cube, 0.05f, {0, 0.5f, 0}, -3, false, 0.05f},
        {"fruit on a kinematic pan", sphere, 0.05f, {0, 1, 0}, 0, true, 0.055f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::EngineFixture engine;
        Pan(c.thickness, c.kinematicPan);
        GameObject& object = MakeObject("Body", c.start);
        auto& body = object.AddComponent<Rigidbody>();
        c.shape(object);
        body.SetVelocity({0, c.startSpeed, 0});
        // 100 steps: a fall from a height of 1 takes about 0.45 seconds, and the rest is for
        // settling.
        engine.StepSeconds(2.0f, fixedDelta);
        const Vector3 position = object.transform().position();
        EXPECT_NEAR(position.y, c.thickness * 0.5f + c.restHeight, 0.002f);
        EXPECT_NEAR(position.x, c.start.x, 0.002f);
        EXPECT_NEAR(position.z, c.start.z, 0.002f);
        EXPECT_LT(body.velocity().Magnitude(), 0.01f);
    }
}

TEST(Rigidbody, FruitsPileUpInsteadOfSinkingIntoEachOtherOrThePan) {
    TestSupport::EngineFixture engine;
    Pan(0.05f);
    std::vector<Rigidbody*> fruits;
    // The small sideways offsets keep the fruits from forming one straight column, so they have to
    // settle against each other.
    const Vector3 drops[] = {
        {0, 0.3f, 0}, {0, 0.6f, 0}, {0.03f, 0.9f, 0.02f}, {-0.04f, 1.2f, 0.01f}, {0.02f, 1.5f, -0.05f}};
    for (Vector3 drop : drops) fruits.push_back(&Fruit(drop));
    engine.StepSeconds(3.0f, fixedDelta);
    for (std::size_t i = 0; i < fruits.size(); ++i) {
        SCOPED_TRACE(i);
        const Vector3 position = fruits[i]->transform().position();
        // A fruit resting on the pan has its centre at 0.08, and 0.005 is the tolerance. A fruit
        // that rolled off the edge would fail here too.
        EXPECT_GT(position.y, 0.025f + 0.055f - 0.005f) << "on the pan, not in it";
        EXPECT_LT(fruits[i]->velocity().Magnitude(), 0.05f);
        for (std::size_t j = 0; j < i; ++j) {
            // Two radii make 0.11. Taking only j below i compares each pair once.
            EXPECT_GE(Vector3::Distance(position, fruits[j]->transform().position()), 0.11f - 0.005f)
                << "no fruit inside another";
        }
    }
}

TEST(Rigidbody, AFruitDroppedStraightOntoAnotherStaysOnIt) {
    TestSupport::EngineFixture engine;
    Pan(0.05f);
    Rigidbody& lower = Fruit({0, 0.3f, 0});
    Rigidbody& upper = Fruit({0, 0.8f, 0});
    engine.StepSeconds(3.0f, fixedDelta);
    EXPECT_NEAR(lower.transform().position().y, 0.025f + 0.055f, 0.005f);
    // The pan's top, the lower fruit's full diameter and the upper one's radius: 0.025 + 0.11 +
    // 0.055 = 0.19.
    EXPECT_NEAR(upper.transform().position().y, 0.025f + 0.055f * 3.0f, 0.005f);
}

TEST(Rigidbody, OverlappingBodiesShareThePushByMass) {
    TestSupport::EngineFixture engine;
    Rigidbody& light = Fruit({0, 0, 0}, 0.5f);
    Rigidbody& heavy = Fruit({0.6f, 0, 0}, 0.5f);
    light.useGravity = false;
    heavy.useGravity = false;
    heavy.mass = 3.0f;
    engine.StepFrame(fixedDelta);
    // The radii add up to 1 and the centres are 0.6 apart, so the overlap is 0.4. Each body moves
    // by the other's share of the total mass: the light one, of mass 1, by 0.4 * 3/4 = 0.3, the
    // heavy one by 0.4 * 1/4 = 0.1.
    EXPECT_NEAR(light.transform().position().x, -0.3f, 1e-4f);
    EXPECT_NEAR(heavy.transform().position().x, 0.7f, 1e-4f);
}

TEST(Rigidbody, KinematicAndDisabledBodiesAreNotMoved) {
    TestSupport::EngineFixture engine;
    Rigidbody& kinematic = Fruit({0, 2, 0});
    kinematic.isKinematic = true;
    // A kinematic body keeps the velocity it is given but is not carried along by it, as the
    // checks below show.
    kinematic.SetVelocity({1, 0, 0});
    kinematic.AddForce({0, 50, 0}, ForceMode::VelocityChange);
    kinematic.AddForce({0, 50, 0}, ForceMode::Force);
    Rigidbody& disabled = Fruit({3, 2, 0});
    disabled.SetEnabled(false);
    engine.StepSeconds(1.0f, fixedDelta);
    EXPECT_EQ(kinematic.transform().position(), Vector3(0, 2, 0));
    EXPECT_EQ(kinematic.velocity(), Vector3(1, 0, 0)) << "forces do nothing to a kinematic body";
    EXPECT_EQ(disabled.transform().position(), Vector3(3, 2, 0));

    // As a ragdoll comes alive: non-kinematic first, then an instant change of velocity.
    kinematic.isKinematic = false;
    // The velocity set while the body was kinematic is still there, so it is cleared first;
    // otherwise the change of 5 would be added to it.
    kinematic.SetVelocity(Vector3::zero);
    kinematic.AddForce({0, 5, 0}, ForceMode::VelocityChange);
    EXPECT_EQ(kinematic.velocity(), Vector3(0, 5, 0));
    engine.StepFrame(fixedDelta);
    EXPECT_GT(kinematic.transform().position().y, 2.0f);
}

TEST(Rigidbody, ForceModesChangeTheVelocityAtOnceOrOverTheNextStep) {
    struct Case {
        ForceMode mode;
        float mass;
        float atOnce;
        float afterOneStep;
    };
    // The push is 2 in each row. The impulse is divided by the mass, 2 / 4 = 0.5, and the force
    // also by time, 2 / 4 * 0.02 = 0.01. VelocityChange and Acceleration ignore the mass, which
    // gives 2 and 2 * 0.02 = 0.04.
    const Case cases[] = {
        {ForceMode::VelocityChange, 4.0f, 2.0f, 2.0f},
        {ForceMode::Impulse, 4.0f, 0.5f, 0.5f},
        {ForceMode::Force, 4.0f, 0.0f, 0.5f * fixedDelta},
        {ForceMode::Acceleration, 4.0f, 0.0f, 2.0f * fixedDelta},
        {ForceMode::Impulse, 0.0f, 2.0f / 1e-7f, 2.0f / 1e-7f},   // a mass of 0 counts as the smallest mass
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        TestSupport::EngineFixture engine;
        Rigidbody& body = Fruit({0, 0, 0});
        body.useGravity = false;
        body.mass = c.mass;
        body.AddForce({2, 0, 0}, c.mode);
        EXPECT_FLOAT_EQ(body.velocity().x, c.atOnce);
        engine.StepFrame(fixedDelta);
        EXPECT_FLOAT_EQ(body.velocity().x, c.afterOneStep);
        engine.StepFrame(fixedDelta);
        EXPECT_FLOAT_EQ(body.velocity().x, c.afterOneStep) << "a force acts for one step only";
    }
}

TEST(Rigidbody, FallsWithGravityAndSlowsWithDrag) {
    struct Case {
        const char* name;
        bool useGravity;
        float drag;
        Vector3 gravity;
        float velocity;   // y after one step
    };
    const float g = -9.81f * fixedDelta;
    // Gravity is added first and drag then scales the result: -0.1962 * (1 - 10 * 0.02) =
    // -0.15696. A drag of 1000 would make that factor -19 and throw the body upwards, so it has to
    // stop at 0.
    const Case cases[] = {
        {"gravity", true, 0.0f, {0, -9.81f, 0}, g},
        {"no gravity", false, 0.0f, {0, -9.81f, 0}, 0.0f},
        {"drag", true, 10.0f, {0, -9.81f, 0}, g * (1.0f - 10.0f * fixedDelta)},
        {"drag beyond one step stops", true, 1000.0f, {0, -9.81f, 0}, 0.0f},
        {"drag not a number is no drag", true, std::numeric_limits<float>::quiet_NaN(), {0, -9.81f, 0}, g},
        {"other gravity", true, 0.0f, {0, -1, 0}, -fixedDelta},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::EngineFixture engine;
        Engine::Physics::SetGravity(c.gravity);
        Rigidbody& body = Fruit({0, 0, 0});
        body.useGravity = c.useGravity;
        body.drag = c.drag;
        engine.StepFrame(fixedDelta);
        EXPECT_FLOAT_EQ(body.velocity().y, c.velocity);
        // The step moves the body with the velocity it has just worked out, not the one it started
        // with: -0.1962 * 0.02 = -0.003924 for plain gravity.
        EXPECT_FLOAT_EQ(body.transform().position().y, c.velocity * fixedDelta);
    }
}

TEST(Rigidbody, TurnsByItsAngularVelocity) {
    TestSupport::EngineFixture engine;
    Rigidbody& body = Fruit({0, 0, 0});
    body.useGravity = false;
    body.SetAngularVelocity({0, Engine::Mathf::PI, 0});
    engine.StepFrames(5, fixedDelta);
    // PI radians a second is 180 degrees, and five steps last 0.1 seconds, which makes 18 degrees.
    EXPECT_EQ(body.transform().rotation(), Engine::Quaternion::Euler(0, 18, 0));
}

TEST(Rigidbody, AVelocityThatIsNotFiniteStopsTheBody) {
    TestSupport::EngineFixture engine;
    TestSupport::LogCapture log;
    Rigidbody& body = Fruit({0, 1, 0});
    body.useGravity = false;
    body.SetVelocity({std::numeric_limits<float>::infinity(), 0, 0});
    engine.StepFrame(fixedDelta);
    // The infinite velocity must not reach the position, which could not recover from it. The body
    // stays put, its velocity is reset to zero, and the log names the object.
    EXPECT_EQ(body.transform().position(), Vector3(0, 1, 0));
    EXPECT_EQ(body.velocity(), Vector3::zero);
    EXPECT_TRUE(log.Contains("Rigidbody: 'Fruit'"));
}

}  // namespace
