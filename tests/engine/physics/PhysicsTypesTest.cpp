/*
 * Loads scenes from JSON text and reads the result back from the components, so the field names
 * and value forms used in scene data are tied to the members they fill. One test follows a good
 * scene through to the sphere query, the other a scene whose value has the wrong type.
 */
#include "engine/physics/PhysicsTypes.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;

TEST(PhysicsTypes, SceneDataSetsTheFieldsOfEveryPhysicsComponent) {
    TestSupport::EngineFixture engine;
    // A failed load must end the test here, since the lines below dereference what Find returns.
    ASSERT_TRUE(engine.LoadScene(R"({"objects": [
      {"id": 1, "name": "Well", "tag": "Well", "layer": 3, "components": [
        {"id": 2, "type": "BoxCollider", "fields": {"isTrigger": true, "center": {"x": 0, "y": 1, "z": 0},
          "size": {"x": 2, "y": 3, "z": 4}}}]},
      {"id": 3, "name": "Fruit", "components": [
        {"id": 4, "type": "SphereCollider", "fields": {"radius": 0.055}},
        {"id": 5, "type": "Rigidbody", "fields": {"mass": 2, "drag": 0.5, "useGravity": false, "isKinematic": true}}]},
      {"id": 6, "name": "Player", "components": [
        {"id": 7, "type": "CharacterController", "fields": {"radius": 0.3, "height": 1.8, "skinWidth": 0.05,
          "center": {"x": 0, "y": 0.9, "z": 0}}},
        {"id": 8, "type": "CapsuleCollider", "enabled": false, "fields": {"radius": 0.2, "height": 1, "direction": 2}}]}]})"));
    const auto* box = GameObject::Find("Well")->GetComponent<Engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger);
    EXPECT_EQ(box->center, Vector3(0, 1, 0));
    EXPECT_EQ(box->size, Vector3(2, 3, 4));
    const GameObject* fruit = GameObject::Find("Fruit");
    EXPECT_FLOAT_EQ(fruit->GetComponent<Engine::SphereCollider>()->radius, 0.055f);
    const auto* body = fruit->GetComponent<Engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    // The scene writes the mass as the whole number 2, so a number without a decimal point has to
    // be accepted as well.
    EXPECT_FLOAT_EQ(body->mass, 2.0f);
    EXPECT_FLOAT_EQ(body->drag, 0.5f);
    EXPECT_FALSE(body->useGravity);
    EXPECT_TRUE(body->isKinematic);
    const GameObject* player = GameObject::Find("Player");
    const auto* controller = player->GetComponent<Engine::CharacterController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_FLOAT_EQ(controller->radius, 0.3f);
    EXPECT_FLOAT_EQ(controller->height, 1.8f);
    EXPECT_FLOAT_EQ(controller->skinWidth, 0.05f);
    EXPECT_EQ(controller->center, Vector3(0, 0.9f, 0));
    const auto* capsule = player->GetComponent<Engine::CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(capsule->direction, 2);
    // In the scene data "enabled" stands beside "type", not among the "fields".
    EXPECT_FALSE(capsule->enabled());

    // Loaded colliders take part at once, a disabled one not.
    EXPECT_EQ(Engine::Physics::OverlapSphere(Vector3(0, 1, 0), 0.1f, 1 << 3).size(), 1u);
    // The mask takes every layer but the well's. The query spans y 0.8 to 1.0, inside the
    // controller, which is 1.8 high around y 0.9. The fruit's sphere, of radius 0.055 at the
    // origin, is far below it.
    EXPECT_EQ(Engine::Physics::OverlapSphere(Vector3(0, 0.9f, 0), 0.1f, ~(1 << 3)).size(), 1u) << "the controller only";
}

TEST(PhysicsTypes, ABadFieldValueFailsTheLoad) {
    TestSupport::EngineFixture engine;
    TestSupport::LogCapture log;
    EXPECT_FALSE(engine.LoadScene(R"({"objects": [{"id": 1, "components": [
        {"id": 2, "type": "SphereCollider", "fields": {"radius": "large"}}]}]})"));
    // Failing is not enough: the log has to name the field that could not be read.
    EXPECT_TRUE(log.Contains("radius"));
}

}  // namespace
