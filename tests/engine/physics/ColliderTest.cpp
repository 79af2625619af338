/*
 * Checks the geometry colliders report in world space, and which rigid body they belong to. The
 * table tests describe a shape by a small factory and a placement; Place builds an object from the
 * placement and lets the factory add the collider, which is then asked for its closest point or
 * its bounds. No simulation step runs in between, so the answers must follow directly from the
 * transform and the collider's current fields.
 */
#include "engine/physics/Collider.h"

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineFixture.h"
#include "support/VectorExpect.h"
#include "PhysicsTestSupport.h"

namespace {

using Engine::Collider;
using Engine::Quaternion;
using Engine::Vector3;

using TestSupport::ExpectNear;

// Where the object stands, with the rotation in degrees. An empty placement in a row means the
// origin, unturned and with scale one.
struct Placement {
    Vector3 position;
    Vector3 euler;
    Vector3 scale = Vector3::one;
};

using MakeCollider = std::function<Collider&(Engine::GameObject&)>;

MakeCollider Sphere(Vector3 center, float radius) {
    // The values are captured by copy because the factory is called after this function has
    // returned. The return type is spelled out since a deduced one would return a copy of the
    // collider, not the component on the object.
    return [=](Engine::GameObject& object) -> Collider& {
        auto& sphere = object.AddComponent<Engine::SphereCollider>();
        sphere.center = center;
        sphere.radius = radius;
        return sphere;
    };
}

MakeCollider Box(Vector3 center, Vector3 size) {
    return [=](Engine::GameObject& object) -> Collider& {
        auto& box = object.AddComponent<Engine::BoxCollider>();
        box.center = center;
        box.size = size;
        return box;
    };
}

// The direction picks the long axis: 0 for x, 1 for y, 2 for z. The height includes both round
// ends, so radius 0.5 and height 2 reach 1 from the centre.
MakeCollider Capsule(float radius, float height, int direction) {
    return [=](Engine::GameObject& object) -> Collider& {
        auto& capsule = object.AddComponent<Engine::CapsuleCollider>();
        capsule.radius = radius;
        capsule.height = height;
        capsule.direction = direction;
        return capsule;
    };
}

MakeCollider Controller(Vector3 center, float radius, float height) {
    return [=](Engine::GameObject& object) -> Collider& {
        auto& controller = object.AddComponent<Engine::CharacterController>();
        controller.center = center;
        controller.radius = radius;
        controller.height = height;
        return controller;
    };
}

// The transform is complete before the collider is added, so the shape is created at its final
// place. The returned reference is to the component on the new object.
Collider& Place(const MakeCollider& make, const Placement& placement) {
    Engine::GameObject& object = PhysicsTest::MakeObject("shape", placement.position);
    object.transform().SetEulerAngles(placement.euler);
    object.transform().SetLocalScale(placement.scale);
    return make(object);
}

TEST(Collider, ClosestPointOfEveryShapeInWorldSpace) {
    // Declared before any object is made, so the whole table runs within one engine's lifetime.
    TestSupport::EngineFixture engine;
    const float root2 = std::sqrt(2.0f);
    struct Case {
        const char* name;
        MakeCollider make;
        Placement placement;
        Vector3 query;
        Vector3 expected;
    };
    // Expected points follow from the scaled sizes. For the sphere with scale 2, the centre goes
    // from x = 1 to 2 and the radius from 0.5 to 1, so a query above it meets the surface at (2,
    // 1, 0). Uneven scale uses the largest factor: 0.5 times 3 is 1.5. The turned controller still
    // reaches y = 1; had it tipped over with its object, it would reach only 0.5.
    const Case cases[] = {
        {"sphere, outside", Sphere({}, 0.5f), {}, {2, 0, 0}, {0.5f, 0, 0}},
        {"sphere, inside is the point itself", Sphere({}, 0.5f), {}, {0.1f, 0.2f, 0}, {0.1f, 0.2f, 0}},
        {"sphere, centre and radius scale", Sphere({1, 0, 0}, 0.5f), {{0, 0, 0}, {}, {2, 2, 2}}, {2, 3, 0}, {2, 1, 0}},
        {"sphere, largest scale wins", Sphere({}, 0.5f), {{0, 0, 0}, {}, {1, 3, 1}}, {5, 0, 0}, {1.5f, 0, 0}},
        {"sphere, moved object", Sphere({}, 1.0f), {{0, 5, 0}, {}, Vector3::one}, {0, 0, 0}, {0, 4, 0}},
        {"box, face", Box({}, {2, 2, 2}), {}, {3, 0.5f, 0}, {1, 0.5f, 0}},
        {"box, corner", Box({}, {2, 2, 2}), {}, {3, 3, 3}, {1, 1, 1}},
        {"box, inside is the point itself", Box({}, {2, 2, 2}), {}, {0.3f, -0.9f, 0.2f}, {0.3f, -0.9f, 0.2f}},
        {"box, rotated", Box({}, {2, 2, 2}), {{0, 0, 0}, {0, 45, 0}, Vector3::one}, {3, 0, 0}, {root2, 0, 0}},
        {"box, scaled", Box({}, Vector3::one), {{0, 0, 0}, {}, {4, 1, 1}}, {3, 0, 0}, {2, 0, 0}},
        {"box, centre rotates with the object",
         Box({0, 0, 1}, Vector3::one),
         {{0, 0, 0}, {0, 90, 0}, Vector3::one},
         {3, 0, 0},
         {1.5f, 0, 0}},
        {"capsule y, side", Capsule(0.5f, 2, 1), {}, {2, 0.2f, 0}, {0.5f, 0.2f, 0}},
        {"capsule y, end", Capsule(0.5f, 2, 1), {}, {0, 3, 0}, {0, 1, 0}},
        {"capsule x", Capsule(0.5f, 2, 0), {}, {3, 0, 0}, {1, 0, 0}},
        {"capsule x, side", Capsule(0.5f, 2, 0), {}, {0.3f, 2, 0}, {0.3f, 0.5f, 0}},
        {"capsule z, scaled along its axis", Capsule(0.5f, 2, 2), {{0, 0, 0}, {}, {1, 1, 2}}, {0, 0, 5}, {0, 0, 2}},
        {"capsule, lying after a turn",
         Capsule(0.5f, 2, 1),
         {{0, 0, 0}, {0, 0, 90}, Vector3::one},
         {-3, 0, 0},
         {-1, 0, 0}},
        {"capsule shorter than its width is a sphere", Capsule(0.5f, 0.5f, 1), {}, {0, 3, 0}, {0, 0.5f, 0}},
        {"controller, above", Controller({0, 1, 0}, 0.5f, 2), {}, {0, 5, 0}, {0, 2, 0}},
        {"controller stays upright when turned",
         Controller({}, 0.5f, 2),
         {{0, 0, 0}, {90, 0, 0}, Vector3::one},
         {0, 5, 0},
         {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Shapes of earlier rows stay in the scene at overlapping places, but the query goes to
        // this one collider alone.
        const Collider& collider = Place(c.make, c.placement);
        ExpectNear(collider.ClosestPoint(c.query), c.expected);
    }
}

TEST(Collider, BoundsEncloseTheWorldShape) {
    TestSupport::EngineFixture engine;
    const float root2 = std::sqrt(2.0f);
    struct Case {
        const char* name;
        MakeCollider make;
        Placement placement;
        Vector3 center;
        // Half sizes, measured from the centre to each face.
        Vector3 extents;
    };
    // Turning the 2 by 2 box by 45 degrees points its corners along x and z, so those extents grow
    // from 1 to the root of 2 while y stays 1. The capsule of height 3 along x has 1.5 there and
    // its radius on the other axes.
    const Case cases[] = {
        {"sphere", Sphere({0, 1, 0}, 0.5f), {{2, 0, 0}, {}, Vector3::one}, {2, 1, 0}, {0.5f, 0.5f, 0.5f}},
        {"box turned 45 degrees", Box({}, {2, 2, 2}), {{0, 0, 0}, {0, 45, 0}, Vector3::one}, {}, {root2, 1, root2}},
        {"capsule along x", Capsule(0.5f, 3, 0), {}, {}, {1.5f, 0.5f, 0.5f}},
        {"controller", Controller({0, 1, 0}, 0.5f, 2), {}, {0, 1, 0}, {0.5f, 1, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Engine::Bounds bounds = Place(c.make, c.placement).bounds();
        ExpectNear(bounds.center, c.center);
        ExpectNear(bounds.extents, c.extents);
    }
}

TEST(Collider, AttachedRigidbodyIsTheNearestEnabledBodyAbove) {
    TestSupport::EngineFixture engine;
    Engine::GameObject& parent = PhysicsTest::MakeObject("parent", {});
    auto& body = parent.AddComponent<Engine::Rigidbody>();
    // The child has no body of its own, so the one found must come from its parent.
    Engine::GameObject& child = Engine::GameObject::Create("child", &parent.transform());
    auto& collider = child.AddComponent<Engine::SphereCollider>();
    EXPECT_EQ(collider.attachedRigidbody(), &body);
    // Disabling the body detaches the collider at once, without a step; with no other enabled body
    // above it, the answer is null.
    body.SetEnabled(false);
    EXPECT_EQ(collider.attachedRigidbody(), nullptr);
    Engine::GameObject& loose = PhysicsTest::MakeObject("loose", {});
    EXPECT_EQ(loose.AddComponent<Engine::BoxCollider>().attachedRigidbody(), nullptr);
}

}  // namespace
