#include "engine/entities/EntityStore.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <future>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Errors.h"
#include "engine/entities/EntityTypes.h"
#include "engine/reflect/Registration.h"

namespace Engine {

// Leaves a store as a long history of creates and destroys would: free slots at a late version,
// creation sequences near their end.
struct EntityStoreTestAccess {
    static void AgeFreeSlots(EntityStore& store, std::uint32_t version) {
        for (const std::uint32_t index : store.freeIndices) {
            EntityStore::EntitySlot& slot = store.slots[index];
            slot.version = std::max(slot.version, version);
        }
    }
    // The sequences of the live entities are moved up with the next one, in order, as if many
    // entities had been made and destroyed between them.
    static void AgeSequences(EntityStore& store, std::uint32_t next) {
        if (next <= store.nextSequence) return;
        const std::uint32_t by = next - store.nextSequence;
        for (EntityStore::EntitySlot& slot : store.slots) {
            if (slot.sequence != 0) slot.sequence += by;
        }
        store.nextSequence = next;
        const auto sequenceOf = [&store](std::uint32_t index) { return store.slots[index].sequence; };
        for (detail::ComponentPool* pool : store.componentsByRank) pool->members.Renumber(sequenceOf);
        for (detail::BufferPool* pool : store.buffersByRank) pool->members.Renumber(sequenceOf);
    }
    static constexpr std::uint32_t lastVersion = EntityStore::lastVersion;
    static constexpr std::uint32_t lastSequence = EntityStore::lastSequence;
};

}  // namespace Engine

