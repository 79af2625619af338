#include "engine/entities/EntityStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/entities/EntityTypes.h"
#include "engine/reflect/TypeRegistry.h"

namespace {

using Engine::BoxedValue;
using Engine::Entity;
using Engine::EntityStore;
using Engine::EngineError;
using Engine::TypeInfo;

struct Position {
    float x = 0.0f;
    float y = 0.0f;
};
struct Health {
    std::int32_t value = 100;   // a default that a type-erased add must honour
};
enum class Phase : std::int32_t { Idle = 0, Busy = 1 };
struct Inner {
    std::int64_t a = 0;
};
struct Nested {
    Phase phase = Phase::Idle;
    Inner inner;
    bool flag = false;
};
struct Letter {
    std::int32_t unit = 0;
};
struct Named {   // not storable: a text is not fixed-width
    std::string name;
};
struct Unregistered {
    int value = 0;
};

class EntityStoreTest : public testing::Test {
protected:
    EntityStoreTest() {
        Engine::RegisterComponentType<Position>(registry, "Position", "Test.Position")
            .Field("x", &Position::x)
            .Field("y", &Position::y);
        Engine::RegisterComponentType<Health>(registry, "Health", "Test.Health").Field("value", &Health::value);
        registry.Enum<Phase>("Phase", "Test.Phase", {{"Idle", Phase::Idle}, {"Busy", Phase::Busy}});
        registry.Struct<Inner>("Inner", "Test.Inner").Field("a", &Inner::a);
        Engine::RegisterComponentType<Nested>(registry, "Nested", "Test.Nested")
            .Field("phase", &Nested::phase)
            .Field("inner", &Nested::inner)
            .Field("flag", &Nested::flag);
        Engine::RegisterBufferElementType<Letter>(registry, "Letter", "Test.Letter").Field("unit", &Letter::unit);
        registry.Struct<Named>("Named", "Test.Named").Field("name", &Named::name);
        registry.Finalize();
    }

    const TypeInfo& Info(const char* fullName) const { return *registry.FindByName(fullName, true); }

