/*
 * Checks that the contents of an entity store survive conversion to a snapshot that goes by names,
 * then to file bytes, and back into a store whose registered types are the same or have changed. A
 * registration function decides what a world knows; the tests fill its store, save it, and load
 * the bytes into a second world, so that only the bytes link the two. A mismatch shows up in one
 * of two ways: a logged error after which the load carries on and returns false, or a thrown
 * ToolkitError that ends it. Saving and loading also have a direct path that skips the snapshot,
 * and its bytes, results, errors and stores are compared with those of the snapshot path, so the
 * two have to change together.
 */
#include "ECSGame/ECS_SAVE_MIGRATION/UnversioningConverter.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ECSGame/ECS_SAVE_MIGRATION/WorldMetaDataUtils.h"
#include "ECSGame/ECS_SAVE_MIGRATION/detail/StoreFile.h"
#include "engine/entities/EntityTypes.h"
#include "engine/reflect/Registration.h"
#include "support/LogCapture.h"
#include "SaveTestTypes.h"

namespace {

namespace Migration = HalvernTools::ECSGame::DataMigration;
using Migration::FieldMap;
using Migration::UnversionedWorldData;
using Migration::UnversioningConverter;
using namespace SaveTest;   // the test record types and their registrars
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

// Bytes that do not parse count as a failure but do not stop the test: the caller gets empty data
// and goes on. EXPECT is used because an ASSERT cannot return from a function that has a result.
UnversionedWorldData Read(const std::vector<std::uint8_t>& bytes) {
    auto data = UnversionedWorldData::FromFileBytes(bytes);
    EXPECT_TRUE(data.has_value());
    return data ? std::move(*data) : UnversionedWorldData();
}

// Returns the component of the one entity that holds T. With no holder it returns a default T
// instead of indexing an empty list, so the caller's own checks still run; with several, the count
// fails and the first holder is used.
template <class T>
T Single(Engine::EntityStore& store) {
    const auto holders = store.GetEntitiesWith<T>();
    EXPECT_EQ(holders.size(), 1u);
    return holders.empty() ? T{} : store.GetComponent<T>(holders[0]);
}

TEST(UnversioningConverter, EverySavedTypeRoundTripsToTheSameBytes) {
    Engine::TypeRegistry types;
    RegisterFramework(types, [](Engine::TypeRegistry& registry) {
        RegisterBaseBuild(registry);
        RegisterEverything(registry);
    });
    // Both worlds are built on the same registry, so no type can mismatch and the load has to
    // succeed without logging an error.
    Engine::World original(types);
    FillEveryType(original.store());
    const std::vector<std::uint8_t> first = SaveBytes(original.store());

    Engine::World loaded(types);
    loaded.store().CreateEntity();   // replaced by the load
    TestSupport::LogCapture log;
    EXPECT_TRUE(UnversioningConverter::UnversionedToVersioned(Read(first), loaded.store()));
    EXPECT_THAT(log.Errors(), IsEmpty());
    // The entity created before the load would make this count one too high if the load added to
    // the store instead of replacing its contents.
    EXPECT_EQ(loaded.store().EntityCount(), original.store().EntityCount());
    // Saving again and comparing bytes covers the types that were filled in without listing their
    // fields here.
    EXPECT_EQ(SaveBytes(loaded.store()), first);
    // The save service's path straight from the store writes the same bytes.
    EXPECT_EQ(Migration::detail::WriteStoreFile(original.store(), *Migration::WorldMetaDataUtils::For(types), 1),
              first);

    // Equal bytes alone cannot show a value that both saves lose in the same way, so some fields
    // are also compared with the original store. The [0] relies on FillEveryType giving at least
    // one entity an Everything.
    const Everything everything =
        loaded.store().GetComponent<Everything>(loaded.store().GetEntitiesWith<Everything>()[0]);
    const Everything expected =
        original.store().GetComponent<Everything>(original.store().GetEntitiesWith<Everything>()[0]);
    EXPECT_EQ(everything.letter, expected.letter);
    EXPECT_EQ(everything.smallPhase, SmallPhase::Active);
    EXPECT_EQ(everything.spot.at.y, expected.spot.at.y);
    EXPECT_EQ(everything.precise, expected.precise);
}

TEST(UnversioningConverter, SnapshotHoldsValuesByNameInRegistryAndStoreOrder) {
    BuiltWorld built([](Engine::TypeRegistry& registry) {
        RegisterBaseBuild(registry);
        // The store can hold a Plain, yet the snapshot leaves it out: the first entity gets three
        // components below and only two are expected.
        registry.Struct<Plain>("Plain", "Test.Plain").Field("value", &Plain::value);
    });
    Engine::EntityStore& store = built.store();
    const Engine::Entity first = store.CreateEntity();
    store.AddComponent(first, Level{Phase::Done, 4});
    store.AddComponent(first, Money{100.0, 2.5, 10.0f});   // added second, saved first: registry order
    store.AddComponent(first, Plain{3});                   // not a saved type: left out
    const Engine::Entity second = store.CreateEntity();
    store.AddComponent(second, Level{static_cast<Phase>(7), 1});
    auto letters = store.AddBuffer<Letter>(second);
    letters.Add(Letter{'h'});
    letters.Add(Letter{'i'});
    // An entity with nothing on it still counts, which is why three entities are expected.
    store.CreateEntity();

    const UnversionedWorldData data = UnversioningConverter::VersionedToUnversioned(store);
    // The size checks before indexing are ASSERTs, so a short list ends the test instead of being
    // read past its end.
    ASSERT_EQ(data.entities.size(), 3u);
    ASSERT_EQ(data.entities[0].components.size(), 2u);
    // At indent 0 the braces and fields start at the margin, fields are separated by a comma and a
    // line break, and the last has no comma. Whole numbers lose their fraction: 100.0 prints as
    // 100 and 10.0f as 10.
    EXPECT_EQ(UnversioningConverter::ToString(data.entities[0].components[0], 0),
              "{\namount:100,\nincome:2.5,\nremaining:10\n}");
    EXPECT_EQ(data.entities[0].components[1].fullName(), "Test.Level");
    // An enumeration value is kept as text, here its name. That is what lets a later build give
    // the same name another number.
    EXPECT_EQ(data.entities[0].components[1].Find("state")->As<std::string>(), "Done");
    EXPECT_EQ(data.entities[1].components[0].Find("state")->As<std::string>(), "7") << "a number without a name";
    ASSERT_EQ(data.entities[1].buffers.size(), 1u);
    EXPECT_EQ(data.entities[1].buffers[0].fullName(), "Test.Letter");
    ASSERT_EQ(data.entities[1].buffers[0].elements.size(), 2u);
    EXPECT_EQ(data.entities[1].buffers[0].elements[1].Find("charInt")->As<std::int32_t>(), 'i');
    EXPECT_TRUE(data.entities[2].components.empty() && data.entities[2].buffers.empty()) << "saved as an empty entity";

    // The unnamed number comes back as the same number.
    BuiltWorld loaded(RegisterBaseBuild);
    // The snapshot goes through its file form before loading, so the text "7" has to survive
    // writing and parsing as well as the conversion.
    EXPECT_TRUE(UnversioningConverter::UnversionedToVersioned(Read(data.ToFileBytes()), loaded.store()));
    // Index 1 is the second entity created above; this relies on the load keeping the order of
    // entities.
    EXPECT_EQ(loaded.store().GetComponent<Level>(loaded.store().GetAllEntities()[1]).state, static_cast<Phase>(7));
}

// A number below zero of a 32-bit signed enum is that number in the save, whichever way it is written,
// and loads back as itself.
TEST(UnversioningConverter, ANegativeNumberOfASignedEnumIsSavedAsItself) {
    BuiltWorld built(RegisterBaseBuild);
    Engine::EntityStore& store = built.store();
    store.AddComponent(store.CreateEntity(), Level{static_cast<Phase>(-3), 1});

    const UnversionedWorldData data = UnversioningConverter::VersionedToUnversioned(store);
    ASSERT_EQ(data.entities.size(), 1u);
    ASSERT_EQ(data.entities[0].components.size(), 1u);
    // The sign must be kept: the same 32 bits read as unsigned would give 4294967295 - 2 =
    // 4294967293 instead of -3.
    EXPECT_EQ(data.entities[0].components[0].Find("state")->As<std::string>(), "-3");
    const std::vector<std::uint8_t> tree = SaveBytes(store);
    EXPECT_EQ(Migration::detail::WriteStoreFile(store, *Migration::WorldMetaDataUtils::For(built.types), 1), tree)
        << "straight from the store";

    BuiltWorld loaded(RegisterBaseBuild);
    EXPECT_TRUE(UnversioningConverter::UnversionedToVersioned(Read(tree), loaded.store()));
    EXPECT_EQ(Single<Level>(loaded.store()).state, static_cast<Phase>(-3));
}

TEST(UnversioningConverter, EmptyStoreSavesNoEntitiesAndLoadsEmpty) {
    BuiltWorld built(RegisterBaseBuild);
    const UnversionedWorldData data = Read(SaveBytes(built.store()));
    EXPECT_TRUE(data.entities.empty());
    // Added after the bytes were taken, so a count of zero at the end proves that loading an empty
    // save clears the store.
    built.store().CreateEntity();
    EXPECT_TRUE(UnversioningConverter::UnversionedToVersioned(data, built.store()));
    EXPECT_EQ(built.store().EntityCount(), 0u);
}

TEST(UnversioningConverter, FieldOfATypeTheFormatCannotHoldFailsTheSave) {
    BuiltWorld built([](Engine::TypeRegistry& registry) {
        RegisterMoney(registry);
        Engine::RegisterComponentType<Unsigned>(registry, "Unsigned", "Test.Unsigned").Field("value", &Unsigned::value);
    });
    // The failure depends on the values met while saving, not on what is registered. The same
    // store is therefore saved twice, first without and then with an entity that holds an
    // Unsigned.
    built.store().AddComponent(built.store().CreateEntity(), Money{1.0, 0.0, 0.0f});
    EXPECT_NO_THROW((void)SaveBytes(built.store())) << "registered, but no entity holds it";
    built.store().AddComponent(built.store().CreateEntity(), Unsigned{5});
    try {
        (void)SaveBytes(built.store());
        ADD_FAILURE() << "the save went through";
    } catch (const HalvernTools::ToolkitError& error) {
        // The message names the offending value, 5, and its type. An exception of another class is
        // not caught here and fails the test as well.
        EXPECT_STREQ(error.what(), "Cant unversion 5, type = System.UInt32");
    }
}

// --- What a later build tolerates ---

struct ToleranceCase {
    const char* name;
    Build oldBuild;
    // Works with the record types of the old build, while check works with those of the new one.
    // These may be different C++ types, such as Money and MoneyReordered, that meet only through
    // the names in the save.
    std::function<void(Engine::EntityStore&)> fill;
    Build newBuild;
    // False means that the load reached its end but logged at least one error. It is not looked at
    // when fatal is set, because such a load returns nothing.
    bool expected;                            // the result of a load that ran through
    std::vector<std::string> errors;          // every error logged, in order
    // May be left empty, and is then skipped. It also runs after a load that returned false, to
    // show what was rebuilt, but not when fatal is set.
    std::function<void(Engine::EntityStore&)> check;
    const char* fatal = nullptr;              // the message of an error that ends the load
};

// The rows mark where matching by name stops. New order, new enumeration numbers and added types
// cost nothing. A component type that is gone, or whose field count differs, is logged and
// skipped. Inside a nested structure or a buffer element a dropped field is ignored, but a field
// the save lacks ends the load, as does an enumeration name that no longer exists.
std::vector<ToleranceCase> ToleranceCases() {
    // Makes a fill that puts the value on one new entity. The value is captured by copy because
    // the fill runs after this function has returned.
    auto one = [](auto value) {
        return [value](Engine::EntityStore& store) { store.AddComponent(store.CreateEntity(), value); };
    };
    // Runs the first registration before the second, so Phase is registered ahead of the Level
    // that has a field of that type. Calls can be nested to join three.
    auto both = [](Build a, Build b) {
        // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks): std::function's copy owns what it allocates.
        return [a, b](Engine::TypeRegistry& registry) {
            a(registry);
            b(registry);
        };
    };
    const Build level = both(RegisterPhase, RegisterLevel);
    return {
        {"fields reordered",
         RegisterMoney,
         one(Money{100.0, 2.0, 10.0f}),
         RegisterMoneyReordered,
         true,
         {},
         [](Engine::EntityStore& store) {
             // The three saved values differ from each other, so fields matched by position
             // instead of by name would show up as swapped numbers.
             const MoneyReordered money = Single<MoneyReordered>(store);
             EXPECT_EQ(money.amount, 100.0);
             EXPECT_EQ(money.income, 2.0);
             EXPECT_EQ(money.remaining, 10.0f);
         }},
        {"enumeration renumbered, a value added",
         level,
         one(Level{Phase::Active, 3}),
         both(RegisterPhaseRenumbered, RegisterLevelRenumbered),
         true,
         {},
         [](Engine::EntityStore& store) {
             // The save holds the text "Active", so the value is found by name whatever number the
             // new build gives it.
             EXPECT_EQ(Single<LevelRenumbered>(store).state, PhaseRenumbered::Active);
             EXPECT_EQ(Single<LevelRenumbered>(store).played, 3);
         }},
        {"enumeration number without a name",
         level,
         one(Level{static_cast<Phase>(7), 0}),
         both(RegisterPhaseRenumbered, RegisterLevelRenumbered),
         true,
         {},
         [](Engine::EntityStore& store) { EXPECT_EQ(static_cast<int>(Single<LevelRenumbered>(store).state), 7); }},
        {"a new type",
         RegisterMoney,
         one(Money{1.0, 0.0, 0.0f}),
         both(RegisterTag, RegisterMoney),
         true,
         {},
         [](Engine::EntityStore& store) { EXPECT_EQ(Single<Money>(store).amount, 1.0); }},
        {"a component type removed",
         both(RegisterMoney, RegisterTag),
         [](Engine::EntityStore& store) {
             // The type that disappears shares its entity with one that stays, which tells a
             // skipped component from a skipped entity.
             const Engine::Entity e = store.CreateEntity();
             store.AddComponent(e, Money{1.0, 0.0, 0.0f});
             store.AddComponent(e, Tag{});
         },
         RegisterMoney,
         false,
         {"componentType Test.Tag does not exist in current version"},
         [](Engine::EntityStore& store) { EXPECT_EQ(Single<Money>(store).amount, 1.0) << "the rest is rebuilt"; }},
        {"a field added",
         RegisterMoney,
         one(Money{1.0, 0.0, 0.0f}),
         RegisterMoneyWithExtra,
         false,
         {"componentType Test.Money fileds count changed (4 in curr version, 3 in save)"},
         [](Engine::EntityStore& store) {
             EXPECT_EQ(store.EntityCount(), 1u) << "the entity is made all the same";
             // A differing field count, 4 against 3, rejects the component as a whole; it is not
             // added with the extra field at its default.
             EXPECT_EQ(store.CountEntitiesWith<MoneyWithExtra>(), 0u);
         }},
        {"a field removed",
         RegisterMoneyWithExtra,
         one(MoneyWithExtra{1.0, 0.0, 0.0f, 4}),
         RegisterMoney,
         false,
         {"componentType Test.Money fileds count changed (3 in curr version, 4 in save)"},
         {}},
        {"a field renamed",
         RegisterMoney,
         one(Money{5.0, 6.0, 7.0f}),
         RegisterMoneyRenamed,
         false,
         {"field left does not exist in component Test.Money"},
         [](Engine::EntityStore& store) {
             // The counts agree, 3 and 3, so the component passes the count check and its fields
             // are matched one by one. The new build asks for "left", which the save does not
             // have, and the field keeps 0 while the saved 7 is lost.
             const MoneyRenamed money = Single<MoneyRenamed>(store);
             EXPECT_EQ(money.amount, 5.0) << "added with the fields that matched";
             EXPECT_EQ(money.left, 0.0f);
         }},
        {"a field's type widened",
         RegisterCounter,
         one(Counter{-5}),
         RegisterWideCounter,
         true,
         {},
         [](Engine::EntityStore& store) { EXPECT_EQ(Single<WideCounter>(store).count, -5); }},
        {"a field's type changed",
         RegisterCounter,
         one(Counter{5}),
         RegisterFloatCounter,
         false,
         {"value 5 of field count of component Test.Counter cant be converted to versioned"},
         {}},
        {"a nested structure lost a field",
         RegisterSpot,
         one(Spot{Point{1, 2}, 3}),
         RegisterSpotWithoutY,
         true,
         {},
         [](Engine::EntityStore& store) {
             // A nested structure has no count check like that of a component: the saved y is
             // simply not asked for, nothing is logged, and size, which follows it, still reads 3.
             EXPECT_EQ(Single<SpotWithoutY>(store).at.x, 1);
             EXPECT_EQ(Single<SpotWithoutY>(store).size, 3);
         }},
        {"a nested structure gained a field",
         RegisterSpot,
         one(Spot{Point{1, 2}, 3}),
         RegisterSpotWithZ,
         false,
         {},
         {},
         "field z does not exist in Test.Point"},
        {"an enumeration value removed",
         level,
         one(Level{Phase::Active, 0}),
         both(RegisterPhaseWithoutActive, RegisterLevelWithoutActive),
         false,
         {},
         {},
         "Requested value 'Active' was not found in Test.Phase"},
        {"a buffer element type removed",
         both(RegisterMoney, RegisterLetter),
         [](Engine::EntityStore& store) { store.AddBuffer<Letter>(store.CreateEntity()).Add(Letter{'a'}); },
         RegisterMoney,
         false,
         {"buffer Test.Letter does not exist in current version"},
         {}},
        {"a buffer element lost a field",
         RegisterLetterWithCase,
         [](Engine::EntityStore& store) {
             // Two elements are needed to show that the dropped field of the first does not
             // disturb the reading of the second.
             auto letters = store.AddBuffer<LetterWithCase>(store.CreateEntity());
             letters.Add(LetterWithCase{'a', true});
             letters.Add(LetterWithCase{'b', false});
         },
         RegisterLetter,
         true,
         {},
         [](Engine::EntityStore& store) {
             const auto owners = store.GetAllEntities();
             // Returns from this lambda only. It guards owners[0], and the comparison of the two
             // load paths still runs afterwards.
             ASSERT_EQ(owners.size(), 1u);
             const std::vector<Letter> letters = store.GetBuffer<Letter>(owners[0]).ToVector();
             ASSERT_EQ(letters.size(), 2u);
             EXPECT_EQ(letters[0].charInt, 'a');
             EXPECT_EQ(letters[1].charInt, 'b');
         }},
        {"an enumeration value removed, in the middle of a buffer",
         both(both(RegisterPhase, RegisterMoney), RegisterMark),
         [](Engine::EntityStore& store) {
             // Puts data before, around and behind the value that ends the load: a buffer that
             // converts whole, one whose second of three elements is Active, and an entity after
             // it. The row has no check, so what is left in the store is pinned down by comparing
             // the two load paths.
             auto earlier = store.AddBuffer<Mark>(store.CreateEntity());
             for (int i = 0; i < 3; ++i) earlier.Add(Mark{Phase::Done});
             const Engine::Entity e = store.CreateEntity();
             store.AddComponent(e, Money{4.0, 0.0, 0.0f});
             auto marks = store.AddBuffer<Mark>(e);
             marks.Add(Mark{Phase::Done});
             marks.Add(Mark{Phase::Active});
             marks.Add(Mark{Phase::Done});
             store.AddComponent(store.CreateEntity(), Money{5.0, 0.0, 0.0f});
         },
         both(both(RegisterPhaseWithoutActive, RegisterMoney), RegisterMarkWithoutActive),
         false,
         {},
         {},
         "Requested value 'Active' was not found in Test.Phase"},
        {"a buffer element gained a field",
         RegisterLetter,
         [](Engine::EntityStore& store) { store.AddBuffer<Letter>(store.CreateEntity()).Add(Letter{'a'}); },
         RegisterLetterWithCase,
         false,
         {},
         {},
         "field upper does not exist in Test.Letter"},
        {"every mismatch of a save in one pass",
         both(both(RegisterMoney, RegisterTag), RegisterLetter),
         [](Engine::EntityStore& store) {
             // Four errors are expected: Money, Tag and Letter for the first entity, then Tag
             // again for the second. A missing type is reported for each entity that holds it, not
             // once for the whole save.
             const Engine::Entity e = store.CreateEntity();
             store.AddComponent(e, Money{});
             store.AddComponent(e, Tag{});
             // The buffer stays empty; its type is still reported as missing although there is no
             // element to convert.
             store.AddBuffer<Letter>(e);
             store.AddComponent(store.CreateEntity(), Tag{});
         },
         RegisterMoneyWithExtra,
         false,
         {"componentType Test.Money fileds count changed (4 in curr version, 3 in save)",
          "componentType Test.Tag does not exist in current version",
          "buffer Test.Letter does not exist in current version",
          "componentType Test.Tag does not exist in current version"},
         [](Engine::EntityStore& store) { EXPECT_EQ(store.EntityCount(), 2u); }},
    };
}

// The outcome of one load: its result or the message of the error that ended it, the errors
// logged, and the saved form of what the store then holds.
struct LoadOutcome {
    // Stays empty when the load throws, so an ended load cannot be mistaken for one that returned
    // false.
    std::optional<bool> result;
    std::string fatal;
    std::vector<std::string> errors;
    // Filled after a thrown error too, so that partly loaded stores can be compared.
    std::vector<std::uint8_t> store;
};

// Parses the whole file into a snapshot first and converts that. The world is created here, so
// nothing from another load can affect the outcome.
LoadOutcome LoadThroughTheTree(const std::vector<std::uint8_t>& file, const Build& build) {
    BuiltWorld after(build);
    LoadOutcome outcome;
    TestSupport::LogCapture log;
    try {
        outcome.result = UnversioningConverter::UnversionedToVersioned(Read(file), after.store());
    } catch (const HalvernTools::ToolkitError& error) {
        outcome.fatal = error.what();
    }
    // Copied before the store is saved, so that anything logged by that save is not counted as an
    // error of the load.
    outcome.errors = log.Errors();
    outcome.store = SaveBytes(after.store());
    return outcome;
}

// Counterpart of LoadThroughTheTree that hands the raw bytes to LoadStoreFile with the metadata of
// the new build's registry. Apart from that call the two must stay alike, or their outcomes cannot
// be compared.
LoadOutcome LoadRecordByRecord(const std::vector<std::uint8_t>& file, const Build& build) {
    BuiltWorld after(build);
    LoadOutcome outcome;
    TestSupport::LogCapture log;
    try {
        outcome.result =
            Migration::detail::LoadStoreFile(file, after.store(), *Migration::WorldMetaDataUtils::For(after.types))
                .value();
    } catch (const HalvernTools::ToolkitError& error) {
        outcome.fatal = error.what();
    }
    outcome.errors = log.Errors();
    outcome.store = SaveBytes(after.store());
    return outcome;
}

TEST(UnversioningConverter, LaterBuildsLoadWhatTheyCanMatchByName) {
    for (const ToleranceCase& c : ToleranceCases()) {
        // The rows share one loop, so a failure needs the row's name to be traced back to its
        // case.
        SCOPED_TRACE(c.name);
        BuiltWorld before(c.oldBuild);
        c.fill(before.store());
        const std::vector<std::uint8_t> file = SaveBytes(before.store());
        const UnversionedWorldData saved = Read(file);

        BuiltWorld after(c.newBuild);
        // Created after the save and the parsing, so the list compared below starts with the load
        // itself.
        TestSupport::LogCapture log;
        if (c.fatal != nullptr) {
            try {
                // The result is dropped because the call has to throw; getting to the next
                // statement is the failure.
                UnversioningConverter::UnversionedToVersioned(saved, after.store());
                ADD_FAILURE() << "the load went through";
            } catch (const HalvernTools::ToolkitError& error) {
                EXPECT_STREQ(error.what(), c.fatal);
            }
        } else {
            EXPECT_EQ(UnversioningConverter::UnversionedToVersioned(saved, after.store()), c.expected);
            if (c.check) c.check(after.store());
        }
        // Applies to both branches. For the rows with a fatal message the list is empty, which
        // means nothing may be logged before the error is thrown.
        EXPECT_THAT(log.Errors(), ElementsAreArray(c.errors));

        // The save service reads record by record: the same result, errors and store.
        const LoadOutcome tree = LoadThroughTheTree(file, c.newBuild);
        const LoadOutcome records = LoadRecordByRecord(file, c.newBuild);
        EXPECT_EQ(records.result, tree.result);
        EXPECT_EQ(records.fatal, tree.fatal);
        EXPECT_EQ(records.errors, tree.errors);
        EXPECT_EQ(records.store, tree.store);
    }
}

// --- Single values ---

TEST(UnversioningConverter, SingleStructureValuesConvertBothWays) {
    BuiltWorld built(RegisterBaseBuild);
    // The single-value calls below are given neither a store nor a registry, so the world is made
    // active for the rest of the test.
    Engine::World::ScopedActive active(*built.world);
    const Engine::BoxedValue spot = Engine::BoxedValue::From(built.types.Get<Spot>(), Spot{Point{4, 5}, 6});
    const Migration::UnversionedValue saved = UnversioningConverter::FromVersionedToUnversioned(spot);
    // Each level indents by two spaces. At level 1 the outer braces and fields get two; the nested
    // value is printed at level 2 with its own four, also before its opening brace, which gives
    // "at:    {".
    EXPECT_EQ(UnversioningConverter::ToString(saved, 1), "  {\n  at:    {\n    x:4,\n    y:5\n    },\n  size:6\n  }");

    const Migration::WorldMetaData meta;
    const auto back = UnversioningConverter::UnversionedToVersioned(saved, "Test.Spot", meta);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Get<Spot>().at.y, 5);
    EXPECT_EQ(back->Get<Spot>().size, 6);

