/*
 * Places a few colliders around the origin and asks the sphere query which of them it touches,
 * once as a returned list and once through a caller's buffer. Results are compared as ordered
 * lists of names, so the order in which colliders were enabled is part of what is checked. The
 * engine fixture has to exist before the first object is made, and each test starts with a fresh
 * one. The last test covers gravity, which is read and set through the same static class.
 */
#include "engine/physics/Physics.h"

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Runtime.h"
#include "support/EngineFixture.h"
#include "PhysicsTestSupport.h"

namespace {

using Engine::Collider;
using Engine::Handle;
using Engine::Physics;
using Engine::Vector3;

std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> names;
    for (const Collider* collider : colliders) names.push_back(collider->name());
    return names;
}

// Returns the collider, not the object, so a test can switch it or make it a trigger. With the
// default radius of 0.5, a query of radius 1 at the origin reaches balls up to 1.5 away.
Engine::SphereCollider& Ball(const std::string& name, Vector3 position, int layer = 0, float radius = 0.5f) {
    auto& sphere = PhysicsTest::MakeObject(name, position, "Untagged", layer).AddComponent<Engine::SphereCollider>();
    sphere.radius = radius;
    return sphere;
}

TEST(Physics, OverlapSphereKeepsTheLayersOfTheMask) {
    TestSupport::EngineFixture engine;
    Ball("default", {1, 0, 0}, 0);
    Ball("depot", {0, 1, 0}, 3).isTrigger = true;   // triggers are found too
    PhysicsTest::MakeObject("bed", {0, 0, 1}, "PlantSlot", 8).AddComponent<Engine::BoxCollider>();
    PhysicsTest::MakeObject("last", {-1, 0, 0}, "Untagged", 31).AddComponent<Engine::CapsuleCollider>();
    Ball("far depot", {10, 0, 0}, 3);
    struct Case {
        int mask;
        std::vector<std::string> expected;
    };
    // "far depot" shares layer 3 but lies 10 units away, so the rows with bit 3 also show that
    // distance still counts. 1 << 31 is the sign bit of the int, so that row passes a negative
    // mask.
    const Case cases[] = {
        {Physics::AllLayers, {"default", "depot", "bed", "last"}},
        {1 << 3, {"depot"}},
        {(1 << 3) | (1 << 8), {"depot", "bed"}},
        {1 << 31, {"last"}},
        {1 << 0, {"default"}},
        {0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(Names(Physics::OverlapSphere(Vector3::zero, 1.0f, c.mask)), c.expected);
        std::array<Handle<Collider>, 8> buffer;
        const int count = Physics::OverlapSphereNonAlloc(Vector3::zero, 1.0f, buffer, c.mask);
        // A wrong count ends the test here, because the loop below dereferences that many handles.
        ASSERT_EQ(count, static_cast<int>(c.expected.size()));
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(buffer[static_cast<std::size_t>(i)]->name(), c.expected[static_cast<std::size_t>(i)]);
    }
}

TEST(Physics, OverlapSphereNonAllocStoresAtMostTheBufferSize) {
    TestSupport::EngineFixture engine;
    for (int i = 0; i < 7; ++i) Ball("ball " + std::to_string(i), {0.1f * static_cast<float>(i), 0, 0});
    Engine::GameObject& sentinelObject = PhysicsTest::MakeObject("sentinel", {100, 0, 0});
    Collider& sentinel = sentinelObject.AddComponent<Engine::SphereCollider>();
    struct Case {
        std::size_t size;
        int expected;
    };
    // All seven balls lie within x 0 to 0.6 and overlap. A buffer of 5 therefore gets 5 of them,
    // one of 9 gets 7 and keeps its last two entries, and an empty one gets none.
    for (const Case& c : {Case{5, 5}, Case{7, 7}, Case{9, 7}, Case{0, 0}}) {
        SCOPED_TRACE(c.size);
        // Every slot starts as the sentinel, which is 100 units away and never a hit, so a write
        // past the count would show.
        std::vector<Handle<Collider>> buffer(c.size, Handle<Collider>(&sentinel));
        ASSERT_EQ(Physics::OverlapSphereNonAlloc(Vector3::zero, 1.0f, buffer), c.expected);
        for (std::size_t i = 0; i < c.size; ++i) {
            if (static_cast<int>(i) < c.expected) {
                EXPECT_EQ(buffer[i]->name(), "ball " + std::to_string(i)) << "first enabled first";
            } else {
                EXPECT_EQ(buffer[i].Get(), &sentinel) << "entries past the count are left alone";
            }
        }
    }
    EXPECT_EQ(Physics::OverlapSphere(Vector3::zero, 1.0f).size(), 7u);
}

TEST(Physics, OverlapSphereFindsOnlyEnabledCollidersOfActiveObjects) {
    TestSupport::EngineFixture engine;
    Engine::SphereCollider& switched = Ball("switched", {0.5f, 0, 0});
    Engine::SphereCollider& hidden = Ball("hidden", {-0.5f, 0, 0});
    Engine::GameObject& parent = PhysicsTest::MakeObject("parent", {});
    Engine::GameObject& child = Engine::GameObject::Create("child", &parent.transform());
    child.AddComponent<Engine::SphereCollider>();
    Engine::SphereCollider& doomed = Ball("doomed", {0, 0.5f, 0});
    Ball("touching", {1.5f, 0, 0});   // 1.5 apart, radii 1 and 0.5: touching counts
    EXPECT_EQ(Names(Physics::OverlapSphere(Vector3::zero, 1.0f)),
              (std::vector<std::string>{"switched", "hidden", "child", "doomed", "touching"}));

    switched.SetEnabled(false);
    hidden.gameObject().SetActive(false);
    parent.SetActive(false);
    // The object goes only at the end of a frame, so a step has to run before the query.
    engine.runtime().Destroy(&doomed.gameObject());
    engine.StepFrame(0.02f);
    EXPECT_EQ(Names(Physics::OverlapSphere(Vector3::zero, 1.0f)), (std::vector<std::string>{"touching"}));

    // "touching" never left, so it now comes first; the two switched on again line up behind it.
    // "hidden" stays inactive.
    switched.SetEnabled(true);
    parent.SetActive(true);
    EXPECT_EQ(Names(Physics::OverlapSphere(Vector3::zero, 1.0f)),
              (std::vector<std::string>{"touching", "switched", "child"}))
        << "enabled again: found again, in the order enabled";
}

TEST(Physics, OverlapSphereWithABadRadiusFindsNothing) {
    TestSupport::EngineFixture engine;
    // The ball sits on the query's centre, so nothing but the radius itself can keep it from being
    // found.
    Ball("ball", Vector3::zero);
    for (float radius : {-1.0f, std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(radius);
        std::array<Handle<Collider>, 5> buffer;
        EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3::zero, radius, buffer), 0);
        EXPECT_TRUE(Physics::OverlapSphere(Vector3::zero, radius).empty());
    }
}

TEST(Physics, GravityBelongsToTheRunningEngine) {
    {
        TestSupport::EngineFixture engine;
        EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
        Physics::SetGravity({0, -1, 0});
        EXPECT_EQ(Physics::gravity(), Vector3(0, -1, 0));
    }
    // The first engine is gone once its block closes, so the gravity set there must not reach this
    // one.
    TestSupport::EngineFixture next;
    EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0)) << "a new engine starts from the default";
}

}  // namespace
