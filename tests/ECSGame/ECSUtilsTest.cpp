/*
 * Checks the entity helpers in a small world of their own: single lookups, component changes,
 * walks that remove entities, strings kept as buffers of UTF-16 units, cloning, access by run-time
 * type, and ids. The fixture registers the records, finalizes the registry, then makes the
 * registry and a world current, which is how the free helper functions find them without being
 * passed either. Tests start from an empty world and mostly read their results back through the
 * same helpers.
 */
#include "ECSGame/ECSUtils.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ECSGame/DurableProcess.h"
#include "ECSGame/IdsController.h"
#include "ECSGame/StringChar.h"
#include "engine/base/Errors.h"
#include "engine/entities/EntityTypes.h"
#include "engine/entities/World.h"
#include "engine/reflect/Registration.h"
#include "foundation/Errors.h"

namespace {

namespace ECSUtils = HalvernTools::ECSGame::ECSUtils;
using Engine::Entity;
using HalvernTools::ToolkitError;
using HalvernTools::ECSGame::DurableProcess;
using HalvernTools::ECSGame::Id;
using HalvernTools::ECSGame::IdsController;
using HalvernTools::ECSGame::StringChar;

struct Score {
    std::int32_t points = 0;
    float bonus = 0.0f;
};
struct Slot {
    std::int32_t id = 0;
};
// Registered as a buffer element rather than a component, so an entity holds a list of these.
struct Skin {
    bool locked = false;
};

// A world of its own with the framework's records and a few test ones, made active.
class ECSUtilsTest : public testing::Test {
protected:
    // The order matters: types go in before Finalize closes the registry, and the world is built
    // from the finished registry before it is made active.
    ECSUtilsTest() {
        Engine::RegisterComponentType<Score>(registry, "Score", "Test.Score")
            .Field("points", &Score::points)
            .Field("bonus", &Score::bonus);
        Engine::RegisterComponentType<Slot>(registry, "Slot", "Test.Slot").Field("id", &Slot::id);
        Engine::RegisterBufferElementType<Skin>(registry, "Skin", "Test.Skin").Field("locked", &Skin::locked);
        Engine::RegisterBufferElementType<StringChar>(registry, "StringChar", "HalvernTools.ECSGame.StringChar")
            .Field("charInt", &StringChar::charInt);
        Engine::RegisterComponentType<DurableProcess>(registry, "DurableProcess", "HalvernTools.ECSGame.DurableProcess")
            .Field("elapsed", &DurableProcess::elapsed)
            .Field("duration", &DurableProcess::duration)
            .Field("paused", &DurableProcess::paused)
            .Field("_speedMinus1", &DurableProcess::_speedMinus1)
            .Field("ticksOffline", &DurableProcess::ticksOffline);
        Engine::RegisterComponentType<Id>(registry, "Id", "HalvernTools.ECSGame.Id").Field("id", &Id::id);
        Engine::RegisterComponentType<HalvernTools::ECSGame::Ids>(registry, "Ids", "HalvernTools.ECSGame.Ids")
            .Field("maxUsedId", &HalvernTools::ECSGame::Ids::maxUsedId);
        registry.Finalize();
        scoped.emplace(registry);
        world = std::make_unique<Engine::World>(registry);
        active.emplace(*world);
    }

