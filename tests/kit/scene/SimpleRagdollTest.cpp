#include "kit/scene/SimpleRagdoll.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/physics/SphereCollider.h"
#include "support/LogCapture.h"
#include "tests/kit/scene/KitSceneTestSupport.h"

namespace {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Rigidbody;
using Engine::Vector3;
using HcUtils::SimpleRagdoll;

// A ragdoll of three bodies (Hips, Arm under Hips, Tail with no base part) and an inactive Limp
// body left out, beside an animated skeleton whose Hips and nested Arm stand elsewhere.
class SimpleRagdollTest : public KitSceneTests::KitSceneTest {
protected:
    SimpleRagdollTest() {
        ragdoll = &ragdollObject.AddComponent<SimpleRagdoll>();
        Rigidbody& hips = AddBody("Hips", ragdollObject.transform());
        AddBody("Arm", hips.transform());
        AddBody("Tail", ragdollObject.transform());
        AddBody("Limp", ragdollObject.transform()).gameObject().SetActive(false);
        ragdoll->hips = &hips.transform();
        hips.transform().SetLocalPosition({0, 0.5f, 0});

        GameObject& baseHips = GameObject::Create("Hips", &skeleton.transform());
        baseHips.transform().SetPosition({0, 1, 3});
        GameObject& spine = GameObject::Create("Spine", &baseHips.transform());
        GameObject& baseArm = GameObject::Create("Arm", &spine.transform());
        baseArm.SetActive(false);
        baseArm.transform().SetPosition({1, 2, 3});
        baseArm.transform().SetRotation(Quaternion::Euler(0, 0, 90));
        ragdoll->baseTransform = &skeleton.transform();
    }

    Rigidbody& AddBody(const char* name, Engine::Transform& parent) {
        GameObject& object = GameObject::Create(name, &parent);
        object.AddComponent<Engine::SphereCollider>();
        Rigidbody& body = object.AddComponent<Rigidbody>();
        body.useGravity = false;
        return body;
    }
    [[nodiscard]] std::vector<std::string> BodyNames() const {
        std::vector<std::string> names;
        for (const auto& body : ragdoll->rigidbodies) names.push_back(body->gameObject().name());
        return names;
    }

    GameObject& ragdollObject = GameObject::Create("Ragdoll");
    GameObject& skeleton = GameObject::Create("Skeleton");
    SimpleRagdoll* ragdoll = nullptr;
};

// Faults caught: inactive bodies gathered, colliders left on or bodies free before the fall, base
// parts matched by position instead of name (or not searched deep and in inactive objects).
TEST_F(SimpleRagdollTest, SetGathersItsBodiesAndMatchesTheirBaseParts) {
    ragdoll->Set();
    EXPECT_EQ(BodyNames(), (std::vector<std::string>{"Hips", "Arm", "Tail"}));
    ASSERT_EQ(ragdoll->colliders.size(), 3u);
    for (const auto& collider : ragdoll->colliders) EXPECT_FALSE(collider->enabled());
    for (const auto& body : ragdoll->rigidbodies) EXPECT_TRUE(body->isKinematic);
    ASSERT_EQ(ragdoll->baseBarts.size(), 3u);
    EXPECT_EQ(ragdoll->baseBarts[0]->position(), Vector3(0, 1, 3));
    EXPECT_EQ(ragdoll->baseBarts[1]->position(), Vector3(1, 2, 3));
    EXPECT_FALSE(ragdoll->baseBarts[2]) << "no Tail in the skeleton";
    EXPECT_EQ(ragdoll->HipsPosition(), Vector3(0, 0.5f, 0));
}

// Faults caught: the ragdoll's object left off, colliders not switched back on, bodies not taking
// the skeleton's pose, still kinematic, or pushed as a force over time instead of at once.
TEST_F(SimpleRagdollTest, ActivateDropsEveryBodyFromTheSkeletonsPose) {
    ragdoll->Set();
    ragdollObject.SetActive(false);
    ragdoll->Activate({0, 4, -2});
    EXPECT_TRUE(ragdollObject.activeSelf());
    EXPECT_TRUE(ragdoll->Active);
    for (const auto& collider : ragdoll->colliders) EXPECT_TRUE(collider->enabled());
    const Rigidbody& hips = *ragdoll->rigidbodies[0];
    const Rigidbody& arm = *ragdoll->rigidbodies[1];
    const Rigidbody& tail = *ragdoll->rigidbodies[2];
    EXPECT_EQ(hips.transform().position(), Vector3(0, 1, 3));
    EXPECT_EQ(arm.transform().position(), Vector3(1, 2, 3));
    EXPECT_LT(Quaternion::Angle(arm.transform().rotation(), Quaternion::Euler(0, 0, 90)), 0.01f);
    EXPECT_EQ(tail.transform().position(), Vector3::zero) << "no base part: it keeps its pose";
    for (const auto& body : ragdoll->rigidbodies) {
        EXPECT_FALSE(body->isKinematic);
        EXPECT_EQ(body->velocity(), Vector3(0, 4, -2));
    }
}

// Faults caught: base parts read past their list when the scene gives fewer than bodies, a missing
// base going unreported.
TEST_F(SimpleRagdollTest, MissingBasePartsAreReportedAndSkipped) {
    TestSupport::LogCapture log;
    ragdoll->baseTransform = nullptr;
    ragdoll->Set();
    EXPECT_TRUE(log.Contains("SimpleRagdoll: no baseTransform on 'Ragdoll'"));
    ragdoll->baseBarts.resize(1);
    ragdoll->Activate({1, 0, 0});
    EXPECT_TRUE(log.Contains("SimpleRagdoll: 3 bodies but 1 base parts on 'Ragdoll'"));
    for (const auto& body : ragdoll->rigidbodies) EXPECT_EQ(body->velocity(), Vector3(1, 0, 0));
}

}  // namespace