    Engine::TypeRegistry registry;
    EntityStore store{registry};
};

TEST_F(EntityStoreTest, DestroyedEntityStaysDeadWhenItsSlotIsReused) {
    const Entity first = store.CreateEntity();
    store.AddComponent(first, Position{1.0f, 2.0f});
    store.DestroyEntity(first);
    const Entity reused = store.CreateEntity();

    EXPECT_EQ(reused.index, first.index);
    EXPECT_NE(reused, first);
    EXPECT_FALSE(store.Exists(first));
    EXPECT_TRUE(store.Exists(reused));
    EXPECT_FALSE(store.HasComponent<Position>(reused)) << "a reused slot starts without components";
    EXPECT_FALSE(store.Exists(Entity::Null()));
    EXPECT_THROW(store.DestroyEntity(first), EngineError);
    EXPECT_THROW(store.DestroyEntity(Entity::Null()), EngineError);
}

TEST_F(EntityStoreTest, EnumeratesLiveEntitiesInCreationOrder) {
    std::vector<Entity> made;
    for (int i = 0; i < 5; ++i) made.push_back(store.CreateEntity());
    store.DestroyEntity(made[1]);
    store.DestroyEntity(made[3]);
    const Entity late = store.CreateEntity();   // reuses a freed slot, yet comes last

    EXPECT_EQ(store.GetAllEntities(), (std::vector<Entity>{made[0], made[2], made[4], late}));
    EXPECT_EQ(store.EntityCount(), 4u);

    std::vector<Entity> visited;
    store.ForEachEntity([&](Entity e) { visited.push_back(e); });
    EXPECT_EQ(visited, store.GetAllEntities());
}

TEST_F(EntityStoreTest, ManyDestroysKeepTheOrder) {
    std::vector<Entity> kept;
    for (int i = 0; i < 300; ++i) {
        const Entity e = store.CreateEntity();
        if (i % 3 == 0) {
            kept.push_back(e);
        } else {
            store.AddComponent(e, Health{i});
        }
    }
    for (Entity e : store.GetEntitiesWith<Health>()) store.DestroyEntity(e);
    EXPECT_EQ(store.GetAllEntities(), kept);
    EXPECT_EQ(store.CountEntitiesWith<Health>(), 0u);
}

TEST_F(EntityStoreTest, TypedComponentRoundTrips) {
    const Entity e = store.CreateEntity();
    EXPECT_FALSE(store.HasComponent<Position>(e));
    EXPECT_TRUE(store.AddComponent(e, Position{1.0f, 2.0f}));
    EXPECT_FALSE(store.AddComponent(e, Position{3.0f, 4.0f})) << "second add sets, not attaches";
    EXPECT_EQ(store.GetComponent<Position>(e).x, 3.0f);

    store.SetComponent(e, Position{5.0f, 6.0f});
    Position read;
    EXPECT_TRUE(store.TryGetComponent(e, read));
    EXPECT_EQ(read.y, 6.0f);

    EXPECT_TRUE(store.RemoveComponent<Position>(e));
    EXPECT_FALSE(store.RemoveComponent<Position>(e));
    Position untouched{9.0f, 9.0f};
    EXPECT_FALSE(store.TryGetComponent(e, untouched));
    EXPECT_EQ(untouched.x, 9.0f) << "the store leaves the output alone; zeroing is the helper's job";
}

TEST_F(EntityStoreTest, MissingComponentOrDeadEntityFails) {
    const Entity alive = store.CreateEntity();
    const Entity dead = store.CreateEntity();
    store.AddComponent(dead, Position{});
    store.DestroyEntity(dead);

    struct Case {
        const char* name;
        std::function<void()> call;
    };
    const std::vector<Case> cases = {
        {"get missing", [&] { (void)store.GetComponent<Position>(alive); }},
        {"set missing", [&] { store.SetComponent(alive, Position{}); }},
        {"get on dead", [&] { (void)store.GetComponent<Position>(dead); }},
        {"add on dead", [&] { store.AddComponent(dead, Position{}); }},
        {"add on null", [&] { store.AddComponent(Entity::Null(), Position{}); }},
        {"buffer missing", [&] { (void)store.GetBuffer<Letter>(alive); }},
        {"buffer on dead", [&] { store.AddBuffer<Letter>(dead); }},
        {"unregistered type", [&] { store.AddComponent(alive, Unregistered{}); }},
        {"text field", [&] { store.AddComponent(alive, Info("Test.Named")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(c.call(), EngineError);
    }
    EXPECT_FALSE(store.HasComponent<Position>(dead));
    EXPECT_FALSE(store.RemoveComponent<Position>(dead));
    try {
        (void)store.GetComponent<Health>(alive);
        FAIL() << "expected a failure";
    } catch (const EngineError& error) {
        EXPECT_NE(std::string(error.what()).find("Test.Health"), std::string::npos) << error.what();
    }
}

TEST_F(EntityStoreTest, QueriesFollowCreationOrderNotAddOrder) {
    const Entity a = store.CreateEntity();
    const Entity b = store.CreateEntity();
    const Entity c = store.CreateEntity();
    store.AddComponent(c, Health{3});
    store.AddComponent(a, Health{1});
    store.AddComponent(b, Health{2});
    store.RemoveComponent<Health>(a);
    store.AddComponent(a, Health{4});

    EXPECT_EQ(store.GetEntitiesWith<Health>(), (std::vector<Entity>{a, b, c}));
    EXPECT_EQ(store.GetComponent<Health>(a).value, 4);
    EXPECT_EQ(store.GetComponent<Health>(b).value, 2) << "shifting the dense array keeps each value with its entity";
    EXPECT_EQ(store.GetComponent<Health>(c).value, 3);
}

TEST_F(EntityStoreTest, ForEachEntityWithWalksASnapshot) {
    std::vector<Entity> made;
    for (int i = 0; i < 4; ++i) made.push_back(store.CreateEntity());
    for (Entity e : made) store.AddComponent(e, Health{});

    std::vector<Entity> visited;
    store.ForEachEntityWith<Health>([&](Entity e) {
        visited.push_back(e);
        store.DestroyEntity(e);                                    // the current one
        store.AddComponent(store.CreateEntity(), Health{});       // new members are not visited
    });
    EXPECT_EQ(visited, made);
    EXPECT_EQ(store.CountEntitiesWith<Health>(), 4u);

    int calls = 0;
    EXPECT_THROW(store.ForEachEntityWith<Health>([&](Entity) {
        ++calls;
        throw std::runtime_error("callback failed");
    }),
                 std::runtime_error);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(store.CountEntitiesWith<Health>(), 4u);
}

TEST_F(EntityStoreTest, DestroyRemovesComponentsAndBuffers) {
    const Entity e = store.CreateEntity();
    const Entity other = store.CreateEntity();
    store.AddComponent(e, Position{});
    store.AddComponent(e, Health{});
    store.AddBuffer<Letter>(e).Add(Letter{7});
    store.AddComponent(other, Health{5});

    store.DestroyEntity(e);
    EXPECT_EQ(store.GetEntitiesWith<Health>(), std::vector<Entity>{other});
    EXPECT_EQ(store.CountEntitiesWith<Position>(), 0u);
    EXPECT_EQ(store.GetComponent<Health>(other).value, 5);

    store.DestroyAllEntities();
    EXPECT_EQ(store.EntityCount(), 0u);
    EXPECT_FALSE(store.Exists(other));
    EXPECT_TRUE(store.GetAllEntities().empty());
    EXPECT_EQ(store.CountEntitiesWith<Health>(), 0u);
}

TEST_F(EntityStoreTest, BufferHandleSurvivesStructuralChanges) {
    const Entity owner = store.CreateEntity();
    Engine::EntityBuffer<Letter> buffer = store.AddBuffer<Letter>(owner);
    buffer.Add(Letter{1});
    // Many other buffers and components move the pools' storage around.
    for (int i = 0; i < 200; ++i) {
        const Entity e = store.CreateEntity();
        store.AddBuffer<Letter>(e).Resize(3);
        store.AddComponent(e, Position{});
    }
    buffer.Add(Letter{2});
    EXPECT_EQ(buffer.Length(), 2u);
    EXPECT_EQ(store.GetBuffer<Letter>(owner)[1].unit, 2);

    buffer.Set(0, Letter{10});
    buffer.RemoveAt(1);
    ASSERT_EQ(buffer.ToVector().size(), 1u);
    EXPECT_EQ(buffer.Get(0).unit, 10);
    EXPECT_THROW((void)buffer.Get(1), EngineError);

    EXPECT_TRUE(store.AddBuffer<Letter>(owner).IsValid());
    EXPECT_EQ(buffer.Length(), 0u) << "adding a buffer again empties it";

    store.DestroyEntity(owner);
    EXPECT_FALSE(buffer.IsValid());
    EXPECT_THROW((void)buffer.Length(), EngineError);
    EXPECT_THROW(buffer.Add(Letter{}), EngineError);
    EXPECT_THROW((void)Engine::EntityBuffer<Letter>().Length(), EngineError);
}

TEST_F(EntityStoreTest, TypesOnAnEntityComeInRegistryOrder) {
    const Entity e = store.CreateEntity();
    store.AddComponent(e, Nested{});
    store.AddComponent(e, Position{});   // registered first, added last
    store.AddBuffer<Letter>(e);

    const std::vector<const TypeInfo*> expected = {&Info("Test.Position"), &Info("Test.Nested")};
    EXPECT_EQ(store.GetComponentTypes(e), expected);
    EXPECT_EQ(store.GetBufferTypes(e), std::vector<const TypeInfo*>{&Info("Test.Letter")});
    EXPECT_TRUE(store.GetComponentTypes(Entity::Null()).empty());
}

TEST_F(EntityStoreTest, AccessByTypeDescriptorSharesTheTypedStorage) {
    const TypeInfo& health = Info("Test.Health");
    const TypeInfo& nested = Info("Test.Nested");
    const Entity e = store.CreateEntity();

    EXPECT_TRUE(store.AddComponent(e, health));
    EXPECT_EQ(store.GetComponent<Health>(e).value, 100) << "a type-erased add default-constructs the value";
    EXPECT_FALSE(store.AddComponent(e, health));
    EXPECT_TRUE(store.HasComponent(e, health));

    BoxedValue value = store.GetComponentValue(e, health);
    value.Get<Health>().value = 42;
    store.SetComponentValue(e, value);
    EXPECT_EQ(store.GetComponent<Health>(e).value, 42);
    EXPECT_THROW((void)value.Get<Position>(), EngineError);

    Nested written;
    written.phase = Phase::Busy;
    written.inner.a = -7;
    written.flag = true;
    store.AddComponentRaw(e, nested, &written);
    Nested read;
    store.GetComponentRaw(e, nested, &read);
    EXPECT_EQ(read.phase, Phase::Busy);
    EXPECT_EQ(read.inner.a, -7);
    EXPECT_EQ(store.GetComponent<Nested>(e).flag, true);
    EXPECT_EQ(store.GetEntitiesWith(nested), std::vector<Entity>{e});

    EXPECT_TRUE(store.RemoveComponent(e, health));
    EXPECT_FALSE(store.HasComponent<Health>(e));
    EXPECT_THROW(store.SetComponentValue(e, value), EngineError);
    EXPECT_THROW(store.SetComponentValue(e, BoxedValue()), EngineError);
}

TEST_F(EntityStoreTest, DescriptorOfAnotherRegistryIsRefused) {
    // The same type at the same position of another registry: still not one of this store's.
    Engine::TypeRegistry other;
    Engine::RegisterComponentType<Position>(other, "Position", "Test.Position")
        .Field("x", &Position::x)
        .Field("y", &Position::y);
    other.Finalize();
    const TypeInfo& foreign = other.Get<Position>();
    ASSERT_EQ(foreign.registryIndex, Info("Test.Position").registryIndex);

    const Entity e = store.CreateEntity();
    store.AddComponent(e, Position{1.0f, 2.0f});
    const Position value{3.0f, 4.0f};
    EXPECT_THROW(store.AddComponentRaw(e, foreign, &value), EngineError);
    EXPECT_THROW((void)store.HasComponent(e, foreign), EngineError);
    EXPECT_EQ(store.GetComponent<Position>(e).x, 1.0f);
}

TEST_F(EntityStoreTest, ColumnsHoldEveryHolderInCreationOrder) {
    const TypeInfo& health = Info("Test.Health");
    const TypeInfo& letter = Info("Test.Letter");
    std::vector<Entity> made;
    for (int i = 0; i < 4; ++i) made.push_back(store.CreateEntity());
    for (int i = 3; i >= 0; --i) store.AddComponent(made[static_cast<std::size_t>(i)], Health{i});   // newest first
    store.DestroyEntity(made[1]);   // the values after it move down
    const Entity a = made[0];
    const Entity b = made[2];
    const Entity c = made[3];
    store.AddBuffer<Letter>(b).Add(Letter{66});
    store.AddBuffer<Letter>(a);

    const EntityStore::ComponentColumn column = store.GetComponentColumn(health);
    ASSERT_EQ(column.entityIndices.size(), 3u);
    EXPECT_EQ(column.entityIndices[0], a.index);
    EXPECT_EQ(column.entityIndices[1], b.index);
    EXPECT_EQ(column.entityIndices[2], c.index);
    ASSERT_EQ(column.stride, sizeof(Health));
    Health values[3];
    std::memcpy(values, column.values, sizeof values);
    EXPECT_EQ(values[0].value, 0);
    EXPECT_EQ(values[1].value, 2);
    EXPECT_EQ(values[2].value, 3);

    const EntityStore::BufferColumn buffers = store.GetBufferColumn(letter);
    ASSERT_EQ(buffers.entityIndices.size(), 2u);
    EXPECT_EQ(buffers.entityIndices[0], a.index);
    EXPECT_TRUE(buffers.elements[0].empty());
    ASSERT_EQ(buffers.elements[1].size(), sizeof(Letter));
    Letter first;
    std::memcpy(&first, buffers.elements[1].data(), sizeof first);
    EXPECT_EQ(first.unit, 66);
}

TEST_F(EntityStoreTest, BufferElementsByTypeDescriptor) {
    const TypeInfo& letter = Info("Test.Letter");
    const Entity e = store.CreateEntity();
    EXPECT_FALSE(store.HasBuffer(e, letter));
    store.AddBuffer(e, letter);
    EXPECT_TRUE(store.HasBuffer<Letter>(e));
    EXPECT_EQ(store.GetBufferLength(e, letter), 0u);

    store.ResizeBuffer(e, letter, 3);
    const Letter written{65};
    store.SetBufferElementRaw(e, letter, 2, &written);
    BoxedValue element = store.GetBufferElementValue(e, letter, 2);
    EXPECT_EQ(element.Get<Letter>().unit, 65);
    element.Get<Letter>().unit = 66;
    store.SetBufferElementValue(e, 0, element);
    EXPECT_EQ(store.GetBuffer<Letter>(e).ToVector()[0].unit, 66);
    EXPECT_EQ(store.GetBuffer<Letter>(e)[1].unit, 0);

    Letter out;
    EXPECT_THROW(store.GetBufferElementRaw(e, letter, 3, &out), EngineError);
    EXPECT_TRUE(store.RemoveBuffer(e, letter));
    EXPECT_THROW((void)store.GetBufferLength(e, letter), EngineError);
}

TEST_F(EntityStoreTest, RecordKindsAreMarked) {
    EXPECT_TRUE(Engine::IsComponentType(Info("Test.Position")));
    EXPECT_FALSE(Engine::IsBufferElementType(Info("Test.Position")));
    EXPECT_TRUE(Engine::IsBufferElementType(Info("Test.Letter")));
    EXPECT_FALSE(Engine::IsComponentType(Info("Test.Inner")));
    const std::vector<const TypeInfo*> components = {&Info("Test.Position"), &Info("Test.Health"),
                                                     &Info("Test.Nested")};
    EXPECT_EQ(Engine::ComponentTypes(registry), components);
    EXPECT_EQ(Engine::BufferElementTypes(registry), std::vector<const TypeInfo*>{&Info("Test.Letter")});
}

}  // namespace