    // Members are destroyed in reverse order: the world stops being active before it is deleted,
    // and the registry it was built from goes last. Keep the registry first when adding members.
    Engine::TypeRegistry registry;
    std::optional<Engine::TypeRegistry::ScopedCurrent> scoped;
    std::unique_ptr<Engine::World> world;
    std::optional<Engine::World::ScopedActive> active;
};

TEST_F(ECSUtilsTest, SingleEntityLookupsCountWhatTheyFind) {
    struct Case {
        int entities;
        bool canBeNull;
        bool fails;
    };
    // canBeNull forgives only the absence of an entity. Two entities fail with either value,
    // because the helper cannot tell which one is meant.
    const Case cases[] = {{0, true, false}, {0, false, true}, {1, false, false}, {2, true, true}, {2, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entities << " entities, canBeNull " << c.canBeNull);
        // The cases share one world, so leftovers of the previous case would spoil the count.
        ECSUtils::manager().DestroyAllEntities();
        std::vector<Entity> made;
        for (int i = 0; i < c.entities; ++i) made.push_back(ECSUtils::CreateEntity(Score{i + 1, 0.0f}));
        if (c.fails) {
            // A plain try block instead of EXPECT_THROW, because the message must also report the
            // number found, as in "its 2 entities actually".
            try {
                (void)ECSUtils::GetSingleEntity<Score>(c.canBeNull);
                ADD_FAILURE() << "expected a failure";
            } catch (const ToolkitError& error) {
                EXPECT_EQ(std::string(error.what()),
                          "GetSingleEntity<Score>() failed, its " + std::to_string(c.entities) + " entities actually");
            }
            EXPECT_THROW((void)ECSUtils::GetSingleComponentData<Score>(c.canBeNull), ToolkitError);
        } else if (c.entities == 0) {
            // With nothing found and null allowed, the entity is null and the component data is
            // its zero value.
            EXPECT_TRUE(ECSUtils::GetSingleEntity<Score>(c.canBeNull).IsNull());
            EXPECT_EQ(ECSUtils::GetSingleComponentData<Score>(true).points, 0);
        } else {
            EXPECT_EQ(ECSUtils::GetSingleEntity<Score>(c.canBeNull), made.front());
            EXPECT_EQ(ECSUtils::GetSingleComponentData<Score>(c.canBeNull).points, 1);
        }
    }
}

TEST_F(ECSUtilsTest, TryGetZeroesItsOutputWhenAbsent) {
    const Entity with = ECSUtils::CreateEntity(Score{5, 1.5f});
    const Entity without = ECSUtils::CreateEntity();
    // Filled with 99 beforehand, so that an output left untouched could not pass for a zeroed one.
    Score read{99, 99.0f};
    EXPECT_TRUE(ECSUtils::TryGetComponent(with, read));
    EXPECT_EQ(read.points, 5);
    read = Score{99, 99.0f};
    EXPECT_FALSE(ECSUtils::TryGet(without, read));
    EXPECT_EQ(read.points, 0);
    EXPECT_EQ(read.bonus, 0.0f);
}

TEST_F(ECSUtilsTest, ModifyAndAddOrModify) {
    const Entity e = ECSUtils::CreateEntity(Score{1, 0.0f});
    ECSUtils::ModifyComponent<Score>(e, [](Score& s) { s.points += 10; });
    EXPECT_EQ(ECSUtils::GetComponentData<Score>(e).points, 11);
    // ModifyComponent needs the component to be there already; unlike AddOrModifyComponent below,
    // it throws instead of adding one.
    EXPECT_THROW(ECSUtils::ModifyComponent<Slot>(e, [](Slot&) {}), Engine::EngineError);

    // By callback: absent starts from the zero value; present is modified.
    ECSUtils::AddOrModifyComponent<Slot>(e, [](Slot& s) { s.id += 3; });
    EXPECT_EQ(ECSUtils::GetComponentData<Slot>(e).id, 3);
    ECSUtils::AddOrModifyComponent<Slot>(e, [](Slot& s) { s.id += 3; });
    EXPECT_EQ(ECSUtils::GetComponentData<Slot>(e).id, 6);

    // By value: replaces or adds.
    ECSUtils::AddOrModifyComponent<Score>(e, Score{7, 2.0f});
    EXPECT_EQ(ECSUtils::GetComponentData<Score>(e).points, 7);
    const Entity other = ECSUtils::CreateEntity();
    ECSUtils::AddOrModifyComponent<Score>(other, Score{8, 0.0f});
    EXPECT_EQ(ECSUtils::GetComponentData<Score>(other).points, 8);

    // The return value tells whether something was removed, so the second call on the same entity
    // gives false without throwing.
    EXPECT_TRUE(ECSUtils::TryRemoveComponent<Score>(other));
    EXPECT_FALSE(ECSUtils::TryRemoveComponent<Score>(other));
}

TEST_F(ECSUtilsTest, RemovingEntitiesInsideForEachEntityWith) {
    std::vector<Entity> made;
    for (int i = 0; i < 6; ++i) made.push_back(ECSUtils::CreateEntity(Slot{i}));
    std::vector<int> visited;
    // The walk still hands over entities that were removed after it began, so a callback must ask
    // Exists before it reads one. Visiting 0 removes 0 and 1, 2 removes 2 and 3, 4 removes 4 and
    // 5, which leaves 0, 2, 4 as the visited ids.
    ECSUtils::ForEachEntityWith<Slot>([&](Entity e) {
        if (!ECSUtils::Exists(e)) return;   // removed by an earlier step of this walk
        const int id = ECSUtils::GetComponentData<Slot>(e).id;
        visited.push_back(id);
        if (id % 2 == 0) {
            ECSUtils::RemoveEntity(e);
            // Slot{i} was stored at index i, so id + 1 is the index of the next entity; the check
            // keeps it inside the six.
            if (id + 1 < 6) ECSUtils::RemoveEntity(made[static_cast<std::size_t>(id) + 1]);   // a later one
        }
    });
    EXPECT_EQ(visited, (std::vector<int>{0, 2, 4}));
    EXPECT_TRUE(ECSUtils::GetAllEntitiesWith<Slot>().empty());

    // Starts with an entity that no longer exists; were the list appended to, its size would be 2.
    std::vector<Entity> reused = {made[0]};
    ECSUtils::CreateEntity(Slot{9});
    EXPECT_EQ(ECSUtils::GetAllEntitiesWith<Slot>(reused).size(), 1u) << "the list is cleared first";
}

TEST_F(ECSUtilsTest, GetEntityWithFindsTheFirstMatch) {
    ECSUtils::CreateEntity(Slot{1});
    const Entity second = ECSUtils::CreateEntity(Slot{2});
    ECSUtils::CreateEntity(Slot{2});
    // Two entities carry id 2, and the one created earlier is expected. No match gives the null
    // entity, not an exception.
    EXPECT_EQ(ECSUtils::GetEntityWith<Slot>([](const Slot& s) { return s.id == 2; }), second);
    EXPECT_TRUE(ECSUtils::GetEntityWith<Slot>([](const Slot& s) { return s.id == 5; }).IsNull());
}

TEST_F(ECSUtilsTest, StringRoundTrips) {
    const std::string longText(150, 'x');
    struct Case {
        const char* name;
        std::string text;
        std::size_t units;
    };
    // `units` counts UTF-16 units, not bytes: the third-plane example aside, "a", U+1F34E and "b"
    // take 1 + 2 + 1 = 4. Its literal is split before "b" because b is a hex digit and would
    // otherwise be read as part of the \x8E escape.
    const Case cases[] = {
        {"empty", "", 0},
        {"ascii", "Hello", 5},
        {"longer than the inline units", longText, 150},
        {"outside the basic plane",
         "a\xF0\x9F\x8D\x8E"
         "b",
         4},   // U+1F34E takes two units
        {"two-byte and three-byte", "\xC3\xA9\xE2\x82\xAC", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Entity e = ECSUtils::CreateEntity();
        // A new entity has no string at all, which differs from holding an empty one: after
        // SetString with "" HasString is true and the buffer has length 0.
        EXPECT_FALSE(ECSUtils::HasString(e));
        ECSUtils::SetString(e, c.text);
        EXPECT_TRUE(ECSUtils::HasString(e));
        EXPECT_TRUE(ECSUtils::HasComponent<StringChar>(e)) << "a buffer counts as having the type";
        EXPECT_EQ(ECSUtils::GetBuffer<StringChar>(e).Length(), c.units);
        EXPECT_EQ(ECSUtils::GetString(e), c.text);
        ECSUtils::SetString(e, "again");   // changes the existing buffer
        EXPECT_EQ(ECSUtils::GetString(e), "again");
    }
    const Entity units = ECSUtils::CreateEntity();
    // The surrogate pair follows from 0x1F34E - 0x10000 = 0xF34E: its upper ten bits, 0x3C, are
    // added to 0xD800 and its lower ten, 0x34E, to 0xDC00.
    ECSUtils::AddString(units, "\xF0\x9F\x8D\x8E");
    const auto buffer = ECSUtils::GetBuffer<StringChar>(units).ToVector();
    ASSERT_EQ(buffer.size(), 2u);
    EXPECT_EQ(buffer[0].charInt, 0xD83C);
    EXPECT_EQ(buffer[1].charInt, 0xDF4E);
    // ChangeString requires an existing string buffer, whereas SetString creates one when it is
    // absent.
    EXPECT_THROW(ECSUtils::ChangeString(ECSUtils::CreateEntity(), "x"), Engine::EngineError);
}

TEST_F(ECSUtilsTest, BufferItemHelpers) {
    const Entity e = ECSUtils::CreateEntity();
    auto skins = ECSUtils::AddBuffer<Skin>(e);
    skins.Add(Skin{true});
    skins.Add(Skin{true});
    skins.Add(Skin{false});
    // Unlocks the second of locked, locked, unlocked, so one locked item is left. The count reads
    // the buffer afresh from the entity, which shows that the change reached the stored data.
    ECSUtils::ModifyItem(skins, 1, [](Skin& s) { s.locked = false; });
    EXPECT_EQ(ECSUtils::Count(ECSUtils::GetBuffer<Skin>(e), [](const Skin& s) { return s.locked; }), 1);
    EXPECT_FALSE(ECSUtils::HasComponent<Skin>(ECSUtils::CreateEntity()));
}

TEST_F(ECSUtilsTest, CloneCopiesComponentsByRunTimeType) {
    EXPECT_TRUE(ECSUtils::Clone(Entity::Null()).IsNull());
    EXPECT_EQ(ECSUtils::manager().EntityCount(), 0u) << "cloning the null entity creates nothing";

    // Both components must arrive on the copy although Clone is not told their types.
    const Entity source = ECSUtils::CreateEntity(Score{4, 0.5f}, Slot{2});
    const Entity copy = ECSUtils::Clone(source);
    EXPECT_NE(copy, source);
    EXPECT_EQ(ECSUtils::GetComponentData<Score>(copy).bonus, 0.5f);
    EXPECT_EQ(ECSUtils::GetComponentData<Slot>(copy).id, 2);

    // The same entity could be cloned a moment ago; adding a buffer is enough to make Clone refuse
    // it rather than drop the buffer silently.
    ECSUtils::AddBuffer<Skin>(source);
    EXPECT_THROW((void)ECSUtils::Clone(source), ToolkitError);
}

TEST_F(ECSUtilsTest, AccessByRunTimeType) {
    const Engine::TypeInfo& score = registry.Get<Score>();
    const Engine::TypeInfo& skin = registry.Get<Skin>();
    const Entity e = ECSUtils::CreateEntity();

    // The box is created for a type known only at run time; Get<Score>() then gives access to the
    // value inside it.
    Engine::BoxedValue value(score);
    value.Get<Score>().points = 12;
    ECSUtils::AddComponentData(e, score, value);
    EXPECT_TRUE(ECSUtils::HasComponent(e, score));
    EXPECT_EQ(ECSUtils::GetComponentData(e, score).Get<Score>().points, 12);

    value.Get<Score>().points = 13;
    ECSUtils::SetComponentData(e, score, value);
    Engine::BoxedValue read;
    EXPECT_TRUE(ECSUtils::TryGetComponent(e, score, read));
    EXPECT_EQ(read.Get<Score>().points, 13);
    // The box still holds a Score, and Skin is a buffer element type that the entity does not
    // have, so the call must throw.
    EXPECT_THROW(ECSUtils::SetComponentData(e, skin, value), ToolkitError);

    // `read` still holds the 13 from above; a failed lookup has to empty the box so that no old
    // value is taken for a result.
    EXPECT_FALSE(ECSUtils::TryGetComponent(e, registry.Get<Slot>(), read));
    EXPECT_FALSE(read.HasValue());
    EXPECT_FALSE(ECSUtils::HasComponent(e, skin));
    ECSUtils::AddBuffer<Skin>(e);
    EXPECT_TRUE(ECSUtils::HasComponent(e, skin));
}

TEST_F(ECSUtilsTest, IsInProcess) {
    struct Case {
        const char* name;
        bool attach;
        float elapsed;
        float duration;
        bool expected;
    };
    // Being in process needs a process that has not finished. A zero-length one counts as finished
    // from the start, so it gives false just like an entity without any process.
    const Case cases[] = {
        {"no process", false, 0.0f, 0.0f, false},
        {"running", true, 1.0f, 10.0f, true},
        {"finished", true, 10.0f, 10.0f, false},
        {"zero length", true, 0.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Entity e = ECSUtils::CreateEntity();
        // Create takes the duration first, while the table lists elapsed first.
        if (c.attach) ECSUtils::AddComponent(e, DurableProcess::Create(c.duration, c.elapsed));
        EXPECT_EQ(ECSUtils::IsInProcess(e), c.expected);
    }
}

TEST_F(ECSUtilsTest, IdsAreGivenOutInOrderAndFound) {
    EXPECT_TRUE(IdsController::e().IsNull()) << "a new world has no Ids singleton until the first id";
    const Entity a = ECSUtils::CreateEntity();
    const Entity b = ECSUtils::CreateEntity();
    const Entity c = ECSUtils::CreateEntity();
    // The first CreateId also creates the Ids singleton, which was absent until then. Numbers
    // start at 1 and follow the order of the calls.
    for (Entity e : {a, b, c}) ECSUtils::AddComponent(e, IdsController::CreateId());

    EXPECT_EQ(HalvernTools::ECSGame::IdsUtils::GetId(a), 1);
    EXPECT_EQ(HalvernTools::ECSGame::IdsUtils::GetId(b), 2);
    EXPECT_EQ(HalvernTools::ECSGame::IdsUtils::GetId(c), 3);
    EXPECT_EQ(ECSUtils::GetComponentData<HalvernTools::ECSGame::Ids>(IdsController::e()).maxUsedId, 3);
    // -1 stands for "no id", both for the null entity and for an entity without an Id; looking up
    // -1 in turn finds nothing.
    EXPECT_EQ(HalvernTools::ECSGame::IdsUtils::GetId(Entity::Null()), -1);
    EXPECT_EQ(HalvernTools::ECSGame::IdsUtils::GetId(ECSUtils::CreateEntity()), -1);

    EXPECT_EQ(IdsController::GetEntity(2), b);
    EXPECT_TRUE(IdsController::GetEntity(-1).IsNull());
    EXPECT_TRUE(IdsController::GetEntity(7).IsNull());

    // Gives a second entity an id already in use, by hand and not through CreateId, so the
    // singleton's maxUsedId stays at 3.
    const Entity twin = ECSUtils::CreateEntity(Id{2});
    EXPECT_EQ(IdsController::GetEntity(2), twin) << "the last entity carrying the id wins";
    // Removes the entity that GetEntity finds for the id, here the twin.
    IdsController::RemoveEntity(2);
    EXPECT_FALSE(ECSUtils::Exists(twin));
    IdsController::RemoveEntity(42);   // nobody carries it: nothing happens
    // The next number comes from maxUsedId, 3 + 1 = 4, whichever entities are still alive.
    EXPECT_EQ(IdsController::CreateId().id, 4) << "ids are never reused";
}

}  // namespace