namespace {

using Engine::BoxedValue;
using Engine::EngineError;
using Engine::Entity;
using Engine::EntityStore;
using Engine::EntityStoreTestAccess;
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

// A slot reused about 2^32 times would come back to a version an old handle holds: once a slot
// has issued the last version it is retired, however its entity goes.
TEST_F(EntityStoreTest, ASlotThatHasIssuedEveryVersionIsNotReused) {
    struct Case {
        const char* name;
        std::function<void(EntityStore&, Entity)> destroy;
    };
    const Case cases[] = {
        {"destroyed alone", [](EntityStore& s, Entity e) { s.DestroyEntity(e); }},
        {"destroyed with all", [](EntityStore& s, Entity) { s.DestroyAllEntities(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EntityStore aged{registry};
        const Entity first = aged.CreateEntity();
        aged.AddComponent(first, Health{1});
        c.destroy(aged, first);
        EntityStoreTestAccess::AgeFreeSlots(aged, EntityStoreTestAccess::lastVersion - 1);

        std::vector<Entity> made{first};
        for (int i = 0; i < 3; ++i) {
            const Entity e = aged.CreateEntity();
            for (const Entity before : made) EXPECT_NE(e, before) << "a version came round again";
            made.push_back(e);
            aged.AddComponent(e, Health{i});
            if (i < 2) c.destroy(aged, e);
        }
        EXPECT_EQ(made[1].index, first.index);
        EXPECT_EQ(made[2].version, EntityStoreTestAccess::lastVersion);
        EXPECT_NE(made[3].index, first.index) << "the slot that issued the last version is retired";
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_FALSE(aged.Exists(made[i])) << i;
            EXPECT_FALSE(aged.HasComponent<Health>(made[i])) << i;
        }
        EXPECT_TRUE(aged.Exists(made[3]));
        EXPECT_EQ(aged.GetAllEntities(), std::vector<Entity>{made[3]});
    }
}

// Creation sequences are 32 bits: when they run out the live entities are numbered afresh, and
// every type keeps its members in creation order, those added late, those that left a hole and
// those added after the renumbering included.
TEST_F(EntityStoreTest, CreationOrderOutlastsTheSequences) {
    std::vector<Entity> made;
    for (int i = 0; i < 6; ++i) made.push_back(store.CreateEntity());
    for (std::size_t i = made.size(); i-- > 1;) store.AddComponent(made[i], Health{static_cast<int>(i)});
    store.AddBuffer<Letter>(made[4]);
    store.AddBuffer<Letter>(made[2]);
    store.RemoveComponent<Health>(made[3]);   // a hole among late members
    store.DestroyEntity(made[5]);
    made.erase(made.begin() + 5);
    EntityStoreTestAccess::AgeSequences(store, EntityStoreTestAccess::lastSequence - 2);
    for (int i = 0; i < 4; ++i) made.push_back(store.CreateEntity());   // the third one renumbers
    store.AddComponent(made[6], Health{6});
    store.AddComponent(made[3], Health{3});
    store.AddComponent(made[0], Health{0});
    store.AddComponent(made[8], Health{8});
    store.AddBuffer<Letter>(made[7]);
    store.AddBuffer<Letter>(made[1]);

    EXPECT_EQ(store.GetAllEntities(), made);
    const std::vector<Entity> health = {made[0], made[1], made[2], made[3], made[4], made[6], made[8]};
    EXPECT_EQ(store.GetEntitiesWith<Health>(), health);
    std::vector<Entity> walked;
    store.ForEachEntityWith<Health>([&](Entity e) { walked.push_back(e); });
    EXPECT_EQ(walked, health);
    const EntityStore::BufferColumn letters = store.GetBufferColumn(Info("Test.Letter"));
    const std::vector<std::uint32_t> letterIndices(letters.entityIndices.begin(), letters.entityIndices.end());
    EXPECT_EQ(letterIndices, (std::vector<std::uint32_t>{made[1].index, made[2].index, made[4].index, made[7].index}));
    // New entities keep coming after the renumbered ones.
    const Entity last = store.CreateEntity();
    store.AddComponent(last, Health{9});
    EXPECT_EQ(store.GetEntitiesWith<Health>().back(), last);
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
        {"get on null", [&] { (void)store.GetComponent<Position>(Entity::Null()); }},
        {"set on null", [&] { store.SetComponent(Entity::Null(), Position{}); }},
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

// Six holders of Health (0, 10, ..., 50) with an entity without it between the second and the
// third, so that entity indices and positions among the holders differ.
struct WalkScene {
    explicit WalkScene(EntityStore& entities) : store(entities) {
        for (int i = 0; i < 6; ++i) {
            if (i == 2) bare = store.CreateEntity();
            holders.push_back(store.CreateEntity());
            store.AddComponent(holders.back(), Health{i * 10});
        }
    }
    // The Health values of the holders in creation order.
    [[nodiscard]] std::vector<int> Values() const {
        std::vector<int> values;
        for (Entity e : store.GetEntitiesWith<Health>()) values.push_back(store.GetComponent<Health>(e).value);
        return values;
    }
    EntityStore& store;
    std::vector<Entity> holders;
    Entity bare;
};

TEST_F(EntityStoreTest, WalkVisitsWhatHeldTheTypeWhateverTheActionChanges) {
    struct Case {
        const char* name;
        // Runs at each step before the walk reads the current entity's Health and writes it + 1.
        std::function<void(WalkScene&, Entity current, int step)> change;
        std::vector<int> read;    // per step: the value read, -1 when the entity has no Health then
        std::vector<int> after;   // the holders' values after the walk
    };
    const std::vector<Case> cases = {
        {"changes nothing", [](WalkScene&, Entity, int) {}, {0, 10, 20, 30, 40, 50}, {1, 11, 21, 31, 41, 51}},
        {"destroys the current one",
         [](WalkScene& w, Entity e, int) { w.store.DestroyEntity(e); },
         {-1, -1, -1, -1, -1, -1},
         {}},
        {"destroys a later one",
         [](WalkScene& w, Entity, int step) {
             if (step == 0) w.store.DestroyEntity(w.holders[3]);
         },
         {0, 10, 20, -1, 40, 50},
         {1, 11, 21, 41, 51}},
        {"removes it from an earlier one",
         [](WalkScene& w, Entity, int step) {
             if (step == 2) w.store.RemoveComponent<Health>(w.holders[0]);
         },
         {0, 10, 20, 30, 40, 50},
         {11, 21, 31, 41, 51}},
        {"adds it to an earlier entity",
         [](WalkScene& w, Entity, int step) {
             if (step == 3) w.store.AddComponent(w.bare, Health{99});
         },
         {0, 10, 20, 30, 40, 50},
         {1, 11, 99, 21, 31, 41, 51}},
        {"adds it by type descriptor to an earlier entity",
         [](WalkScene& w, Entity, int step) {
             const Health added{99};
             if (step == 3) w.store.AddComponentRaw(w.bare, w.store.types().Get<Health>(), &added);
         },
         {0, 10, 20, 30, 40, 50},
         {1, 11, 99, 21, 31, 41, 51}},
        {"removes it by type descriptor from a later one",
         [](WalkScene& w, Entity, int step) {
             if (step == 0) w.store.RemoveComponent(w.holders[3], w.store.types().Get<Health>());
         },
         {0, 10, 20, -1, 40, 50},
         {1, 11, 21, 41, 51}},
        {"creates holders",
         [](WalkScene& w, Entity, int step) { w.store.AddComponent(w.store.CreateEntity(), Health{100 + step}); },
         {0, 10, 20, 30, 40, 50},
         {1, 11, 21, 31, 41, 51, 100, 101, 102, 103, 104, 105}},
        {"removes and adds it back on the current one",
         [](WalkScene& w, Entity e, int step) {
             if (step != 1) return;
             w.store.RemoveComponent<Health>(e);
             w.store.AddComponent(e, Health{7});
         },
         {0, 7, 20, 30, 40, 50},
         {1, 8, 21, 31, 41, 51}},
        {"frees a later slot and reuses it",
         [](WalkScene& w, Entity, int step) {
             if (step != 0) return;
             w.store.DestroyEntity(w.holders[2]);
             w.store.AddComponent(w.store.CreateEntity(), Health{77});   // the freed index, a new version
         },
         {0, 10, -1, 30, 40, 50},
         {1, 11, 31, 41, 51, 77}},
        {"destroys a bare entity",
         [](WalkScene& w, Entity, int step) {
             if (step == 0) w.store.DestroyEntity(w.bare);
         },
         {0, 10, 20, 30, 40, 50},
         {1, 11, 21, 31, 41, 51}},
        {"destroys everything",
         [](WalkScene& w, Entity, int step) {
             if (step == 1) w.store.DestroyAllEntities();
         },
         {0, -1, -1, -1, -1, -1},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EntityStore walked{registry};
        WalkScene scene(walked);
        std::vector<Entity> visited;
        std::vector<int> read;
        int step = 0;
        walked.ForEachEntityWith<Health>([&](Entity e) {
            visited.push_back(e);
            c.change(scene, e, step++);
            if (!walked.HasComponent<Health>(e)) {
                read.push_back(-1);
                return;
            }
            const int value = walked.GetComponent<Health>(e).value;
            read.push_back(value);
            walked.SetComponent(e, Health{value + 1});
        });
        EXPECT_EQ(visited, scene.holders);
        EXPECT_EQ(read, c.read);
        EXPECT_EQ(scene.Values(), c.after);
    }
}

TEST_F(EntityStoreTest, WalksNest) {
    WalkScene scene(store);
    for (Entity e : scene.holders) store.AddComponent(e, Position{});
    const auto name = [&](Entity e) {
        for (std::size_t i = 0; i < scene.holders.size(); ++i) {
            if (scene.holders[i] == e) return "h" + std::to_string(i);
        }
        return std::string("?");
    };
    std::vector<std::string> journal;
    const auto note = [&](const char* walk, Entity e) {
        journal.push_back(std::string(walk) + " " + name(e) + " " +
                          (store.HasComponent<Health>(e) ? std::to_string(store.GetComponent<Health>(e).value) : "-"));
    };
    int step = 0;
    store.ForEachEntityWith<Health>([&](Entity outer) {
        note("outer", outer);
        const int at = step++;
        if (at == 0) {
            // An inner walk over the same type that changes values only.
            store.ForEachEntityWith<Health>(
                [&](Entity inner) { store.SetComponent(inner, Health{store.GetComponent<Health>(inner).value + 1}); });
        } else if (at == 1) {
            // A walk over another type that takes Health from a member the outer walk has still to
            // visit, and reads each member's Health, not the Position it walks.
            store.ForEachEntityWith<Position>([&](Entity inner) {
                if (inner == scene.holders[5]) store.RemoveComponent<Health>(inner);
                note("by position", inner);
            });
        } else if (at == 2) {
            // An inner walk over the same type that destroys a member both walks have still to visit.
            int innerStep = 0;
            store.ForEachEntityWith<Health>([&](Entity inner) {
                if (innerStep++ == 0) store.DestroyEntity(scene.holders[4]);
                note("inner", inner);
            });
        }
        note("outer again", outer);   // after the inner walk: the outer walk's own entity and value
    });
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "outer h0 0",        "outer again h0 1",  "outer h1 11",       "by position h0 1",
                           "by position h1 11", "by position h2 21", "by position h3 31", "by position h4 41",
                           "by position h5 -",  "outer again h1 11", "outer h2 21",       "inner h0 1",
                           "inner h1 11",       "inner h2 21",       "inner h3 31",       "inner h4 -",
                           "outer again h2 21", "outer h3 31",       "outer again h3 31", "outer h4 -",
                           "outer again h4 -",  "outer h5 -",        "outer again h5 -",
                       }));

    // Once an inner walk ends, the outer one goes on from its own place, also when its action
    // then changes the members.
    EntityStore again{registry};
    WalkScene second(again);
    std::vector<Entity> visited;
    again.ForEachEntityWith<Health>([&](Entity e) {
        visited.push_back(e);
        if (visited.size() != 1) return;
        again.ForEachEntityWith<Health>([](Entity) {});
        again.DestroyEntity(second.holders[5]);
    });
    EXPECT_EQ(visited, second.holders);
}

TEST_F(EntityStoreTest, WalkHandsOutNothingThatOutlivesIt) {
    WalkScene scene(store);
    // The entity just handed out, once destroyed, is not found at its old place.
    std::size_t failures = 0;
    store.ForEachEntityWith<Health>([&](Entity e) {
        store.DestroyEntity(e);
        try {
            (void)store.GetComponent<Health>(e);
        } catch (const EngineError&) {
            ++failures;
        }
        EXPECT_THROW(store.SetComponent(e, Health{}), EngineError);
    });
    EXPECT_EQ(failures, scene.holders.size());

    struct Case {
        const char* name;
        int throwAt;        // the step whose action fails; -1: none does
        bool changeFirst;   // the failing action first changes the members
    };
    const Case cases[] = {{"ends", -1, false}, {"fails in place", 2, false}, {"fails after a change", 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EntityStore walked{registry};
        WalkScene w(walked);
        Entity last;
        int step = 0;
        try {
            walked.ForEachEntityWith<Health>([&](Entity e) {
                last = e;
                if (step++ != c.throwAt) return;
                if (c.changeFirst) walked.AddComponent(walked.CreateEntity(), Health{60});
                throw std::runtime_error("action failed");
            });
        } catch (const std::runtime_error&) {
        }
        // Values move after the walk; the entity it handed out last reads its own value, not what
        // now stands at its old place.
        const int expected = walked.GetComponent<Health>(last).value;
        walked.RemoveComponent<Health>(w.holders[0]);
        walked.AddComponent(walked.CreateEntity(), Health{61});
        EXPECT_EQ(walked.GetComponent<Health>(last).value, expected);
        // A later walk that falls back visits what holds Health now, nothing left from before.
        std::vector<Entity> visited;
        walked.ForEachEntityWith<Health>([&](Entity e) {
            visited.push_back(e);
            walked.DestroyEntity(e);
        });
        EXPECT_EQ(visited.size(), c.changeFirst ? 7u : 6u);
        EXPECT_EQ(walked.CountEntitiesWith<Health>(), 0u);
    }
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

// A value handed in by address may lie in the store's own column of its type: added to a new
// member just when the room must grow (and so move), or set over itself. Health takes the store's
// short copy, Nested (24 bytes) the library's.
TEST_F(EntityStoreTest, AValueFromTheStoresOwnColumnIsCopiedWhole) {
    const auto make = [](int i) {
        Nested value;
        value.phase = i % 2 == 0 ? Phase::Busy : Phase::Idle;
        value.inner.a = 1000 + i;
        value.flag = i % 3 == 0;
        return value;
    };
    const auto same = [](const Nested& a, const Nested& b) {
        return a.phase == b.phase && a.inner.a == b.inner.a && a.flag == b.flag;
    };
    struct Case {
        const char* name;
        std::size_t (*from)(std::size_t members);   // the column position the value is taken from
    };
    const Case cases[] = {
        {"the first value", [](std::size_t) -> std::size_t { return 0; }},
        {"the last value", [](std::size_t members) { return members - 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EntityStore copied{registry};
        const TypeInfo& health = copied.types().Get<Health>();
        const TypeInfo& nested = copied.types().Get<Nested>();
        const Entity seed = copied.CreateEntity();
        copied.AddComponent(seed, Health{0});
        copied.AddComponent(seed, make(0));
        // Every count up to a few hundred members, so that adds meet a full room several times.
        for (int i = 1; i < 300; ++i) {
            SCOPED_TRACE(testing::Message() << "member " << i);
            const Entity e = copied.CreateEntity();
            const EntityStore::ComponentColumn healths = copied.GetComponentColumn(health);
            const std::byte* healthValue = healths.values + c.from(healths.entityIndices.size()) * healths.stride;
            Health expectedHealth;
            std::memcpy(&expectedHealth, healthValue, sizeof expectedHealth);
            ASSERT_TRUE(copied.AddComponentRaw(e, health, healthValue));
            EXPECT_EQ(copied.GetComponent<Health>(e).value, expectedHealth.value);

            const EntityStore::ComponentColumn nesteds = copied.GetComponentColumn(nested);
            const std::byte* nestedValue = nesteds.values + c.from(nesteds.entityIndices.size()) * nesteds.stride;
            Nested expectedNested;
            std::memcpy(&expectedNested, nestedValue, sizeof expectedNested);
            ASSERT_TRUE(copied.AddComponentRaw(e, nested, nestedValue));
            EXPECT_TRUE(same(copied.GetComponent<Nested>(e), expectedNested));
            // Distinct values from here on, so that a value read from the wrong place shows.
            copied.SetComponent(e, Health{i});
            copied.SetComponent(e, make(i));
        }
        // Set over itself, by both calls that set a value.
        const Entity last = copied.GetEntitiesWith<Nested>().back();
        const EntityStore::ComponentColumn column = copied.GetComponentColumn(nested);
        const std::byte* own = column.values + (column.entityIndices.size() - 1) * column.stride;
        copied.SetComponentRaw(last, nested, own);
        EXPECT_FALSE(copied.AddComponentRaw(last, nested, own));
        EXPECT_TRUE(same(copied.GetComponent<Nested>(last), make(299)));
    }
}

// A type that held many members and keeps few gives back its room; what it keeps stays where it
// was, in order, also when members come back and when a walk over it is under way.
TEST_F(EntityStoreTest, ATypeThatShrinksKeepsItsMembers) {
    std::vector<Entity> made;
    for (int i = 0; i < 2000; ++i) made.push_back(store.CreateEntity());
    // Added newest first, so that every member but the first is late.
    for (std::size_t i = made.size(); i-- > 0;) store.AddComponent(made[i], Health{static_cast<int>(i)});
    std::vector<Entity> kept;
    std::vector<Entity> visited;
    store.ForEachEntityWith<Health>([&](Entity e) {
        visited.push_back(e);
        const std::size_t i = static_cast<std::size_t>(store.GetComponent<Health>(e).value);
        if (i % 250 == 7 && i < 400) {   // two members, far below the highest index that held one
            kept.push_back(e);
        } else if (i % 2 == 0) {
            store.DestroyEntity(e);
        } else {
            store.RemoveComponent<Health>(e);
        }
    });
    EXPECT_EQ(visited, made);
    EXPECT_EQ(store.GetEntitiesWith<Health>(), kept);
    // Late members again, at both ends of the entity indices, and an entity made anew.
    const Entity fresh = store.CreateEntity();
    store.AddComponent(fresh, Health{-1});
    store.AddComponent(made[1], Health{-2});
    store.AddComponent(made[1999], Health{-3});
    std::vector<Entity> expected = kept;
    expected.insert(expected.begin(), made[1]);
    expected.push_back(made[1999]);
    expected.push_back(fresh);
    EXPECT_EQ(store.GetEntitiesWith<Health>(), expected);
    for (const Entity e : kept) EXPECT_EQ(store.GetComponent<Health>(e).value % 250, 7);
    EXPECT_EQ(store.GetComponent<Health>(made[1]).value, -2);
    EXPECT_EQ(store.GetComponent<Health>(made[1999]).value, -3);
    EXPECT_EQ(store.GetComponent<Health>(fresh).value, -1);
    EXPECT_FALSE(store.HasComponent<Health>(made[3]));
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

// What the store should hold, kept the plainest way: every entity made, in creation order, each
// with whether it lives, its components and its buffer.
struct Held {
    Entity entity;
    bool alive = true;
    std::optional<Health> health;
    std::optional<Position> position;
    std::optional<std::vector<std::int32_t>> letters;
};

template <class T>
std::optional<T>& Part(Held& held) {
    if constexpr (std::is_same_v<T, Health>) {
        return held.health;
    } else {
        return held.position;
    }
}

bool Same(const Health& a, const Health& b) { return a.value == b.value; }
bool Same(const Position& a, const Position& b) { return a.x == b.x && a.y == b.y; }
void Bump(Health& value) { ++value.value; }
void Bump(Position& value) { value.x += 1.0f; }

// Random creates, adds, removes, destroys and buffer changes, and walks whose actions make more of
// them, nested walks included, all checked against the model. After every change typed access
// must read what the model holds; now and then, and after long runs of changes nobody asked about,
// the store must list the same entities in creation order, each type's holders in creation order,
// and columns that a save walks along with the entities. A walk must visit exactly the holders it
// began with and hand each its value as the model has it at that moment. The store grows to a few
// hundred entities and shrinks again, in turns, and now and then falls to a few entities or a type
// to a few members, far below their room. Some adds take their value straight from the type's
// column; some free slots are aged to the last versions, and no entity may ever be made twice.
class RandomChanges {
public:
    RandomChanges(EntityStore& entities, const Engine::TypeRegistry& types, unsigned seed)
        : store(entities), registry(types), random(seed) {}

    void Run(int steps) {
        for (step = 0; step < steps && !testing::Test::HasFailure(); ++step) {
            // Two phases of growth, then a quiet one that shrinks the store with no walk and no
            // query in creation order until it ends, so that changes pile up unasked.
            const int phase = (step / 400) % 3;
            growing = phase != 2;
            quiet = phase == 2;
            Change(0, Entity::Null());
            CheckValues();
            if (quiet ? step % 400 == 399 : Draw(8) == 0) Check();
        }
        Check();
    }

private:
    std::uint32_t Draw(std::uint32_t bound) { return static_cast<std::uint32_t>(random() % bound); }

    Held* Find(Entity entity) {
        if (entity.index >= byIndex.size()) return nullptr;
        Held& held = made[byIndex[entity.index]];
        return held.alive && held.entity == entity ? &held : nullptr;
    }
    // A live entity, often the one a walk has just handed out; null when there is none.
    Held* Pick(Entity current) {
        if (!current.IsNull() && Draw(3) == 0) {
            if (Held* held = Find(current)) return held;
        }
        return live.empty() ? nullptr : &made[live[Draw(static_cast<std::uint32_t>(live.size()))]];
    }
    Held& Create() {
        const Entity entity = store.CreateEntity();
        EXPECT_TRUE(issued.insert(entity).second)
            << "step " << step << ": " << Engine::ToString(entity) << " was made before";
        if (entity.index >= byIndex.size()) byIndex.resize(entity.index + 1);
        byIndex[entity.index] = made.size();
        live.push_back(made.size());
        made.push_back(Held{entity, true, {}, {}, {}});
        return made.back();
    }
    void Forget(Held& held) {
        held.alive = false;
        dead.push_back(held.entity);
        const std::size_t position = byIndex[held.entity.index];
        live.erase(std::find(live.begin(), live.end(), position));
    }
    template <class T>
    T Fresh() {
        T value{};
        if constexpr (std::is_same_v<T, Health>) {
            value.value = static_cast<std::int32_t>(Draw(1000));
        } else {
            value.y = static_cast<float>(Draw(1000));
        }
        return value;
    }
    template <class T>
    void Add(Held& held) {
        const T value = Fresh<T>();
        const TypeInfo& type = registry.Get<T>();
        const bool had = Part<T>(held).has_value();
        switch (Draw(4)) {
            case 0: EXPECT_EQ(store.AddComponent(held.entity, value), !had); break;
            case 1: EXPECT_EQ(store.AddComponentRaw(held.entity, type, &value), !had); break;
            case 2: {
                // A value straight from the type's column, which the add may have to move.
                const EntityStore::ComponentColumn column = store.GetComponentColumn(type);
                if (column.entityIndices.empty()) return;
                const std::size_t from = Draw(static_cast<std::uint32_t>(column.entityIndices.size()));
                Held& source = made[byIndex[column.entityIndices[from]]];
                ASSERT_TRUE(Part<T>(source).has_value()) << "step " << step;
                EXPECT_EQ(store.AddComponentRaw(held.entity, type, column.values + from * column.stride), !had);
                Part<T>(held) = *Part<T>(source);
                return;
            }
            default:
                // By type descriptor alone: a default value, an existing one kept.
                EXPECT_EQ(store.AddComponent(held.entity, type), !had);
                if (!had) Part<T>(held) = T{};
                return;
        }
        Part<T>(held) = value;
    }
    template <class T>
    void Remove(Held& held) {
        const bool removed = Draw(2) == 0 ? store.RemoveComponent<T>(held.entity)
                                          : store.RemoveComponent(held.entity, registry.Get<T>());
        EXPECT_EQ(removed, Part<T>(held).has_value());
        Part<T>(held).reset();
    }
    void ChangeLetters(Held& held) {
        const TypeInfo& letter = registry.Get<Letter>();
        switch (Draw(5)) {
            case 0:
            case 1: {
                Engine::EntityBuffer<Letter> buffer = store.AddBuffer<Letter>(held.entity);
                held.letters.emplace();
                for (std::uint32_t i = Draw(4); i > 0; --i) {
                    const auto unit = static_cast<std::int32_t>(Draw(100));
                    buffer.Add(Letter{unit});
                    held.letters->push_back(unit);
                }
                break;
            }
            case 2:
                store.AddBuffer(held.entity, letter);
                held.letters.emplace();
                break;
            case 3:
                EXPECT_EQ(Draw(2) == 0 ? store.RemoveBuffer<Letter>(held.entity)
                                       : store.RemoveBuffer(held.entity, letter),
                          held.letters.has_value());
                held.letters.reset();
                break;
            default:
                if (!held.letters) return;
                store.ResizeBuffer(held.entity, letter, held.letters->size() + 1);
                held.letters->push_back(0);
                break;
        }
    }

    // One random change; inside a walk `current` is the entity the walk has handed out.
    void Change(int depth, Entity current) {
        const std::uint32_t kind = Draw(100);
        if (kind < (growing ? 30u : 5u)) {
            Held& fresh = Create();
            if (Draw(2) == 0) {
                fresh.health = Fresh<Health>();
                store.AddComponent(fresh.entity, *fresh.health);
            }
            return;
        }
        Held* held = Pick(current);
        if (held == nullptr) return;
        if (kind < 40) {
            if (kind < (growing ? 33u : 36u)) {
                store.DestroyEntity(held->entity);
                Forget(*held);
            }
        } else if (kind < 52) {
            Add<Health>(*held);
        } else if (kind < 62) {
            Remove<Health>(*held);
        } else if (kind < 72) {
            Add<Position>(*held);
        } else if (kind < 80) {
            Remove<Position>(*held);
        } else if (kind < 92) {
            ChangeLetters(*held);
        } else if (kind < 99) {
            // Walks nest up to three deep, seldom below the first.
            if (!quiet && (depth == 0 || (depth < 3 && Draw(4) == 0))) {
                if (Draw(2) == 0) {
                    Walk<Health>(depth + 1);
                } else {
                    Walk<Position>(depth + 1);
                }
            }
        } else {
            switch (Draw(16)) {
                case 0:
                    store.DestroyAllEntities();
                    while (!live.empty()) Forget(made[live.back()]);
                    break;
                case 1: ThinOut(); break;
                case 2:
                    // The free slots as a long history would leave them: at or next to the last
                    // version, so that they soon reach it.
                    EntityStoreTestAccess::AgeFreeSlots(store, EntityStoreTestAccess::lastVersion - Draw(3));
                    break;
                case 3:
                    // The creation sequences a few entities short of running out.
                    EntityStoreTestAccess::AgeSequences(store, EntityStoreTestAccess::lastSequence - Draw(8));
                    break;
                default: break;
            }
        }
    }

    // The store, or one type, falls to a few members, far below the room it had.
    void ThinOut() {
        const std::vector<std::size_t> before = live;
        const std::uint32_t kind = Draw(3);
        for (std::size_t i = 0; i < before.size(); ++i) {
            Held& held = made[before[i]];
            if (Draw(16) == 0 || !held.alive) continue;
            if (kind == 0) {
                store.DestroyEntity(held.entity);
                Forget(held);
            } else if (kind == 1) {
                Remove<Health>(held);
            } else {
                Remove<Position>(held);
            }
        }
    }

    template <class T>
    void Walk(int depth) {
        std::vector<Entity> holders;
        for (Held& held : made) {
            if (held.alive && Part<T>(held)) holders.push_back(held.entity);
        }
        // A sweeping walk takes T from, or destroys, about half of what it is handed, so that the
        // holes it leaves soon outnumber the members and are squeezed out while it runs.
        const bool sweeping = Draw(4) == 0;
        std::vector<Entity> visited;
        store.ForEachEntityWith<T>([&](Entity entity) {
            visited.push_back(entity);
            if (Held* swept = sweeping && Draw(2) == 0 ? Pick(entity) : nullptr) {
                if (Draw(3) == 0) {
                    store.DestroyEntity(swept->entity);
                    Forget(*swept);
                } else {
                    Remove<T>(*swept);
                }
            }
            for (int pass = 0; pass < 2; ++pass) {
                // The entity handed out holds T exactly when the model says so, with its value;
                // the second pass reads it again after a change.
                Held* held = Find(entity);
                const bool has = held != nullptr && Part<T>(*held).has_value();
                EXPECT_EQ(store.HasComponent<T>(entity), has) << "step " << step << " depth " << depth;
                T value;
                EXPECT_EQ(store.TryGetComponent(entity, value), has);
                if (has) {
                    EXPECT_TRUE(Same(store.GetComponent<T>(entity), *Part<T>(*held))) << "step " << step;
                    Bump(value);
                    store.SetComponent(entity, value);
                    Part<T>(*held) = value;
                } else {
                    EXPECT_THROW((void)store.GetComponent<T>(entity), EngineError);
                }
                if (pass == 0 && Draw(4) == 0) Change(depth, entity);
            }
            if (Draw(16) == 0) Check();
        });
        EXPECT_EQ(visited, holders) << "step " << step << " depth " << depth;
    }

    // What typed access reads, which needs no order.
    void CheckValues() {
        std::size_t health = 0;
        std::size_t position = 0;
        for (Held& held : made) {
            if (!held.alive) continue;
            if (CheckValue<Health>(held)) ++health;
            if (CheckValue<Position>(held)) ++position;
            ASSERT_EQ(store.HasBuffer<Letter>(held.entity), held.letters.has_value()) << "step " << step;
            if (!held.letters) continue;
            std::vector<std::int32_t> units;
            for (const Letter& letter : store.GetBuffer<Letter>(held.entity).ToVector()) units.push_back(letter.unit);
            EXPECT_EQ(units, *held.letters) << "step " << step;
        }
        EXPECT_EQ(store.CountEntitiesWith<Health>(), health);
        EXPECT_EQ(store.CountEntitiesWith<Position>(), position);
        EXPECT_EQ(store.EntityCount(), live.size());
        for (std::size_t i = dead.size() > 64 ? dead.size() - 64 : 0; i < dead.size(); ++i) {
            EXPECT_FALSE(store.Exists(dead[i]));
            EXPECT_FALSE(store.HasComponent<Health>(dead[i]));
        }
    }
    template <class T>
    bool CheckValue(Held& held) {
        const bool has = Part<T>(held).has_value();
        EXPECT_EQ(store.HasComponent<T>(held.entity), has) << "step " << step;
        if (has && store.HasComponent<T>(held.entity)) {
            EXPECT_TRUE(Same(store.GetComponent<T>(held.entity), *Part<T>(held))) << "step " << step;
        }
        return has;
    }

    template <class T>
    std::vector<Entity> Holders() {
        std::vector<Entity> holders;
        for (Held& held : made) {
            if (held.alive && Part<T>(held)) holders.push_back(held.entity);
        }
        return holders;
    }
    template <class T>
    void CheckWalkOrder() {
        std::vector<Entity> visited;
        store.ForEachEntityWith<T>([&](Entity entity) { visited.push_back(entity); });
        EXPECT_EQ(visited, Holders<T>()) << "step " << step;
    }

    // One column of a component type, walked along with the entities as the save walks it.
    template <class T>
    struct ColumnCursor {
        EntityStore::ComponentColumn column;
        std::size_t next = 0;

        // The entity's value when the column holds it next.
        std::optional<T> Take(std::uint32_t index) {
            if (next == column.entityIndices.size() || column.entityIndices[next] != index) return std::nullopt;
            T value;
            std::memcpy(&value, column.values + next++ * column.stride, sizeof value);
            return value;
        }
    };
    template <class T>
    static testing::AssertionResult Matches(const std::optional<T>& read, const std::optional<T>& expected) {
        if (read.has_value() != expected.has_value()) {
            return testing::AssertionFailure() << (read ? "held, but not in the model" : "not held");
        }
        if (read && !Same(*read, *expected)) return testing::AssertionFailure() << "another value";
        return testing::AssertionSuccess();
    }

    // Walks the entities along with one column a type, as the save does, and finds the model's
    // entity, values and buffers at each step.
    void CheckColumns() {
        ColumnCursor<Health> health{store.GetComponentColumn(registry.Get<Health>())};
        ColumnCursor<Position> position{store.GetComponentColumn(registry.Get<Position>())};
        const auto letters = store.GetBufferColumn(registry.Get<Letter>());
        std::size_t nextLetters = 0;
        const std::span<const Entity> entities = store.Entities();
        ASSERT_EQ(entities.size(), live.size()) << "step " << step;
        std::size_t at = 0;
        for (const Held& held : made) {
            if (!held.alive) continue;
            ASSERT_EQ(entities[at++], held.entity) << "step " << step;
            const std::uint32_t index = held.entity.index;
            ASSERT_TRUE(Matches(health.Take(index), held.health)) << "step " << step << " entity " << at;
            ASSERT_TRUE(Matches(position.Take(index), held.position)) << "step " << step << " entity " << at;
            const bool hasLetters =
                nextLetters < letters.entityIndices.size() && letters.entityIndices[nextLetters] == index;
            ASSERT_EQ(hasLetters, held.letters.has_value()) << "step " << step << " entity " << at;
            if (hasLetters) {
                const std::vector<std::byte>& bytes = letters.elements[nextLetters++];
                std::vector<std::int32_t> units(bytes.size() / sizeof(Letter));
                if (!units.empty()) std::memcpy(units.data(), bytes.data(), bytes.size());
                EXPECT_EQ(units, *held.letters);
            }
        }
        EXPECT_EQ(health.next, health.column.entityIndices.size());
        EXPECT_EQ(position.next, position.column.entityIndices.size());
        EXPECT_EQ(nextLetters, letters.entityIndices.size());
    }

    // Everything read in creation order, the first reader of a type each time another one.
    void Check() {
        const std::function<void()> checks[] = {
            [&] {
                std::vector<Entity> alive;
                for (const Held& held : made) {
                    if (held.alive) alive.push_back(held.entity);
                }
                EXPECT_EQ(store.GetAllEntities(), alive) << "step " << step;
            },
            [&] { EXPECT_EQ(store.GetEntitiesWith<Health>(), Holders<Health>()) << "step " << step; },
            [&] { EXPECT_EQ(store.GetEntitiesWith(registry.Get<Position>()), Holders<Position>()) << "step " << step; },
            [&] { CheckColumns(); },
            [&] { CheckWalkOrder<Health>(); },
            [&] { CheckWalkOrder<Position>(); },
        };
        const std::size_t first = Draw(std::size(checks));
        for (std::size_t i = 0; i < std::size(checks); ++i) checks[(first + i) % std::size(checks)]();
    }

    EntityStore& store;
    const Engine::TypeRegistry& registry;
    std::mt19937 random;
    std::vector<Held> made;
    std::vector<std::size_t> byIndex;   // an entity index's latest entity, as a position in `made`
    std::vector<std::size_t> live;      // the positions in `made` of the live entities, in no order
    std::vector<Entity> dead;
    std::unordered_set<Entity> issued;   // every entity the store has made
    int step = 0;
    bool growing = true;
    bool quiet = false;
};

TEST_F(EntityStoreTest, RandomChangesAndWalksMatchAPlainModel) {
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        EntityStore changed{registry};
        RandomChanges(changed, registry, seed).Run(4000);
    }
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

// The store is for one thread. A walk begun by another thread while one of this thread's walks is
// running breaks the nesting the walks keep, and the store stops the program rather than hand out
// values from the wrong place: when this thread's walk ends first, and when this thread's walk
// steps on while the other's is the innermost one.
using EntityStoreDeathTest = EntityStoreTest;
TEST_F(EntityStoreDeathTest, AWalkOverlappingOneOfAnotherThreadAborts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Begins a walk over Health on another thread, which holds its first member until the program ends.
    const auto holdWalkOnAnotherThread = [this] {
        std::promise<void> holding;
        std::future<void> held = holding.get_future();
        std::thread([this, holding = std::move(holding)]() mutable {
            store.ForEachEntityWith<Health>([&holding](Entity) {
                holding.set_value();
                std::promise<void>().get_future().wait();
            });
        }).detach();
        held.wait();
    };
    const Entity first = store.CreateEntity();
    store.AddComponent(first, Position{});
    store.AddComponent(first, Health{});
    EXPECT_DEATH(store.ForEachEntityWith<Position>([&](Entity) { holdWalkOnAnotherThread(); }),
                 "EntityStore: walks ended out of order");

    store.AddComponent(store.CreateEntity(), Position{});
    EXPECT_DEATH(store.ForEachEntityWith<Position>([&](Entity walked) {
        if (walked == first) {
            holdWalkOnAnotherThread();
        } else {
            store.ForEachEntityWith<Position>([](Entity) {});
        }
    }),
                 "EntityStore: the innermost walk has no cursor");
}

}  // namespace
