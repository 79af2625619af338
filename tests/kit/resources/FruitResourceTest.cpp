/*
 * Checks how fruit switches between flying without physics, lying on a depot as a physical body
 * and rising off it again into its pool. An apple is fired from a source depot at a target; a
 * target that also receives fruit keeps it, and a plain one sends it back to the pool. The tests
 * then lift a kept fruit and compare height, time and physics state. They wait for the target's
 * amount to reach one first, because lifting only makes sense for a fruit that has landed.
 */
#include "kit/resources/FruitResource.h"

#include <memory>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "kit/resources/Apple.h"
#include "tests/kit/KitTestSupport.h"

namespace {

using HcUtils::FruitResource;
using HcUtils::ResourceType;
using KitTests::KitFixture;
using KitTests::TestDepot;

// A depot that keeps the fruit landing on it, as the scales do.
class FruitKeeper final : public HcUtils::BaseDepot, public HcUtils::IFruitReceiver {
public:
    using BaseDepot::Transfer;
    // Handles do not own the fruit; they only let a test check which one was handed over.
    std::vector<Engine::Handle<FruitResource>> kept;

    void AddFruit(FruitResource& fruit) override { kept.emplace_back(&fruit); }
    // The keeper only receives, so both ways of sending do nothing. Overriding this overload would
    // hide the base class's other Transfer overloads, which the using declaration keeps visible.
    std::shared_ptr<HcUtils::TransferPair> Transfer(HcUtils::IDepot& /*other*/, ResourceType /*type*/) override {
        return nullptr;
    }
    void TransferUnit(HcUtils::IDepot& /*other*/) override {}
};

FruitKeeper& MakeKeeper(Engine::Vector3 at) {
    Engine::GameObject& object = Engine::GameObject::Create("Keeper");
    object.transform().SetPosition(at);
    FruitKeeper& keeper = object.AddComponent<FruitKeeper>();
    // Tests wait for the amount to go from 0 to 1, so it has to start at zero, with capacity left
    // for the landing fruit.
    keeper._amount = 0;
    keeper._capacity = 30;
    return keeper;
}

// These two are not opposites: a fruit with only its body or only its collider switched satisfies
// neither, so a half-done switch fails both checks.
bool PhysicsOn(const FruitResource& fruit) { return !fruit.rigidbody->isKinematic && fruit.collider->enabled(); }
bool PhysicsOff(const FruitResource& fruit) { return fruit.rigidbody->isKinematic && !fruit.collider->enabled(); }

// Fires one apple from a source at the origin to target; returns the flying fruit.
FruitResource& FireApple(KitFixture& kit, HcUtils::IDepot& target) {
    // The source holds a single apple, so the first active unit is the one just fired.
    TestDepot& source = kit.MakeDepot({"Source", {0.0f, 0.0f, 0.0f}, 1, 10, 1, 0.1f, ResourceType::Apple});
    EXPECT_NE(source.Transfer(target, ResourceType::Apple), nullptr);
    auto* fruit = dynamic_cast<FruitResource*>(kit.ActiveUnits().at(0));
    EXPECT_NE(fruit, nullptr);
    return *fruit;
}

TEST(FruitResource, EnablePhysicsSwitchesBodyAndColliderTogether) {
    struct Case {
        const char* name;
        bool fieldsSet;   // false: taken from the fruit's own object
    };
    const Case cases[] = {{"fields set in the template", true}, {"fields left empty", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitFixture kit;
        Engine::GameObject& object = Engine::GameObject::Create("Fruit");
        auto& fruit = object.AddComponent<HcUtils::Apple>();
        auto& body = object.AddComponent<Engine::Rigidbody>();
        auto& ball = object.AddComponent<Engine::SphereCollider>();
        // When the fields stay empty, EnablePhysics has to find the body and the collider on the
        // fruit's own object; the checks below are the same for both cases.
        if (c.fieldsSet) {
            fruit.rigidbody = &body;
            fruit.collider = &ball;
        }
        fruit.EnablePhysics(false);
        EXPECT_TRUE(body.isKinematic);
        EXPECT_FALSE(ball.enabled());
        fruit.EnablePhysics(true);
        EXPECT_FALSE(body.isKinematic);
        EXPECT_TRUE(ball.enabled());
    }
}

TEST(FruitResource, FliesWithoutPhysicsAndStaysOnlyOnADepotThatKeepsFruit) {
    struct Case {
        const char* name;
        bool keeper;
    };
    const Case cases[] = {{"the scales keep it", true}, {"a plain depot", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitFixture kit;
        FruitKeeper& keeper = MakeKeeper({4.0f, 0.0f, 0.0f});
        TestDepot& plain = kit.MakeDepot({"Plain", {4.0f, 0.0f, 0.0f}, 0, 10});
        // Both depots stand at the same point in both cases, so only the kind of target differs.
        // The cast gives the two branches the common type IDepot.
        HcUtils::IDepot& target = c.keeper ? static_cast<HcUtils::IDepot&>(keeper) : plain;
        FruitResource& fruit = FireApple(kit, target);
        const Engine::Handle<FruitResource> flying(&fruit);
        kit.Step();
        EXPECT_TRUE(PhysicsOff(fruit)) << "a flying fruit collides with nothing";
        ASSERT_TRUE(kit.StepUntil([&] { return target.Amount() == 1; }));
        // The fruit object must outlive its landing in both cases, since a pooled fruit is
        // switched off rather than destroyed and is still read below.
        ASSERT_TRUE(flying);
        if (c.keeper) {
            EXPECT_TRUE(fruit.gameObject().activeSelf());
            EXPECT_TRUE(PhysicsOn(fruit));
            ASSERT_EQ(keeper.kept.size(), 1u);
            EXPECT_EQ(keeper.kept[0].Get(), &fruit);
        } else {
            EXPECT_FALSE(fruit.gameObject().activeSelf());
            EXPECT_TRUE(PhysicsOff(fruit));
            // An apple goes back to the pool of entry 2, which holds nothing inactive while its
            // one fruit is flying or kept.
            EXPECT_EQ(kit.registry().infos[2].Pool().CountInactive(), 1);
        }
    }
}

// Landed on a pan (a box whose top is at 0.05), the fruit falls onto it and rests there; lifted off,
// it rises without falling back and goes back to its pool.
TEST(FruitResource, RestsOnThePanAsABodyUntilLiftedOff) {
    KitFixture kit;
    // The keeper stands one unit above the pan, so the fruit lands in the air and must fall the
    // rest of the way as a body.
    FruitKeeper& keeper = MakeKeeper({4.0f, 1.0f, 0.0f});
    Engine::GameObject& pan = Engine::GameObject::Create("Pan");
    pan.transform().SetPosition({4.0f, 0.0f, 0.0f});
    pan.AddComponent<Engine::BoxCollider>().size = {1.0f, 0.1f, 1.0f};
    FruitResource& fruit = FireApple(kit, keeper);
    ASSERT_TRUE(kit.StepUntil([&] { return keeper.Amount() == 1; }));
    kit.Step(64);
    const Engine::Vector3 resting = fruit.transform().position();
    // The pan is 0.1 thick and centred at height 0, so its top is at 0.05; the fruit's centre
    // rests another 0.05 above that.
    EXPECT_NEAR(resting.y, 0.1f, 0.01f);
    EXPECT_NEAR(resting.x, 4.0f, 1e-3f);
    fruit.MoveFromWages(0.0f);
    // Physics has to be off from the moment the lift starts, or gravity would work against the
    // rise.
    EXPECT_TRUE(PhysicsOff(fruit));
    ASSERT_TRUE(kit.StepUntil([&] { return !fruit.gameObject().activeSelf(); }));
    // A pooled fruit keeps its last position, so the full rise of 1.5 can still be measured after
    // it was switched off.
    EXPECT_NEAR(fruit.transform().position().y, resting.y + 1.5f, 1e-4f);
    EXPECT_EQ(kit.registry().infos[2].Pool().CountInactive(), 1);
}

TEST(FruitResource, LaterFruitRiseLessHighAndMoreSlowly) {
    struct Case {
        float v;
        float rise, seconds;
    };
    // The rise is 1.5 - v and the time is 0.5 + v: for v = 0.9 that makes 0.6 units in 1.4
    // seconds.
    const Case cases[] = {{0.0f, 1.5f, 0.5f}, {0.5f, 1.0f, 1.0f}, {0.9f, 0.6f, 1.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "v " << c.v);
        KitFixture kit;
        FruitKeeper& keeper = MakeKeeper({4.0f, 0.0f, 0.0f});
        FruitResource& fruit = FireApple(kit, keeper);
        ASSERT_TRUE(kit.StepUntil([&] { return keeper.Amount() == 1; }));
        // Held still: with no pan under it, a falling fruit would spoil the heights.
        fruit.rigidbody->useGravity = false;
        const float y0 = fruit.transform().position().y;
        const float start = kit.Now();
        fruit.MoveFromWages(c.v);
        ASSERT_TRUE(kit.StepUntil([&] { return !fruit.gameObject().activeSelf(); }));
        // Back in its pool where the rise ended.
        EXPECT_NEAR(fruit.transform().position().y, y0 + c.rise, 1e-4f);
        EXPECT_GE(kit.Now() - start, c.seconds);
        // The rise ends on a whole frame and the pool return is seen after a step, so up to two
        // frames of delay are accepted.
        EXPECT_LT(kit.Now() - start, c.seconds + 2 * KitFixture::frame);
    }
}

// Disposed by someone else while it rises, the fruit stops where it is: the rise never moves it
// again once it is back in its pool (or handed out anew).
TEST(FruitResource, DisposedWhileRisingStopsRising) {
    KitFixture kit;
    FruitKeeper& keeper = MakeKeeper({4.0f, 0.0f, 0.0f});
    FruitResource& fruit = FireApple(kit, keeper);
    ASSERT_TRUE(kit.StepUntil([&] { return keeper.Amount() == 1; }));
    fruit.MoveFromWages(0.0f);
    // Four frames are well short of the half second that a rise with v = 0 takes, so the fruit is
    // still moving when it is disposed.
    kit.Step(4);
    fruit.Dispose();
    const Engine::Vector3 stopped = fruit.transform().position();
    // A rise that was still running would show up as a change of height in these frames.
    kit.Step(32);
    EXPECT_EQ(fruit.transform().position().y, stopped.y);
    EXPECT_TRUE(PhysicsOff(fruit));
    EXPECT_FALSE(fruit.gameObject().activeSelf());
}

}  // namespace