    // An unknown type name is not thrown: the result is empty and one error is logged. Only the
    // start of the message is compared, as the printed value follows it.
    TestSupport::LogCapture log;
    EXPECT_FALSE(UnversioningConverter::UnversionedToVersioned(saved, "Test.Nothing", meta).has_value());
    EXPECT_THAT(log.Errors(), ElementsAre(testing::StartsWith("Cant version {")));
}

TEST(UnversioningConverter, SinglePrimitivesAndEnumerationValuesConvertBothWays) {
    BuiltWorld built(RegisterBaseBuild);
    Engine::World::ScopedActive active(*built.world);
    const Engine::TypeInfo& phase = built.types.Get<Phase>();
    const Migration::WorldMetaData meta;
    using Migration::UnversionedValue;
    using Migration::VersionedValue;
    struct Case {
        const char* name;
        UnversionedValue saved;
        // Serves twice: as the type to convert to and, for values that are not enumerations, as
        // the kind expected when the result is converted back.
        const char* typeFullName;
        std::function<void(const VersionedValue&)> check;
    };
    // In the decimal row the last part holds the scale from bit 16 up: 2 << 16 means two decimal
    // places, so 150 reads as 1.50 and keeps its final zero. The value 0.5 is exact in both float
    // and double, so the comparison needs no tolerance.
    const Case cases[] = {
        {"an int32 comes back unchanged", std::int32_t{5}, "System.Int32",
         [](const VersionedValue& v) { EXPECT_EQ(v.Get<std::int32_t>(), 5); }},
        {"a boolean", true, "System.Boolean", [](const VersionedValue& v) { EXPECT_TRUE(v.Get<bool>()); }},
        {"a character", u'\u00e9', "System.Char",
         [](const VersionedValue& v) { EXPECT_EQ(v.Get<char16_t>(), u'\u00e9'); }},
        {"a decimal", Migration::Decimal{150, 0, 0, 2 << 16}, "System.Decimal",
         [](const VersionedValue& v) { EXPECT_EQ(v.Get<Migration::Decimal>().ToString(), "1.50"); }},
        {"an int32 read as an int64, as a load widens it", std::int32_t{-7}, "System.Int64",
         [](const VersionedValue& v) { EXPECT_EQ(v.Get<std::int64_t>(), -7); }},
        {"a single read as a double", 0.5f, "System.Double",
         [](const VersionedValue& v) { EXPECT_EQ(v.Get<double>(), 0.5); }},
        {"an enumeration name", std::string("Done"), "Test.Phase",
         [](const VersionedValue& v) { EXPECT_EQ(v.Get<Phase>(), Phase::Done); }},
        {"an enumeration number without a name", std::string("42"), "Test.Phase",
         [](const VersionedValue& v) { EXPECT_EQ(static_cast<int>(v.Get<Phase>()), 42); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::LogCapture log;
        const std::optional<VersionedValue> back =
            UnversioningConverter::UnversionedToVersioned(c.saved, c.typeFullName, meta);
        // Needed before *back is read. It ends the whole test, so later rows do not run after a
        // failure here.
        ASSERT_TRUE(back.has_value());
        c.check(*back);
        // Converting back gives the kind of the requested type, not of the saved value: the int32
        // -7 read as an int64 returns as System.Int64.
        EXPECT_EQ(UnversioningConverter::FromVersionedToUnversioned(*back).KindName(),
                  back->IsEnum() ? "enumeration value" : c.typeFullName);
        EXPECT_THAT(log.Errors(), IsEmpty());
    }

    // The other direction: a primitive is itself, an enumeration value its name or number.
    EXPECT_EQ(UnversioningConverter::FromVersionedToUnversioned(std::int32_t{5}), UnversionedValue(std::int32_t{5}));
    EXPECT_EQ(UnversioningConverter::FromVersionedToUnversioned(Phase::Active),
              UnversionedValue(std::string("Active")));
    // EnumNumber carries the type next to the number, so a number that has no name in Phase can
    // still be converted and becomes the text "7".
    EXPECT_EQ(UnversioningConverter::FromVersionedToUnversioned(Migration::EnumNumber{&phase, 7}),
              UnversionedValue(std::string("7")));

    // A name the enumeration lacks ends a load; a value of another kind is no value of the type.
    EXPECT_THROW((void)UnversioningConverter::UnversionedToVersioned(std::string("Paused"), "Test.Phase", meta),
                 HalvernTools::ToolkitError);
    struct Refused {
        UnversionedValue saved;
        const char* typeFullName;
        const char* logged;
    };
    // Conversion does not guess: text is not parsed into an int32, 1.5 is not rounded, an
    // enumeration is read from text and not from an int32, and an int32 is not taken as a
    // System.UInt32.
    const Refused refused[] = {
        {std::string("5"), "System.Int32", "Cant version 5, type = System.Int32"},
        {1.5, "System.Int32", "Cant version 1.5, type = System.Int32"},
        {std::int32_t{1}, "Test.Phase", "Cant version 1, type = Test.Phase"},
        {std::int32_t{1}, "System.UInt32", "Cant version 1, type = System.UInt32"},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.logged);
        TestSupport::LogCapture log;
        EXPECT_FALSE(UnversioningConverter::UnversionedToVersioned(r.saved, r.typeFullName, meta).has_value());
        // Exactly one error with exactly this text; a second one would fail the row.
        EXPECT_THAT(log.Errors(), ElementsAre(r.logged));
    }
    // A value asked for as another type is a clear error, not a reinterpretation.
    const VersionedValue five = std::int32_t{5};
    EXPECT_THROW((void)five.Get<std::int64_t>(), HalvernTools::InvalidCastError);
    EXPECT_THROW((void)VersionedValue(Migration::EnumNumber{&phase, 1}).Get<SmallPhase>(),
                 HalvernTools::InvalidCastError);
    // 1LL << 40 is 1099511627776, too large for a 32-bit enumeration. Its low 32 bits are all
    // zero, so cutting it down would silently give the value 0 instead of an error.
    EXPECT_THROW((void)VersionedValue(Migration::EnumNumber{&phase, 1LL << 40}).Get<Phase>(),
                 HalvernTools::InvalidCastError);
}

}  // namespace
