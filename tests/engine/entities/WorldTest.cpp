/*
 * Checks that a world keeps one system per registered class, that the active world follows nested
 * scopes, and that a relaunched engine starts with a fresh world. Small probe classes stand in for
 * real systems: one counts its creation hook, one throws from it, and one is registered without
 * being a system. The first two tests finalize a registry of their own before they build a world
 * on it, while the last takes its world from the engine fixture.
 */
#include "engine/entities/World.h"

#include <gtest/gtest.h>

#include "engine/base/Errors.h"
#include "engine/reflect/Registration.h"
#include "support/EngineFixture.h"

namespace {

using Engine::EngineError;
using Engine::World;

struct Counter : Engine::EntitySystem {
    void OnCreate() override {
        ++created;
        // world() has to work inside the hook, so a world must attach itself to a system before it
        // calls OnCreate.
        seenWorld = &world();
    }
    int created = 0;
    World* seenWorld = nullptr;
};
struct Failing : Engine::EntitySystem {
    void OnCreate() override { throw EngineError("cannot start"); }
};
// Registered like the others, so its rejection comes from system creation and not from a failed
// type lookup.
struct NotASystem : Engine::Reflectable {};

void RegisterSystems(Engine::TypeRegistry& registry) {
    registry.Class<Counter>("Counter", "Test.Counter");
    registry.Class<Failing>("Failing", "Test.Failing");
    registry.Class<NotASystem>("NotASystem", "Test.NotASystem");
}

TEST(World, MakesOneSystemPerClassAndRunsItsCreationHookOnce) {
    Engine::TypeRegistry registry;
    RegisterSystems(registry);
    registry.Finalize();
    World world(registry);

    Counter& first = world.GetOrCreateSystem<Counter>();
    Counter& second = world.GetOrCreateSystem<Counter>();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.created, 1);
    EXPECT_EQ(first.seenWorld, &world);
    EXPECT_EQ(world.GetExistingSystem(registry.Get<Counter>()), &first);

    EXPECT_THROW(world.GetOrCreateSystem(registry.Get<NotASystem>()), EngineError);
    EXPECT_THROW(world.GetOrCreateSystem<Failing>(), EngineError);
    EXPECT_EQ(world.GetExistingSystem(registry.Get<Failing>()), nullptr) << "a failed creation is not kept";
    EXPECT_EQ(world.Systems().size(), 1u);
}

TEST(World, ScopedWorldIsActiveAndNests) {
    Engine::TypeRegistry registry;
    registry.Finalize();
    World outer(registry);
    World inner(registry);
    {
        World::ScopedActive activeOuter(outer);
        EXPECT_EQ(&World::Active(), &outer);
        {
            World::ScopedActive activeInner(inner);
            EXPECT_EQ(&World::Active(), &inner);
        }
        EXPECT_EQ(&World::Active(), &outer);
    }
    EXPECT_THROW((void)World::Active(), EngineError) << "no engine runs in this test";
}

TEST(World, EachAppRunHasItsOwnWorld) {
    TestSupport::EngineFixtureOptions options;
    options.registerTypes = RegisterSystems;
    TestSupport::EngineFixture engine(options);

    World& world = World::Active();
    EXPECT_EQ(&World::Active(), &world);
    // The count goes from 1 to 11, so a system carried over the relaunch would show 11 below
    // instead of 1.
    world.GetOrCreateSystem<Counter>().created += 10;   // tells this run's system apart
    world.store().CreateEntity();

    engine.Relaunch();
    // Asked for again, because the earlier reference belongs to the run that the relaunch ended.
    World& relaunched = World::Active();
    EXPECT_EQ(relaunched.store().EntityCount(), 0u);
    EXPECT_EQ(relaunched.GetOrCreateSystem<Counter>().created, 1) << "the relaunch made a new system";
}

}  // namespace
